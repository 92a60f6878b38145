#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it: in a window where a display
# exists, otherwise headless with the autoplay bot. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh release
cmake --build --preset release --target hollowmarch
game=build/release/src/main/hollowmarch
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
else
  # No display: the autoplay bot plays from the current save, one line per level, as fast as the
  # frames go; it exits non-zero naming the level it could not finish.
  exec "$game" --headless --autoplay "$@"
fi
