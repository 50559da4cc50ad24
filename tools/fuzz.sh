#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and runs each one
# for SECONDS (default 60) on a copy of its seed corpus in tests/fuzz/corpus, so the
# repository's corpus never grows by itself; as many at once as there are cores.
# Fails if any target finds a fault; the input that shows it is left in
# <build>/findings/<target>/.
#   tools/fuzz.sh [SECONDS]        FUZZ_SEED=N picks another seed (1 by default)
#   FUZZ_BUILD=build-sanitize tools/fuzz.sh    the targets of tools/test.sh --sanitize's tree
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
seed="${FUZZ_SEED:-1}"
./tools/install-deps.sh
build=${FUZZ_BUILD:-build-fuzz}
if [ -z "${FUZZ_BUILD:-}" ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DGAME_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target fuzz_targets
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The progress target saves files: a memory-backed folder keeps fsync cheap.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
work="$PWD/$build/run"
findings="$build/findings"
fuzz() { # target
  local target=$1 dict=()
  rm -rf "${work:?}/$target" "${findings:?}/$target"
  mkdir -p "$work/$target" "$findings/$target"
  cp -r "tests/fuzz/corpus/$target/." "$work/$target/"
  [ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
  "$build/fuzz/fuzz_$target" "${dict[@]}" -seed="$seed" -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$findings/$target/" \
    "$work/$target" 2>"$findings/$target/log"
}
targets=(progress_ini level_files script)
declare -A pid
status=0
report() { # target
  if wait "${pid[$1]}"; then
    echo "== fuzz_$1 for ${seconds}s, seed $seed"
    grep -E '^(#[0-9]+.*DONE|stat::)' "$findings/$1/log" || true
  else
    tail -n 40 "$findings/$1/log"
    echo "fuzz_$1 FAILED: input in $findings/$1/"
    status=1
  fi
}
running=()
for target in "${targets[@]}"; do
  if [ ${#running[@]} -ge "$(nproc)" ]; then
    report "${running[0]}"
    running=("${running[@]:1}")
  fi
  fuzz "$target" &
  pid[$target]=$!
  running+=("$target")
done
for target in "${running[@]}"; do report "$target"; done
exit $status
