#!/usr/bin/env bash
# Installs what building, running and testing Pennyworks needs on Debian 12.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
  libx11-dev libdeflate-dev libbox2d-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev
  librsvg2-bin sox libsox-fmt-mp3 lame espeak-ng flite
  vorbis-tools
  pocketsphinx pocketsphinx-en-us festival festvox-us-slt-hts festvox-kallpc16k htsengine
  fonts-liberation2 fonts-leckerli-one imagemagick
  desktop-file-utils appstream man-db xvfb evilwm
  clang libclang-rt-14-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
