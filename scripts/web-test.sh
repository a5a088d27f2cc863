#!/usr/bin/env bash
# On a fresh Debian 12 machine: installs, builds the browser version (and the
# desktop game it is compared with) and runs the browser tests in headless
# Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
web/build.sh pennyworks
s=$SECONDS
# playwright-core only, as locked; it drives Debian's chromium, no browser download
lock=$(md5sum < web/tests/package-lock.json)
if [ "$(cat web/tests/node_modules/.lock-md5 2>/dev/null)" != "$lock" ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix web/tests --no-audit --no-fund --silent
  echo "$lock" > web/tests/node_modules/.lock-md5
fi
cd web/tests
node --test browser.test.mjs
echo "web: browser tests took $((SECONDS - s)) s" >&2
