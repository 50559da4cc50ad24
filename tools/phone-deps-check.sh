#!/usr/bin/env bash
# The desktop game built against SDL2 and its libraries from the phones'
# Debian sources (cmake/DepsFromSource.cmake: stb_image, FreeType from
# source, stb_vorbis, dr_flac), then every test, the package playthrough among them:
# what the phone builds link, checked where no phone toolkit is.
#
#   tools/phone-deps-check.sh [BUILD]        (BUILD: build-phone-deps)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-phone-deps}
./tools/install-deps.sh
./tools/mobile-sources.sh android build-mobile/android --no-java
cmake -S . -B "$build" -G Ninja -DGAME_DEPS_SOURCE_DIR="$PWD/build-mobile/android" \
  -DGAME_BENCHMARKS=OFF
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
