#!/usr/bin/env bash
# Unpacks Debian source packages into a folder, with apt's own checks (the
# suite's signed index and the hashes of every file) and a private sources
# list made from the machine's own archive entries (tools/deb-src.sh), so the
# machine's apt setup is only read, never touched.
#
#   tools/debian-source.sh DEST SUITE PACKAGE=UPSTREAM_VERSION...
#
# Each package lands in DEST/PACKAGE-UPSTREAM_VERSION. The newest Debian
# revision of that upstream version in SUITE is taken, so a security update
# of the same release still matches the pin. Already unpacked ones are kept.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 DEST SUITE PACKAGE=UPSTREAM_VERSION..." >&2
  exit 2
fi
dest=$1 suite=$2
shift 2
case "$suite" in
  *[!a-z0-9-]*) echo "$0: $suite: not a Debian suite name" >&2; exit 2 ;;
esac
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
apt_dir=$dest/.apt-$suite
command -v dpkg-source >/dev/null || { echo "$0: dpkg-source is missing: install the Debian package dpkg-dev" >&2; exit 1; }
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
"$(dirname "$0")/deb-src.sh" "$suite" >"$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
  echo "$0: no apt entry of this machine's own release in /etc/apt to take $suite from" >&2
  exit 1
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o APT::Sandbox::User=root -q)
updated=0
for pin in "$@"; do
  pkg=${pin%%=*} want=${pin#*=}
  case "$pkg$want" in
    *[!A-Za-z0-9.+~-]*|"") echo "$0: $pin: expected PACKAGE=UPSTREAM_VERSION" >&2; exit 2 ;;
  esac
  out=$dest/$pkg-$want
  [ -f "$out/.unpacked" ] && continue
  if [ $updated -eq 0 ]; then
    apt-get "${apt_opts[@]}" update >/dev/null
    updated=1
  fi
  # Debian versions of that upstream release: [epoch:]UPSTREAM[+dfsg|+ds][-REVISION].
  version=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" 2>/dev/null |
    sed -n 's/^Version: //p' |
    grep -E "^([0-9]+:)?${want//./\\.}(\+(dfsg|ds)[0-9]*)?(-[^-]+)?$" |
    sort -V | tail -1 || true)
  if [ -z "$version" ]; then
    echo "$0: $pkg $want is not in Debian $suite any more; choose a version it has:" >&2
    apt-cache "${apt_opts[@]}" showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: /  /p' >&2
    exit 1
  fi
  work=$(mktemp -d "$dest/.fetch.XXXXXX")
  (cd "$work" && apt-get "${apt_opts[@]}" source "$pkg=$version" >/dev/null)
  unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | sed -n 1p)
  rm -rf "$out"
  mv "$unpacked" "$out"
  rm -rf "$work"
  echo "$pkg $version" >"$out/.unpacked"
  echo "unpacked $pkg $version in $out"
done
