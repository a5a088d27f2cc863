#!/usr/bin/env bash
# Installs what the browser build needs on Debian 12 (emscripten, chromium,
# cwebp for the pictures) and unpacks the Debian source packages of the
# game's libraries into build-web/src. Safe to run again: it only does what
# is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
PACKAGES=(emscripten chromium nlohmann-json3-dev nodejs npm dpkg-dev webp)
# Another install may hold apt's locks (a second build, the system's own
# updates): wait for it rather than fail.
apt_get() {
  local log i
  log=$(mktemp)
  for i in $(seq 1 60); do
    if $SUDO apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$log"; then rm -f "$log"; return 0; fi
    cat "$log" >&2
    grep -qE 'Could not get lock|Unable to lock' "$log" || { rm -f "$log"; return 1; }
    echo "web/setup.sh: another install holds apt's lock; waiting ($i)" >&2
    sleep 10
  done
  rm -f "$log"
  return 1
}
missing=()
for p in "${PACKAGES[@]}"; do
  # the machine may bring its own node and npm: those count
  case $p in nodejs|npm) command -v "${p%js}" >/dev/null 2>&1 && command -v node >/dev/null && continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  apt_get update -qq; updated=1
  DEBIAN_FRONTEND=noninteractive apt_get install -y -qq "${missing[@]}" >/dev/null
fi

# Source packages, pinned: the newest security versions of some are listed
# but not served, and the recorded SDL2 configure results assume these.
SOURCES=(libsdl2=2.26.5+dfsg-1 libsdl2-image=2.6.3+dfsg-1 libsdl2-mixer=2.6.2+dfsg-2
         libsdl2-ttf=2.20.1+dfsg-2 freetype=2.12.1+dfsg-5+deb12u4 box2d=2.4.1-3
         zlib=1:1.2.13.dfsg-1 libwebp=1.2.4-0.2+deb12u1)
SRC=build-web/src
stamp="$SRC/.unpacked-$(printf '%s\n' "${SOURCES[@]}" | md5sum | cut -c1-12)"
[ -e "$stamp" ] && exit 0
list=/etc/apt/sources.list.d/debian.sources
if [ -f "$list" ] && grep -q '^Types: deb$' "$list"; then
  $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' "$list"
  updated=0
elif [ ! -f "$list" ] && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee -a /etc/apt/sources.list >/dev/null
  updated=0
fi
[ $updated -eq 1 ] || apt_get update -qq
rm -rf "$SRC" && mkdir -p "$SRC"
(cd "$SRC" && apt-get source -qq --download-only "${SOURCES[@]}" >/dev/null 2>&1 \
   && for d in *.dsc; do dpkg-source -x --skip-patches "$d" >/dev/null 2>&1; done)
touch "$stamp"
