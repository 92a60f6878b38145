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
  # The autoplay bot is not built yet: the game says so on its first line and shows the main menu
  # headless for ten seconds of frames instead of pretending to play.
  exec "$game" --headless --autoplay --frames 600 "$@"
fi
