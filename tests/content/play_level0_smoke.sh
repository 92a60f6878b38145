#!/usr/bin/env bash
# Plays the start of level 0 in a real window under Xvfb, with input from the window system
# (xdotool): walk forward, turn right, shoot. Passes when the log has the swipe tutorial's turn, the
# run's last line has the player walked up the lane from the start and the weapon in hand with
# rounds gone from its clip, and a screenshot was saved; exit 77 (skipped) without Xvfb or xdotool.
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
fail() { echo "$1:"; cat "$log"; exit 1; }
grep -q "swipe right" "$log" || fail "no turn reached the game"
# Level 0 starts at z = -30 facing +z.
end=$(grep -o "End of run: player at ([^)]*)" "$log") || fail "the run did not report where the player ended"
z=$(sed -E 's/.*\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\).*/\3/' <<<"$end")
awk -v z="$z" 'BEGIN { exit !(z > -28) }' || fail "the player did not walk up the lane (z = $z)"
weapon=$(grep -oE "weapon [0-9]+: [0-9]+ of [0-9]+ in the clip" "$log") || fail "no weapon in hand at the end"
read -r left clip < <(sed -E 's/.*: ([0-9]+) of ([0-9]+) in the clip/\1 \2/' <<<"$weapon")
((left < clip)) || fail "no shot was fired ($weapon)"
[ -s "$work/level0.png" ] || fail "no screenshot"
echo "level 0 played in a window: walked to z = $z, turned, fired ($weapon); screenshot $work/level0.png"
