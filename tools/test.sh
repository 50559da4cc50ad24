#!/usr/bin/env bash
# Builds the game and runs its tests, with warnings as errors.
#   tools/test.sh               the default build (RelWithDebInfo, GCC) in build/: every test
#                               (unit, end-to-end through automation mode, the content lint,
#                               the sound checks)
#   tools/test.sh --sanitize    clang with AddressSanitizer + UndefinedBehaviorSanitizer in
#                               build-sanitize/: every test, and the fuzz targets built
#   tools/test.sh --release     the packager's Release build with GCC in build-release/: the
#                               unit, runtime and playthrough tests
# The last two take their pictures and sounds from build/ (GAME_PREBUILT_ASSETS names
# another tree), bringing its assets up to date first.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
build=build
flags=(-DGAME_WERROR=ON)
tests=("")
case "${1:-}" in
  "") ;;
  --sanitize)
    build="build-sanitize"
    export CC=clang CXX=clang++
    # -O1 keeps the stacks readable and the suite twice as fast as -O0; Debug keeps assert().
    flags+=(-DGAME_SANITIZE=ON -DGAME_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
      "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" "-DCMAKE_C_FLAGS_DEBUG=-g -O1")
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ;;
  --release)
    build="build-release"
    flags+=(-DCMAKE_BUILD_TYPE=Release -DGAME_BENCHMARKS=OFF)
    tests=("-L ^(unit|runtime)$" "-R ^(Playthrough|Package)\.")
    ;;
  *)
    echo "usage: tools/test.sh [--sanitize|--release]" >&2
    exit 2
    ;;
esac
if [ "$build" != build ]; then
  assets=${GAME_PREBUILT_ASSETS:-$PWD/build}
  if [ "$assets" = "$PWD/build" ]; then
    (unset CC CXX; cmake -S . -B build -G Ninja -DGAME_WERROR=ON >/dev/null &&
      cmake --build build --target game_assets)
  fi
  flags+=(-DGAME_PREBUILT_ASSETS="$assets")
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build"
for t in "${tests[@]}"; do
  # shellcheck disable=SC2086  # each entry is one ctest selection, word-split on purpose
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" $t
done
