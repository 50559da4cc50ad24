#!/usr/bin/env bash
# Lays out the sources the phone builds compile SDL2 and its libraries from:
#
#   tools/mobile-sources.sh android|ios [DEST] [--no-java]
#                                        (DEST: build-mobile/<target>)
#
# DEST/src/SDL2, SDL2_image, SDL2_ttf (with FreeType in its external/ folder),
# SDL2_mixer: Debian's source packages at the versions the desktop build uses
# (Debian 12). iOS takes SDL2 from Debian 13 instead: releases before 2.30.11
# open links with a call that recent iOS versions no longer have.
# DEST/include: the header-only toml++ and SimpleIni of the desktop's packages.
# For Android, DEST/src/SDL2/android-project: SDL's Java glue and the Gradle
# wrapper's jar, which Debian's source leaves out; see fetch_android_glue.
# --no-java leaves them out: enough for a desktop build of the same libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-}
case "$target" in
  android|ios) ;;
  *) echo "usage: $0 android|ios [DEST] [--no-java]" >&2; exit 2 ;;
esac
dest=build-mobile/$target
java=yes
for arg in "${@:2}"; do
  case "$arg" in
    --no-java) java=no ;;
    -*) echo "usage: $0 android|ios [DEST] [--no-java]" >&2; exit 2 ;;
    *) dest=$arg ;;
  esac
done
mkdir -p "$dest/src" "$dest/include" "$dest/debian"
dest=$(cd "$dest" && pwd)
pool=$dest/debian

# The desktop's versions; tests/mobile/check_projects.cmake holds the phones to them.
sdl2_version=2.26.5
sdl2_ios_version=2.32.4
image_version=2.6.3
ttf_version=2.20.1
mixer_version=2.6.2
freetype_version=2.12.1

if [ "$target" = ios ]; then
  ./tools/debian-source.sh "$pool" trixie "libsdl2=$sdl2_ios_version"
  sdl2_dir=$pool/libsdl2-$sdl2_ios_version
else
  ./tools/debian-source.sh "$pool" bookworm "libsdl2=$sdl2_version"
  sdl2_dir=$pool/libsdl2-$sdl2_version
fi
./tools/debian-source.sh "$pool" bookworm "libsdl2-image=$image_version" \
  "libsdl2-ttf=$ttf_version" "libsdl2-mixer=$mixer_version" "freetype=$freetype_version"

# Relative links, so that the folder can be copied to another machine.
ln -sfn "../debian/$(basename "$sdl2_dir")" "$dest/src/SDL2"
ln -sfn "../debian/libsdl2-image-$image_version" "$dest/src/SDL2_image"
ln -sfn "../debian/libsdl2-ttf-$ttf_version" "$dest/src/SDL2_ttf"
ln -sfn "../debian/libsdl2-mixer-$mixer_version" "$dest/src/SDL2_mixer"
# SDL2_ttf builds the FreeType it finds in external/ (a folder Debian's
# source drops, as it builds against the system's).
mkdir -p "$pool/libsdl2-ttf-$ttf_version/external"
ln -sfn "../../freetype-$freetype_version" "$pool/libsdl2-ttf-$ttf_version/external/freetype"

for header in /usr/include/SimpleIni.h /usr/include/toml++; do
  if [ ! -e "$header" ]; then
    echo "$0: $header is missing: run tools/install-deps.sh" >&2
    exit 1
  fi
done
rm -rf "$dest/include/toml++"
cp -r /usr/include/toml++ "$dest/include/"
cp /usr/include/SimpleIni.h "$dest/include/"

# SDL's Java glue (SDLActivity and its helpers) is not in Debian's source
# package. It comes from SDL's own release of the very same version, and only
# after its signature checks out against the upstream key that Debian's
# source package carries (debian/upstream/signing-key.asc).
fetch_android_glue() {
  local version=$1 sdl=$2 out=$2/android-project
  [ -f "$out/.verified" ] && return 0
  local key=$sdl/debian/upstream/signing-key.asc
  [ -r "$key" ] || { echo "$0: $key is missing" >&2; return 1; }
  command -v gpg >/dev/null || { echo "$0: gpg is missing: install the Debian package gnupg" >&2; return 1; }
  local work
  work=$(mktemp -d)
  local base=https://github.com/libsdl-org/SDL/releases/download/release-$version
  local tarball=SDL2-$version.tar.gz
  if ! curl -fsSL --proto '=https' -o "$work/$tarball" "$base/$tarball" ||
     ! curl -fsSL --proto '=https' -o "$work/$tarball.sig" "$base/$tarball.sig"; then
    echo "$0: cannot download $base/$tarball (and .sig): SDL's Java glue is needed for the Android build" >&2
    rm -rf "$work"
    return 1
  fi
  gpg --dearmor <"$key" >"$work/key.gpg"
  if ! gpgv --keyring "$work/key.gpg" "$work/$tarball.sig" "$work/$tarball" 2>"$work/gpgv.log"; then
    cat "$work/gpgv.log" >&2
    echo "$0: $tarball does not carry SDL's signature: not used" >&2
    rm -rf "$work"
    return 1
  fi
  tar -xzf "$work/$tarball" -C "$work" "SDL2-$version/android-project/app/src/main/java" \
    "SDL2-$version/android-project/gradle/wrapper/gradle-wrapper.jar"
  rm -rf "$out"
  mv "$work/SDL2-$version/android-project" "$out"
  rm -rf "$work"
  touch "$out/.verified"
  echo "SDL's Java glue $version (signature checked) in $out"
}
if [ "$target" = android ] && [ "$java" = yes ]; then
  fetch_android_glue "$sdl2_version" "$sdl2_dir"
fi
echo "sources for $target in $dest"
