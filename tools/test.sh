#!/usr/bin/env bash
# Builds the game and runs every test: unit, end-to-end (automation mode),
# the content lint and the sound checks, with warnings as errors.
#   tools/test.sh               the default build (RelWithDebInfo, GCC) in build/
#   tools/test.sh --sanitize    AddressSanitizer + UndefinedBehaviorSanitizer, build-sanitize/
#   tools/test.sh --release     the packager's Release build, build-release/
#   tools/test.sh --minsizerel  MinSizeRel, build-minsizerel/
#   tools/test.sh --clang       the default build with clang, build-clang/
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
build=build
flags=(-DGAME_WERROR=ON)
case "${1:-}" in
  "") ;;
  --sanitize)
    build=build-sanitize
    flags+=(-DGAME_SANITIZE=ON -DGAME_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ;;
  --release)
    build=build-release
    flags+=(-DCMAKE_BUILD_TYPE=Release)
    ;;
  --minsizerel)
    build=build-minsizerel
    flags+=(-DCMAKE_BUILD_TYPE=MinSizeRel)
    ;;
  --clang)
    build=build-clang
    export CC=clang CXX=clang++
    ;;
  *)
    echo "usage: tools/test.sh [--sanitize|--release|--minsizerel|--clang]" >&2
    exit 2
    ;;
esac
cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
