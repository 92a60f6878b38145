#!/usr/bin/env bash
# Runs inside xvfb-run for play_level0_smoke.sh: starts the game and plays it with xdotool.
#
# Xvfb has no window manager, so nothing gives the new window the keyboard focus and key presses go
# to the root window: `xdotool windowfocus` sets the X input focus on the game's window, SDL then
# reports keyboard focus, and keys and buttons sent through XTEST (xdotool without --window) arrive
# as from a real keyboard. A run that saves a screenshot steps a fixed time per frame, so what counts
# is how many frames a key is held, not how long: under the sanitizers a frame takes far longer than
# in a release build. Once the swipe tutorial has seen the turn, the game logs the view's yaw every
# frame ("rotationX..."), and the script counts those lines to hold keys for a number of frames.
set -euo pipefail
game=$1 work=$2
log=$work/game.log
"$game" --scene GamePlay --frames 600 --prefs "$work/save.sqlite" --screenshot "$work/level0.png" >"$log" 2>&1 &
pid=$!

frames_seen() { grep -c "^\[info\] rotationX" "$log" || true; }
wait_frames() {
  local until=$(($(frames_seen) + $1))
  while (($(frames_seen) < until)) && kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}
wait_log() {
  for _ in $(seq 1 1200); do grep -q "$1" "$log" && return 0; kill -0 "$pid" 2>/dev/null || return 1; sleep 0.1; done
  return 1
}

window=$(timeout 120 xdotool search --sync --onlyvisible --name Hollowmarch | head -1)
wait_log "Banner shown"                     # the level is up and its HUD asked for the banner
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 640 360
for _ in 1 2 3 4 5 6; do xdotool mousemove_relative -- 40 0; sleep 0.1; done   # turn right
wait_log "swipe right"
wait_frames 5
for _ in 1 2 3 4 5 6; do xdotool mousemove_relative -- -40 0; sleep 0.1; done  # and back up the lane
wait_frames 10
xdotool keydown w; wait_frames 90; xdotool keyup w   # 1.5 s of walking, over the pistol on the path
wait_frames 30                                       # it is drawn
for _ in 1 2 3; do xdotool mousedown 1; wait_frames 8; xdotool mouseup 1; wait_frames 20; done   # shoot
wait "$pid"
