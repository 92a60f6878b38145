#!/usr/bin/env bash
# Runs inside xvfb-run for play_level0_smoke.sh: starts the game and plays it with xdotool.
set -euo pipefail
game=$1 work=$2
"$game" --scene GamePlay --frames 700 --prefs "$work/save.sqlite" --screenshot "$work/level0.png" \
  >"$work/game.log" 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name Hollowmarch | head -1)
sleep 2                                   # the level starts and the fade clears
xdotool windowfocus --sync "$window"
xdotool keydown w && sleep 1.5 && xdotool keyup w   # over the pistol on the path
sleep 1
for _ in 1 2 3 4 5 6; do xdotool mousemove_relative -- 40 0; sleep 0.1; done   # turn right
sleep 0.5
for _ in 1 2 3; do xdotool click 1; sleep 0.4; done
wait "$pid"
