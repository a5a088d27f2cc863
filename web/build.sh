#!/usr/bin/env bash
# Builds the browser version from nothing on Debian 12: the packages
# (desktop and browser), the pictures and sounds (made by the desktop build
# into build/resources), the libraries for WebAssembly (kept in a prefix
# named after their versions), the game (build-web/game), then the web app
# to serve (build-web/site).
#   web/build.sh [desktop targets...]   e.g. pennyworks, for the browser tests
# PENNY_WEB_CACHE: where the library prefix and the pictures encoded for the
# page are kept (default build-web/).
set -euo pipefail
cd "$(dirname "$0")/.."
t() { local s=$SECONDS; "$@"; echo "web: $(basename "$1") took $((SECONDS - s)) s" >&2; }
export NODE_PATH=/usr/share/nodejs   # Debian's emscripten finds its node modules there
t scripts/setup.sh
t web/setup.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
t cmake --build build --target art audio resources_copy "$@" >/dev/null
prefix=$(t web/build-deps.sh)
if [ "$(sed -n 's/^PENNY_WEB_PREFIX:PATH=//p' build-web/game/CMakeCache.txt 2>/dev/null)" != "$prefix" ]; then
  rm -rf build-web/game
  emcmake cmake -S web -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPENNY_WEB_PREFIX="$prefix" -DPENNY_WEB_RESOURCES="$PWD/build/resources" \
    -DPENNY_WEB_CACHE="$(dirname "$prefix")" >/dev/null
fi
t cmake --build build-web/game
