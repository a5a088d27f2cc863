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
for size in $sizes; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no icon $icon"
done
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null

# From another folder, with no resource folder named: the game finds its own.
mkdir "$prefix/elsewhere"
cd "$prefix/elsewhere"
"$prefix/usr/bin/pennyworks" --headless --script "$src/tests/scripts/startup.txt" \
  --documents "$prefix/docs" --trace trace.txt 2>/dev/null
grep -q " scene scene_menu" trace.txt || fail "the menu did not show"
if grep -E " console (missing|fonts are missing|layout )" trace.txt; then fail "something is missing"; fi
[ -f "$prefix/docs/userShopData.json" ] || fail "no save record written"
echo "installed tree: plays from $PWD"
