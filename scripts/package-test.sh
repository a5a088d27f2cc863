#!/usr/bin/env bash
# The Debian package, as a family gets it: built with dpkg-buildpackage from a
# clean copy of the sources, checked by lintian (any error or warning fails),
# installed with apt into a fresh Debian 12 root, and played there by an
# ordinary user from another folder with the robot player.
#
#   scripts/package-test.sh      as root (debootstrap and chroot need it), on Debian 12
#
# Everything happens in build-deb/: the source copy, the .deb, lintian's
# report (lintian.txt), the screenshots to publish (screenshots/<version>/)
# and the root. Kept between runs in $PENNY_DEB_CACHE (~/.cache/pennyworks-deb):
# the new root as debootstrap left it (remade after 30 days) and the
# packages apt fetched into it. A built resource folder (build/resources,
# or $PENNY_RESOURCES_SEED) lets the package build skip rendering the
# pictures and sounds again.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
work=$src/build-deb
cache=${PENNY_DEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pennyworks-deb}
seed=${PENNY_RESOURCES_SEED:-$src/build/resources}
say() { printf '\npackage-test: %s (%ss)\n' "$*" "$SECONDS"; }
fail() { echo "package-test: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run as root: debootstrap and chroot need it"

tools=(dpkg-dev debhelper lintian debootstrap)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
triplet=$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
deb=pennyworks_${version}_${arch}.deb

# ---- the package ----
say "building $deb"
# A run cut short may have left the root's mounts: never remove through them.
{ grep -o " $work/[^ ]*" /proc/mounts || true; } | sort -r | while read -r m; do umount -l "$m"; done
rm -rf "$work"
tree=$work/pennyworks-$version
mkdir -p "$tree"
# What git knows of (committed or not), none of the builds.
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar -c --null -T - | tar -x -C "$tree"
DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq "$tree" >/dev/null
clean=""
if [ -f "$seed/.art_cache.json" ]; then
  mkdir -p "$tree/obj-$triplet/resources"
  cp -a "$seed/." "$tree/obj-$triplet/resources/"
  clean=--no-pre-clean  # the clean would remove the seeded folder
fi
(cd "$tree" && dpkg-buildpackage -us -uc -b $clean -j"$(nproc)") >"$work/build.log" 2>&1 ||
  { tail -50 "$work/build.log"; fail "dpkg-buildpackage failed (build-deb/build.log)"; }
[ -f "$work/$deb" ] || fail "no $deb was built"
mkdir -p "$work/screenshots"
cp -a "$tree/obj-$triplet/screenshots" "$work/screenshots/$version"

say "lintian"
lintian --display-info --fail-on error,warning "$work"/pennyworks_"${version}"_"${arch}".changes \
  >"$work/lintian.txt" 2>&1 || { cat "$work/lintian.txt"; fail "lintian found errors or warnings"; }
cat "$work/lintian.txt"
if grep -E '^[EW]: ' "$work/lintian.txt"; then fail "lintian found errors or warnings"; fi

# What is in it: the game where Debian puts games, no copied fonts, no browser sounds.
contents=$(dpkg-deb -c "$work/$deb" | awk '{print $6}')
for want in ./usr/games/pennyworks ./usr/share/games/pennyworks/fonts/fonts.json ./usr/share/man/man6/pennyworks.6.gz \
  ./usr/share/icons/hicolor/scalable/apps/org.pennyworks.Pennyworks.svg ./etc/pennyworks/settings.json \
  ./usr/share/metainfo/org.pennyworks.Pennyworks.metainfo.xml ./usr/share/applications/org.pennyworks.Pennyworks.desktop; do
  grep -qx "$want" <<<"$contents" || fail "the package has no $want"
done
if grep -E '\.ttf$|/browser/|/share/games/pennyworks/SETTINGS' <<<"$contents"; then fail "the package carries what it should not"; fi

# ---- a fresh Debian 12 ----
# The mirror this machine's apt uses.
mirror=${PENNY_DEBIAN_MIRROR:-$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
  2>/dev/null | grep -E '^[[:space:]]*(URIs:|deb )' | grep -oE 'https?://[^ ]+/debian/?( |$)' | head -1 | tr -d ' ' || true)}
mirror=${mirror:-http://deb.debian.org/debian}
mirror=${mirror%/}
pristine=$cache/bookworm-minbase.tar
mkdir -p "$cache/archives/partial"
if [ -z "$(find "$pristine" -mtime -30 2>/dev/null)" ]; then
  say "debootstrap bookworm from $mirror"
  fresh=$work/debootstrap
  debootstrap --variant=minbase bookworm "$fresh" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; fail "debootstrap failed"; }
  tar -C "$fresh" -cf "$pristine.new" . && mv "$pristine.new" "$pristine"
  rm -rf "$fresh"
fi

say "installing $deb with apt into a new root"
root=$work/root
mkdir -p "$root"
tar -C "$root" -xf "$pristine"
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"; done
}
trap cleanup EXIT
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind "$cache/archives" "$root/var/cache/apt/archives" && mounted+=("$root/var/cache/apt/archives")
cp /etc/resolv.conf "$root/etc/resolv.conf"
{
  echo "deb $mirror bookworm main"
  echo "deb $mirror bookworm-updates main"
  echo "deb ${mirror}-security bookworm-security main"
} >"$root/etc/apt/sources.list"
in_root() { chroot "$root" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin:/usr/games LC_ALL=C.UTF-8 "$@"; }
# A root with no apt cache of its own: the packages stay in the shared one.
echo 'APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/10keep"
in_root apt-get update -qq >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get update failed in the root"; }
cp "$work/$deb" "$root/tmp/"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "/tmp/$deb" >>"$work/apt.log" 2>&1 ||
  { tail -30 "$work/apt.log"; fail "apt-get install failed in the root"; }
grep -E '^(Setting up|Unpacking) pennyworks' "$work/apt.log"

say "playing the installed game"
[ "$(in_root pennyworks --version)" = "pennyworks $version" ] || fail "pennyworks --version is not $version"
in_root pennyworks --help | grep -q -- '--headless' || fail "pennyworks --help lists no options"
in_root useradd --create-home player
mkdir -p "$root/home/player/elsewhere"
cp app/linux/screenshots.txt "$root/home/player/elsewhere/screens.txt"
cp bench/floor/visit.txt "$root/home/player/elsewhere/visit.txt"
in_root chown -R player:player /home/player
play() {
  chroot --userspec=player:player "$root" env -i HOME=/home/player PATH=/usr/bin:/bin:/usr/games LC_ALL=C.UTF-8 \
    sh -c "cd /home/player/elsewhere && pennyworks --headless --script $1 --shots shots --trace $1.trace" \
    >"$work/$1.log" 2>&1 || { cat "$work/$1.log"; fail "the installed game did not play $1"; }
  if grep -E ' console (missing|fonts are missing|cannot open font|layout |settings.json)' "$root/home/player/elsewhere/$1.trace"; then
    fail "the installed game lacks something"
  fi
}
# The screens first, on the new save record the build's screenshots were taken on.
play screens.txt
play visit.txt
[ -f "$root/home/player/.local/share/Pennyworks/Pennyworks/userShopData.json" ] || fail "no save record in the player's folder"
# The system's fonts are the same files as the build's copies: the same pictures.
for shot in "$work/screenshots/$version"/*.png; do
  cmp -s "$shot" "$root/home/player/elsewhere/shots/$(basename "$shot")" ||
    fail "the installed game's $(basename "$shot") differs from the build's"
done
echo "the installed game played visit.txt and screens.txt as player from /home/player/elsewhere"

# A font package taken away by force: the game names the missing file and still starts.
in_root dpkg --remove --force-depends fonts-leckerli-one >>"$work/apt.log" 2>&1
said=$(in_root pennyworks --headless --documents /tmp/nofont 2>&1 || true)
grep -q "missing font file: /usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf" <<<"$said" ||
  fail "without its font the game did not say which is missing: $said"

in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq pennyworks >>"$work/apt.log" 2>&1
[ ! -e "$root/usr/games/pennyworks" ] && [ ! -e "$root/etc/pennyworks" ] || fail "purging left the game behind"
cleanup
trap - EXIT
rm -rf "$root"
say "the package builds, is clean, installs, plays and goes"
