#!/usr/bin/env bash
# The web build's toolchain, from Debian alone: installs Debian's emscripten
# and chromium, then builds FreeType, SDL2, SDL2_image, SDL2_ttf and
# SDL2_mixer for WebAssembly from Debian's source packages into
# CACHE_DIR/prefix. Emscripten's ports are never used (they download).
# A stamp of the inputs (the source versions, the build recipe, the
# compiler) makes a second run with the same inputs skip the build. Also
# installs the browser tests' node modules from tests/web/package-lock.json.
#
#   tools/web-deps.sh [CACHE_DIR]        default: build-web/web-deps
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cache=$(mkdir -p "${1:-$repo/build-web/web-deps}" && cd "${1:-$repo/build-web/web-deps}" && pwd)
prefix=$cache/prefix

"$repo/tools/install-deps.sh" emscripten chromium dpkg-dev node-acorn

# Debian's emscripten runs its JS tools with whatever node is first on PATH;
# Debian's own modules (acorn) live here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's system libraries are prebuilt and frozen; anything emscripten
# builds on demand goes to a cache of our own.
export EM_CACHE=$cache/em-cache
if [ ! -d "$EM_CACHE/sysroot" ]; then
  mkdir -p "$EM_CACHE"
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
fi

# Source packages through a private sources list made from the machine's own
# Debian entries, with private lists and caches: no system file changes.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
sources=$apt_dir/sources.list
: >"$sources.new"
emit() { # types uris suites components signed-by
  [[ " $1 " == *" deb "* ]] || return 0
  [[ "$2" == *debian.org* ]] || return 0
  local opt=""
  [ -n "$5" ] && opt="[signed-by=$5] "
  for u in $2; do
    for s in $3; do echo "deb-src ${opt}$u $s $4" >>"$sources.new"; done
  done
}
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  types="" uris="" suites="" comps="" signed=""
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      "#"*) ;;
      "") emit "$types" "$uris" "$suites" "$comps" "$signed"; types="" uris="" suites="" comps="" signed="" ;;
      Types:*) types=${line#Types:} ;;
      URIs:*) uris=${line#URIs:} ;;
      Suites:*) suites=${line#Suites:} ;;
      Components:*) comps=${line#Components:} ;;
      Signed-By:*) signed=$(echo ${line#Signed-By:}) ;;
    esac
  done <"$f"
  emit "$types" "$uris" "$suites" "$comps" "$signed"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  grep -E '^[[:space:]]*deb[[:space:]]' "$f" | grep 'debian.org' |
    sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' >>"$sources.new" || true
done
sort -u "$sources.new" -o "$sources.new"
mv "$sources.new" "$sources"
if [ ! -s "$sources" ]; then
  echo "web-deps: no Debian entry in /etc/apt/sources.list* to take source packages from" >&2
  exit 1
fi
apt_opts=(-o Dir::Etc::sourcelist="$sources" -o Dir::Etc::sourceparts=-
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
  -o Dir::State::status=/var/lib/dpkg/status -o Debug::NoLocking=1)
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)

src_pkgs=(freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)
src_dir=$cache/src
versions_file=$apt_dir/versions
if [ ! -s "$versions_file" ] || [ "$sources" -nt "$versions_file" ] ||
  [ -n "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin +1440 -print -quit)" ] ||
  [ -z "$(ls "$apt_dir/lists" | grep Sources)" ]; then
  apt-get "${apt_opts[@]}" update -qq
  for p in "${src_pkgs[@]}"; do
    v=$(apt-cache "${apt_opts[@]}" showsrc "$p" | awk '/^Version:/{print $2}' | sort -V | tail -1)
    [ -n "$v" ] || { echo "web-deps: no source package $p in $sources" >&2; exit 1; }
    echo "$p $v"
  done >"$versions_file"
fi

jobs=${WEB_DEPS_JOBS:-8}
srcof() { find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
cm() { # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  echo "web-deps: building $name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$name.log" 2>&1 ||
    { tail -40 "$cache/build/$name.log"; exit 1; }
  cmake --build "$cache/build/$name" -j"$jobs" >>"$cache/build/$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 ||
    { tail -40 "$cache/build/$name.log"; exit 1; }
}
build_libs() {
  cm freetype "$(srcof freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cm sdl2 "$(srcof libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cm sdl2_image "$(srcof libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  cm sdl2_ttf "$(srcof libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  cm sdl2_mixer "$(srcof libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=ON \
    -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_CMD=OFF
}

# The libraries' inputs: the source versions, the recipe above, the compiler.
stamp_in=$( (cat "$versions_file"; declare -f cm build_libs; em++ --version | head -1) |
  sha256sum | cut -d' ' -f1)
if [ ! -f "$prefix/.stamp" ] || [ "$(cat "$prefix/.stamp")" != "$stamp_in" ]; then
  rm -rf "$src_dir" "$prefix" "$cache/build"
  mkdir -p "$src_dir" "$prefix" "$cache/build"
  while read -r p v; do
    (cd "$src_dir" && apt-get "${apt_opts[@]}" source -qq "$p=$v" >/dev/null)
  done <"$versions_file"
  build_libs
  echo "$stamp_in" >"$prefix/.stamp"
  echo "web-deps: libraries in $prefix"
fi

# The browser tests' node modules, exactly as the lock file pins them.
tests_dir=$cache/web-tests
lock=$repo/tests/web/package-lock.json
if [ ! -f "$tests_dir/.stamp" ] || ! cmp -s "$lock" "$tests_dir/package-lock.json"; then
  rm -rf "$tests_dir"
  mkdir -p "$tests_dir"
  cp "$repo/tests/web/package.json" "$lock" "$tests_dir/"
  (cd "$tests_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
  touch "$tests_dir/.stamp"
fi
