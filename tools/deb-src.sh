#!/usr/bin/env bash
# Prints deb-src entries made from this machine's own apt sources (one-line
# entries in sources.list and *.list, deb822 stanzas in *.sources), for the
# private sources lists of tools/web-deps.sh and tools/debian-source.sh; the
# machine's apt setup is only read. Where the archives are is the machine's
# choice, a mirror or a proxy included: no host is named or picked out here.
#
#   tools/deb-src.sh          each deb entry as a deb-src entry of the same suites
#   tools/deb-src.sh SUITE    the entries of this machine's own release (those with
#                             its codename among their suites), for SUITE's main
set -euo pipefail
want=${1:-}
case "$want" in
  *[!a-z0-9-]*) echo "$0: $want: not a suite name" >&2; exit 2 ;;
esac
etc=${DEB_SRC_APT_ETC:-/etc/apt}
codename=""
if [ -n "$want" ]; then
  codename=$( (. /etc/os-release && echo "${VERSION_CODENAME:-}") 2>/dev/null || true)
  if [ -z "$codename" ]; then
    echo "$0: /etc/os-release names no release codename to find this machine's archive by" >&2
    exit 1
  fi
fi

trim() { # text: without the blanks around it
  local v=$1
  v=${v#"${v%%[![:space:]]*}"}
  printf '%s' "${v%"${v##*[![:space:]]}"}"
}

emit() { # options uris suites components
  local opts=$1 uris=$2 suites=$3 comps=$4 u s
  [ -n "$opts" ] && opts="[$opts] "
  for u in $uris; do
    if [ -n "$want" ]; then
      if [[ " $suites " == *" $codename "* ]]; then echo "deb-src ${opts}$u $want main"; fi
    else
      for s in $suites; do echo "deb-src ${opts}$u $s $comps"; done
    fi
  done
}

# deb822: blank lines end a stanza; Signed-By may also hold a key inline,
# which apt then reads from the machine's trusted keys instead.
stanza() {
  [[ " $types " == *" deb "* ]] || return 0
  [[ "${enabled,,}" == "no" ]] && return 0
  local opts=""
  [[ "$signed" == /* ]] && opts="signed-by=$signed"
  emit "$opts" "$uris" "$suites" "$comps"
}
entries() {
for f in "$etc"/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  types="" uris="" suites="" comps="" signed="" enabled=""
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      "#"*) ;;
      "") stanza; types="" uris="" suites="" comps="" signed="" enabled="" ;;
      [Tt]ypes:*) types=$(trim "${line#*:}") ;;
      URIs:*) uris=$(trim "${line#*:}") ;;
      [Ss]uites:*) suites=$(trim "${line#*:}") ;;
      [Cc]omponents:*) comps=$(trim "${line#*:}") ;;
      [Ss]igned-[Bb]y:*) signed=$(trim "${line#*:}") ;;
      [Ee]nabled:*) enabled=$(trim "${line#*:}") ;;
    esac
  done <"$f"
  stanza
done

# One-line entries: deb [options] uri suite components...
for f in "$etc"/sources.list "$etc"/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  while read -r type rest; do
    [ "$type" = deb ] || continue
    opts=""
    if [[ "$rest" == "["* ]]; then
      opts=${rest%%]*}
      opts=$(trim "${opts#[}")
      rest=${rest#*]}
    fi
    read -r uri suite comps <<<"$rest"
    emit "$opts" "$uri" "$suite" "$comps"
  done < <(sed -e 's/#.*//' "$f")
done
return 0
}
entries | sort -u
