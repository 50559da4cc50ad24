#!/usr/bin/env bash
# The web build's toolchain, from Debian alone: installs Debian's emscripten
# and chromium, then builds FreeType, HarfBuzz, SDL2, SDL2_image, SDL2_ttf
# (shaping with HarfBuzz, as the desktop's does, so that text measures the
# same) and SDL2_mixer for WebAssembly from Debian's source packages.
# Emscripten's ports are never used (they download). Also installs the
# browser tests' node modules from tests/web/package-lock.json.
#
# Both are kept in a cache of the machine's, outside any clone
# (WEB_DEPS_CACHE, default ~/.cache/queharia/web-deps), under a stamp of
# their inputs (the source versions, the build recipe, the compiler; the lock
# file): a second run, from any clone, with the same inputs builds nothing.
# DEST/prefix and DEST/web-tests point into it.
#
#   tools/web-deps.sh [DEST]        default: build-web/web-deps
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
dest=$(mkdir -p "${1:-$repo/build-web/web-deps}" && cd "${1:-$repo/build-web/web-deps}" && pwd)
cache=${WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/queharia/web-deps}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
# One build at a time on the machine; the others wait and find it done.
exec 8>"$cache/.lock"
flock 8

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
# entries (tools/deb-src.sh), with private lists and caches: no system file changes.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
sources=$apt_dir/sources.list
"$repo/tools/deb-src.sh" >"$sources.new"
if [ ! -s "$sources.new" ]; then
  echo "web-deps: no deb entry in /etc/apt/sources.list* to take source packages from" >&2
  exit 1
fi
# Left as it is when unchanged: a newer list would ask for new indexes.
if cmp -s "$sources.new" "$sources"; then rm "$sources.new"; else mv "$sources.new" "$sources"; fi
apt_opts=(-o Dir::Etc::sourcelist="$sources" -o Dir::Etc::sourceparts=-
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
  -o Dir::State::status=/var/lib/dpkg/status -o Debug::NoLocking=1)
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)

src_pkgs=(freetype harfbuzz libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)
versions_file=$apt_dir/versions
if [ ! -s "$versions_file" ] || [ "$sources" -nt "$versions_file" ] ||
  [ "$(cut -d' ' -f1 "$versions_file" | tr '\n' ' ')" != "${src_pkgs[*]} " ] ||
  [ -n "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin +1440 -print -quit)" ] ||
  [ -z "$(ls "$apt_dir/lists" | grep Sources)" ]; then
  apt-get "${apt_opts[@]}" update -qq
  for p in "${src_pkgs[@]}"; do
    v=$(apt-cache "${apt_opts[@]}" showsrc "$p" | awk '/^Version:/{print $2}' | sort -V | tail -1)
    [ -n "$v" ] || { echo "web-deps: no source package $p in $sources" >&2; exit 1; }
    echo "$p $v"
  done >"$versions_file"
fi

jobs=${WEB_DEPS_JOBS:-$(nproc)}
work=$cache/work
srcof() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sed -n 1p; }
cm() { # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  echo "web-deps: building $name"
  local log=$work/build/$name.log
  emcmake cmake -S "$dir" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$log" 2>&1 ||
    { tail -40 "$log"; exit 1; }
  cmake --build "$work/build/$name" -j"$jobs" >>"$log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$log" 2>&1 ||
    { tail -40 "$log"; exit 1; }
}
build_libs() {
  # As Debian's desktop FreeType: without HarfBuzz (the two would need each other).
  cm freetype "$(srcof freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cm harfbuzz "$(srcof harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_INTROSPECTION=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_TESTS=OFF
  cm sdl2 "$(srcof libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cm sdl2_image "$(srcof libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  cm sdl2_ttf "$(srcof libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON
  cm sdl2_mixer "$(srcof libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=ON \
    -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_CMD=OFF
}

# The libraries' inputs: the source versions, the recipe above, the compiler.
stamp_in=$( (cat "$versions_file"; declare -f cm build_libs; em++ --version | sed -n 1p) |
  sha256sum | cut -d' ' -f1)
# Built where they stay (their CMake files name the folder), marked whole last.
prefix=$cache/libs/$stamp_in
if [ ! -f "$prefix/.stamp" ]; then
  rm -rf "$prefix" "$work"
  mkdir -p "$prefix" "$work/src" "$work/build"
  while read -r p v; do
    (cd "$work/src" && apt-get "${apt_opts[@]}" source -qq "$p=$v" >/dev/null)
  done <"$versions_file"
  build_libs
  rm -rf "$work"
  echo "$stamp_in" >"$prefix/.stamp"
  echo "web-deps: libraries in $prefix"
fi
touch "$prefix" "$prefix/.stamp"
# The three last used are kept.
ls -1dt "$cache"/libs/*/ | tail -n +4 | xargs -r rm -rf
link() { # target name
  [ -L "$dest/$2" ] || rm -rf "${dest:?}/$2"
  ln -sfn "$1" "$dest/$2"
}
link "$prefix" prefix

# The browser tests' node modules, exactly as the lock file pins them.
lock=$repo/tests/web/package-lock.json
tests_dir=$cache/web-tests/$(cat "$repo/tests/web/package.json" "$lock" | sha256sum | cut -c1-16)
if [ ! -f "$tests_dir/.stamp" ]; then
  rm -rf "$tests_dir"
  mkdir -p "$tests_dir"
  cp "$repo/tests/web/package.json" "$lock" "$tests_dir/"
  (cd "$tests_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
  touch "$tests_dir/.stamp"
fi
touch "$tests_dir" "$tests_dir/.stamp"
ls -1dt "$cache"/web-tests/*/ | tail -n +4 | xargs -r rm -rf
link "$tests_dir" web-tests
