#!/usr/bin/env bash
# Installs the built game into a fresh prefix and plays it from elsewhere:
#   check_install.sh BUILD_DIR SOURCE_DIR APP_ID "ICON SIZES"
set -euo pipefail
build=$1 src=$2 id=$3 sizes=$4
prefix=$(mktemp -d "${TMPDIR:-/tmp}/pw_install_XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/usr" >/dev/null

fail() { echo "installed tree: $*" >&2; exit 1; }
share=$prefix/usr/share
[ -x "$prefix/usr/bin/pennyworks" ] || fail "no bin/pennyworks"
[ -f "$share/pennyworks/settings.json" ] || fail "no share/pennyworks/settings.json"
[ -d "$share/pennyworks/assets/images" ] || fail "no pictures in share/pennyworks"
[ -z "$(find "$share/pennyworks" -name '.*')" ] || fail "build caches were installed"
# Only what the desktop game uses: the browser's loops and the publishers' notes stay out.
[ ! -e "$share/pennyworks/browser" ] || fail "the browser's sounds were installed"
[ ! -e "$share/pennyworks/SETTINGS.md" ] || fail "SETTINGS.md was installed among the resources"
[ -f "$share/doc/pennyworks/SETTINGS.md" ] || fail "no SETTINGS.md in share/doc/pennyworks"
[ -f "$share/man/man6/pennyworks.6" ] || fail "no manual page"
for size in $sizes; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no icon $icon"
done
grep -q "<svg" "$share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
desktop-file-validate "$share/applications/$id.desktop"
metainfo=$share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >/dev/null
grep -q "<screenshot type=\"default\">" "$metainfo" || fail "no screenshots in the metainfo"
grep -q "<release version=\"$("$prefix/usr/bin/pennyworks" --version | cut -d' ' -f2)\"" "$metainfo" ||
  fail "the metainfo lists no release of this version"

# From another folder, with no resource folder named: the game finds its own.
plays() {
  rm -rf "$prefix/docs" trace.txt
  "$1" --headless --script "$src/tests/scripts/startup.txt" --documents "$prefix/docs" --trace trace.txt 2>/dev/null ||
    fail "$1 did not play the script"
  grep -q " scene scene_menu" trace.txt || fail "the menu did not show"
  if grep -E " console (missing|fonts are missing|layout )" trace.txt; then fail "something is missing"; fi
  [ -f "$prefix/docs/userShopData.json" ] || fail "no save record written"
  echo "installed tree: $1 plays from $PWD"
}
mkdir "$prefix/elsewhere"
cd "$prefix/elsewhere"
plays "$prefix/usr/bin/pennyworks"
# Where Debian puts games (PENNY_GAMES_DIRS): games/ finds share/games/pennyworks.
mkdir -p "$prefix/usr/games" "$share/games"
mv "$prefix/usr/bin/pennyworks" "$prefix/usr/games/"
mv "$share/pennyworks" "$share/games/"
plays "$prefix/usr/games/pennyworks"
