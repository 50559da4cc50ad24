#!/usr/bin/env bash
# Builds the game and runs it in a window; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build
exec ./build/queharia "$@"
