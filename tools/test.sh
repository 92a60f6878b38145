#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizer preset and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh sanitizers
cmake --build --preset sanitizers
ctest --preset sanitizers "$@"
