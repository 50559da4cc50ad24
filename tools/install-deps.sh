#!/usr/bin/env bash
# Installs the Debian packages the game, its build tools and its tests need.
# Runs apt-get only when something is missing, so it is cheap to call every time.
# With package names as arguments, it installs those instead (the web build's
# toolchain, say) in the same way.
set -euo pipefail
pkgs=("$@")
[ $# -gt 0 ] || pkgs=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsimpleini-dev libtomlplusplus-dev
  libhunspell-dev hunspell-es
  librsvg2-bin pngquant libxml2-dev sox libsox-fmt-all vorbis-tools
  fonts-comic-neue fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev xvfb
  clang-format clang libclang-rt-14-dev
  openjdk-17-jdk-headless gnupg
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
fi
