#!/usr/bin/env bash
# The iOS app in one command, on a Mac with Xcode:
#
#   ios/build.sh [Debug|Release] [-- extra xcodebuild arguments]
#
# 1. SDL's sources (Debian's, tools/mobile-sources.sh) and the built assets
#    and icons (tools/mobile-assets.sh) are made on Debian: here directly, on
#    a Mac inside a debian:bookworm container (Docker or Podman), unless
#    build-mobile/ already holds them (copied from a Debian machine or CI).
# 2. SDL's Metal shaders, which Debian's source leaves out, are compiled with
#    Xcode's own tools (SDL's build-metal-shaders.sh).
# 3. cmake -G Xcode writes build-ios/queharia.xcodeproj and xcodebuild builds
#    the app (Tito.app); open the project in Xcode to run it on a device.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
config=${1:-Debug}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift

sources=build-mobile/ios
assets=build-mobile/assets
if [ ! -f "$sources/src/SDL2/CMakeLists.txt" ] || [ ! -f "$assets/mobile/ios/AppIcon-1024.png" ]; then
  if command -v apt-get >/dev/null; then
    ./tools/mobile-sources.sh ios "$sources"
    ./tools/mobile-assets.sh "$assets"
  else
    engine=$(command -v docker || command -v podman || true)
    if [ -z "$engine" ]; then
      echo "$0: $sources and $assets are made on Debian: install Docker or Podman," >&2
      echo "or run tools/mobile-sources.sh ios and tools/mobile-assets.sh on a Debian" >&2
      echo "machine and copy build-mobile/ here" >&2
      exit 1
    fi
    "$engine" run --rm -v "$repo:/src" -w /src debian:bookworm bash -c \
      "./tools/install-deps.sh && ./tools/mobile-sources.sh ios $sources &&
       ./tools/mobile-assets.sh $assets-debian && rm -rf $assets &&
       mkdir -p $assets && cp -r $assets-debian/assets $assets-debian/mobile $assets/"
  fi
fi

metal=$sources/src/SDL2/src/render/metal
metal_flags=()
if [ ! -f "$metal/SDL_shaders_metal_ios.h" ]; then
  if ! (cd "$metal" && bash ./build-metal-shaders.sh); then
    echo "$0: SDL's Metal shaders did not build: SDL draws with OpenGL ES instead" >&2
    metal_flags=(-DSDL_RENDER_METAL=OFF)
  fi
fi

cmake -S . -B build-ios -G Xcode -DCMAKE_SYSTEM_NAME=iOS \
  -DCMAKE_OSX_DEPLOYMENT_TARGET=13.0 -DCMAKE_OSX_ARCHITECTURES=arm64 \
  -DCMAKE_XCODE_GENERATE_SCHEME=ON \
  "-DGAME_DEPS_SOURCE_DIR=$repo/$sources" "-DGAME_PREBUILT_ASSETS=$repo/$assets" \
  ${metal_flags[@]+"${metal_flags[@]}"}
# Without a team the app builds unsigned: it compiles, but installs nowhere.
signing=(-allowProvisioningUpdates)
[ -n "${QUEHARIA_IOS_TEAM:-}" ] || signing=(CODE_SIGNING_ALLOWED=NO)
xcodebuild -project build-ios/queharia.xcodeproj -scheme queharia -configuration "$config" \
  -destination 'generic/platform=iOS' "${signing[@]}" "$@" build
