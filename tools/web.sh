#!/usr/bin/env bash
# The game as a web app, built from Debian's packages alone into build-web/web.
#
#   tools/web.sh            build, then serve it on http://127.0.0.1:8080/ (WEB_PORT)
#   tools/web.sh --build    build only
#   tools/web.sh --test     build, then run the browser tests (headless chromium)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$repo/build-web
"$repo/tools/install-deps.sh"
"$repo/tools/web-deps.sh" "$build/web-deps"
emcmake cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DGAME_WERROR=ON >/dev/null
cmake --build "$build" --parallel 8
case "${1:-}" in
  --build) ;;
  --test) ctest --test-dir "$build" --output-on-failure ;;
  "") exec node "$repo/tests/web/serve.mjs" "$build/web" ;;
  *) echo "usage: tools/web.sh [--build|--test]" >&2; exit 2 ;;
esac
