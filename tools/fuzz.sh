#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and runs each one
# for SECONDS (default 60) on a copy of its seed corpus in tests/fuzz/corpus, so the
# repository's corpus never grows by itself. Fails if any target finds a fault; the
# input that shows it is left in build-fuzz/findings/<target>/.
#   tools/fuzz.sh [SECONDS]        FUZZ_SEED=N picks another seed (1 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
seed="${FUZZ_SEED:-1}"
./tools/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DGAME_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz --target fuzz_targets
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The progress target saves files: a memory-backed folder keeps fsync cheap.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
work="$PWD/build-fuzz/run"
status=0
for target in progress_ini level_files script; do
  rm -rf "$work/$target" "build-fuzz/findings/$target"
  mkdir -p "$work/$target" "build-fuzz/findings/$target"
  cp -r "tests/fuzz/corpus/$target/." "$work/$target/"
  dict=()
  [ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
  echo "== fuzz_$target for ${seconds}s, seed $seed"
  if ! "build-fuzz/fuzz/fuzz_$target" "${dict[@]}" -seed="$seed" -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target/" \
      "$work/$target" 2>"build-fuzz/findings/$target/log"; then
    tail -n 40 "build-fuzz/findings/$target/log"
    echo "fuzz_$target FAILED: input in build-fuzz/findings/$target/"
    status=1
  else
    grep -E '^(#[0-9]+.*DONE|stat::)' "build-fuzz/findings/$target/log" || true
  fi
done
exit $status
