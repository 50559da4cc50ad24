#!/usr/bin/env bash
# Builds the game and runs its benchmarks: the in-process ones, and the whole
# game in a window under Xvfb with SDL's software renderer presenting without
# GL, as on a machine with no graphics card. Then the installed game's size.
#   ./tools/bench.sh [--benchmark_filter=REGEX ...]
#   ./tools/bench.sh --web      the web app in headless chromium only (tests/web/bench.mjs)
# Without arguments, the web app's benchmarks run after the desktop's.
# BENCH_CPUS=0,1 runs the benchmarks (not the build) on those cores only.
set -euo pipefail
cd "$(dirname "$0")/.."
web_bench() {
  ./tools/web.sh --build
  node tests/web/bench.mjs --web build-web/web --modules build-web/web-deps/web-tests/node_modules \
    --work build-web/web-bench-work
}
if [ "${1:-}" = "--web" ]; then
  web_bench
  exit
fi
all=$#
build=build
./tools/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${BENCH_JOBS:-$(nproc)}"

export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
if [ -z "${DISPLAY:-}" ]; then
  display=:97
  Xvfb "$display" -screen 0 1280x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X${display#:} ] && break; sleep 0.1; done
fi
pin=()
[ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
"${pin[@]}" "$build/bench/benchmarks" "$@"

prefix=$(mktemp -d)
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
echo "installed game: $(du -sb "$prefix" | cut -f1) bytes ($(du -sh "$prefix" | cut -f1)) in $prefix"
du -sb "$prefix"/bin/* "$prefix"/share/queharia/assets/* | sort -n | tail -6
rm -rf "$prefix"
if [ "$all" -eq 0 ]; then web_bench; fi
