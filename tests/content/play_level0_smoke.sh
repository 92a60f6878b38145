#!/usr/bin/env bash
# Plays the start of level 0 in a real window under Xvfb, with input from the window system
# (xdotool): walk forward, turn right, shoot. Passes when the log has the swipe tutorial's turn and
# a screenshot was saved; exit 77 (skipped) without Xvfb or xdotool. The walk and the shots are sent
# but not checked yet: under Xvfb the window receives xdotool's pointer motion but none of its key
# presses or clicks, so a gun is never taken up or fired there.
# Usage: play_level0_smoke.sh GAME ASSETS WORK
set -euo pipefail
game=$1 assets=$2 work=$3
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work"
export HM_ASSETS=$assets ASAN_OPTIONS=detect_leaks=0
xvfb-run -a -s "-screen 0 1280x720x24" bash "$(dirname "$0")/play_level0_input.sh" "$game" "$work"

log=$work/game.log
grep -q "swipe right" "$log" || { echo "no turn reached the game:"; cat "$log"; exit 1; }
[ -s "$work/level0.png" ] || { echo "no screenshot"; exit 1; }
echo "level 0 played in a window: the turn reached the game; screenshot $work/level0.png"
