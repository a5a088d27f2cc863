#!/usr/bin/env bash
# On a fresh Debian 12 machine: installs, builds the browser version and
# serves it on 127.0.0.1 (PORT, default 8080), printing the address.
set -euo pipefail
cd "$(dirname "$0")/.."
web/build.sh
PORT=${PORT:-8080}
echo "Pennyworks in the browser: http://127.0.0.1:$PORT/pennyworks.html  (Ctrl-C stops)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build-web/game
