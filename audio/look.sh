#!/usr/bin/env bash
# Spectrograms of built sounds, for looking at what you can't listen to.
#   audio/look.sh OUT [name ...]      -> /tmp/pw-look/<name>.png (+ sheet.png)
set -euo pipefail
out=${1:?usage: look.sh OUT [name ...]}; shift
dest=${PW_LOOK:-/tmp/pw-look}
mkdir -p "$dest"
mapfile -t files < <(cd "$out" && find assets/sound SFX -type f \( -name '*.mp3' -o -name '*.wav' \) | sort)
pngs=()
for f in "${files[@]}"; do
  name=$(basename "$f"); name=${name%.*}
  if [ $# -gt 0 ]; then
    keep=0; for want in "$@"; do [ "$want" = "$name" ] && keep=1; done
    [ $keep = 1 ] || continue
  fi
  sox "$out/$f" -n remix 1 spectrogram -x 480 -y 200 -z 90 -t "$name" -o "$dest/$name.png"
  pngs+=("$dest/$name.png")
done
if command -v montage >/dev/null && [ ${#pngs[@]} -gt 1 ]; then
  montage "${pngs[@]}" -tile 2x -geometry +2+2 "$dest/sheet.png"
fi
echo "${#pngs[@]} spectrogram(s) in $dest"
