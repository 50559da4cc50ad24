#!/usr/bin/env bash
# The game as a web app, built from Debian's packages alone into build-web/web.
#
#   tools/web.sh            build, then serve it on http://127.0.0.1:8080/ (WEB_PORT)
#   tools/web.sh --build    build only
#   tools/web.sh --test     build, then run the browser tests (headless chromium)
#
# GAME_PREBUILT_ASSETS=<desktop build of this source> takes the assets and the
# browser tests' desktop game from there instead of building build-web/host.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$repo/build-web
"$repo/tools/install-deps.sh"
"$repo/tools/web-deps.sh" "$build/web-deps"
emcmake cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DGAME_WERROR=ON \
  -DGAME_PREBUILT_ASSETS="${GAME_PREBUILT_ASSETS:-}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
case "${1:-}" in
  --build) ;;
  --test) ctest --test-dir "$build" --output-on-failure ;;
  "") exec node "$repo/tests/web/serve.mjs" "$build/web" ;;
  *) echo "usage: tools/web.sh [--build|--test]" >&2; exit 2 ;;
esac
