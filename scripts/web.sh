#!/usr/bin/env bash
# On a fresh Debian 12 machine: installs, builds the browser version and
# serves the web app on 127.0.0.1 (PORT, default 8080), compressed as a host
# should, printing the address.
set -euo pipefail
cd "$(dirname "$0")/.."
web/build.sh
PORT=${PORT:-8080}
exec node web/serve.mjs build-web/site "$PORT"
