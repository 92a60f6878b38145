#!/usr/bin/env bash
# The bot's process is killed with SIGKILL once it has finished a level of the fixture chapter; the
# save must still hold at least the kills it printed, and a second run on the same save must go on
# from the next level and add exactly the kills it prints. Kills made in the level cut short stay
# stored (the game counts a zombie when its body goes), so they are read from the save between runs.
# Arguments: the game, the game's assets, the fixture chapter, a scratch folder.
set -euo pipefail
game=$1 assets=$2 fixture=$3 work=$4
rm -rf "$work"
mkdir -p "$work/assets"
# The whole of the game's art comes along: the templates name meshes, materials and sounds.
cp -r "$assets/." "$work/assets/"
cp "$fixture" "$work/assets/scenes/GamePlay.json"
export HM_ASSETS="$work/assets"
bot=("$game" --headless --autoplay --scene GamePlay --seed 7 --prefs "$work/save.db" --level-seconds 60)

"${bot[@]}" >"$work/first.txt" 2>/dev/null &
pid=$!
for _ in $(seq 1 2400); do
  grep -q '^level [0-9]* all-killed' "$work/first.txt" && break
  sleep 0.05
done
kill -KILL "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
last=$(grep -o '^level [0-9]* all-killed' "$work/first.txt" | tail -1 | cut -d' ' -f2)
[ -n "$last" ] || { echo "the first run finished no level:"; cat "$work/first.txt"; exit 1; }

printed_kills() {
  local total=0
  for k in $(grep '^level [0-9]* [a-z-]* game' "$1" | sed 's/.* kills \([0-9]*\) .*/\1/'); do
    total=$((total + k))
  done
  echo "$total"
}
printf 'print prefs TotalKills\n' >"$work/read.scn"
stored_kills() {
  "$game" --headless --prefs "$work/save.db" --scenario "$work/read.scn" 2>/dev/null |
    sed -n 's/^pref TotalKills: int \([0-9]*\)$/\1/p'
}
before=$(stored_kills)
if [ "${before:-0}" -lt "$(printed_kills "$work/first.txt")" ]; then
  echo "the save lost kills: it holds ${before:-none} after the kill, the run printed more:"
  cat "$work/first.txt"
  exit 1
fi

"${bot[@]}" >"$work/second.txt" 2>/dev/null || true
first_level=$(head -1 "$work/second.txt" | cut -d' ' -f2)
if [ "$first_level" != $((last + 1)) ]; then
  echo "after level $last the second run began at level $first_level:"
  cat "$work/first.txt" "$work/second.txt"
  exit 1
fi
after=$(stored_kills)
expected=$((before + $(printed_kills "$work/second.txt")))
if [ "$after" != "$expected" ]; then
  echo "the save holds $after kills; $before before the second run and its lines make $expected:"
  cat "$work/second.txt"
  exit 1
fi
