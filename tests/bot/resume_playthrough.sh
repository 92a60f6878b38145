#!/usr/bin/env bash
# The game from an empty save, killed with SIGKILL in the middle of the second chapter (once level 7,
# its first level, is done), then started again on the same save. The second run starts in the main
# menu as a player's would: the chapter's card is locked, so the bot unlocks it with its coins and taps
# it, and the card starts the chapter at its first level (7). It must play on to the end theme, and
# the save must keep every count: the kills and head shots of the cut-short run plus those the second
# run prints, and the level back at 0.
# Arguments: the game, a scratch folder.
set -euo pipefail
game=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
bot=("$game" --headless --autoplay --seed 3 --prefs "$work/save.db")

"${bot[@]}" >"$work/first.txt" 2>/dev/null &
pid=$!
while kill -0 "$pid" 2>/dev/null && ! grep -q '^level 7 ' "$work/first.txt"; do
  sleep 0.05
done
kill -KILL "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
grep -q '^level 7 [a-z-]* game' "$work/first.txt" || {
  echo "the first run did not finish level 7:"
  cat "$work/first.txt"
  exit 1
}

printf 'print prefs\n' >"$work/read.scn"
stored() {
  "$game" --headless --prefs "$work/save.db" --scenario "$work/read.scn" 2>/dev/null |
    sed -n "s/^pref $1: int \([0-9]*\)\$/\1/p"
}
printed() {
  local total=0
  for k in $(grep '^level [0-9]* [a-z-]* game' "$2" | sed "s/.* $1 \([0-9]*\) .*/\1/"); do
    total=$((total + k))
  done
  echo "$total"
}
level=$(stored CurrentLevel)
kills=$(stored TotalKills)
headshots=$(stored HeadShots)
if [ "$level" != 8 ] || [ "${kills:-0}" -lt "$(printed kills "$work/first.txt")" ] ||
  [ "${headshots:-0}" -lt "$(printed headshots "$work/first.txt")" ]; then
  echo "after the kill the save holds level $level, $kills kills, $headshots head shots; the run printed:"
  cat "$work/first.txt"
  exit 1
fi

status=0
"${bot[@]}" >"$work/second.txt" 2>/dev/null || status=$?
fail() {
  echo "$1"
  cat "$work/first.txt" "$work/second.txt"
  exit 1
}
[ "$status" = 0 ] || fail "the second run ended with $status:"
[ "$(head -1 "$work/second.txt" | cut -d' ' -f1-2)" = "level 7" ] || fail "the second run did not begin at level 7:"
grep -q '^level 19 game-end ' "$work/second.txt" || fail "the second run did not reach the end theme:"
[ "$(stored CurrentLevel)" = 0 ] || fail "the save holds level $(stored CurrentLevel) after the end:"
[ "$(stored Unlockchapter1)" = 1 ] || fail "the second chapter was not unlocked in the menu:"
for count in kills:TotalKills headshots:HeadShots; do
  expected=$((${count%%:*} + $(printed "${count%%:*}" "$work/second.txt")))
  [ "$(stored "${count##*:}")" = "$expected" ] ||
    fail "the save holds ${count##*:} $(stored "${count##*:}"), expected $expected:"
done
