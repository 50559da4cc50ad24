#!/usr/bin/env bash
# Builds what the phone packages carry besides code, on this (Debian) machine:
# the pictures, sounds, levels, fonts and settings (DEST/assets) and the
# launcher icons (DEST/mobile/android/res, DEST/mobile/ios).
#
#   tools/mobile-assets.sh [DEST]        (DEST: build-mobile/assets)
set -euo pipefail
cd "$(dirname "$0")/.."
dest=${1:-build-mobile/assets}
./tools/install-deps.sh
cmake -S . -B "$dest" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DGAME_BENCHMARKS=OFF >/dev/null
cmake --build "$dest" --target game_assets
echo "assets in $dest/assets, icons in $dest/mobile"
