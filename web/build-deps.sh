#!/usr/bin/env bash
# Builds the game's libraries (SDL2, libwebp, SDL2_image, SDL2_mixer, SDL2_ttf,
# freetype, Box2D, zlib; nlohmann/json's headers) for WebAssembly from the Debian
# sources that web/setup.sh unpacked, with emscripten's CMake toolchain, into
# a prefix named after everything that goes into it, under $PENNY_WEB_CACHE
# (default build-web/). A prefix that is already there is used as it is.
# Prints the prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SRC=$ROOT/build-web/src
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs   # Debian's emscripten finds acorn there
key=$( { emcc --version | head -1; ls "$SRC"; cat web/build-deps.sh web/sdl2-checks-*.cmake; } | md5sum | cut -c1-12)
CACHE=${PENNY_WEB_CACHE:-$ROOT/build-web}
mkdir -p "$CACHE"
CACHE=$(cd "$CACHE" && pwd)
PREFIX=$CACHE/prefix-$key
if [ -e "$PREFIX/.complete" ]; then echo "$PREFIX"; exit 0; fi
BUILD=$ROOT/build-web/deps
rm -rf "$PREFIX" "$BUILD"
mkdir -p "$PREFIX" "$BUILD"

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

step() {  # step NAME SRCDIR cmake-args...
  local name=$1 dir=$2 t0=$SECONDS; shift 2
  emcmake cmake -S "$SRC/$dir" -B "$BUILD/$name" "${common[@]}" "$@" > "$BUILD/$name.configure.log" 2>&1 \
    || { tail -30 "$BUILD/$name.configure.log" >&2; exit 1; }
  cmake --build "$BUILD/$name" -j "$JOBS" > "$BUILD/$name.build.log" 2>&1 \
    || { grep -E 'error|Error' "$BUILD/$name.build.log" | head -30 >&2; exit 1; }
  cmake --install "$BUILD/$name" > "$BUILD/$name.install.log" 2>&1
  echo "web deps: $name $((SECONDS - t0)) s" >&2
}

# SDL2's configure runs ~320 checks one emcc link at a time (minutes on two
# cores); their results for this emscripten and SDL are recorded here.
step sdl2 libsdl2-2.26.5+dfsg -C "$ROOT/web/sdl2-checks-emscripten-3.1.6-sdl-2.26.5.cmake" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# The page's pictures are lossless WebP (half the bytes of the PNGs): the
# decoder alone, no threads (the browser build has none).
step webp libwebp-1.2.4 -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
  -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
  -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_USE_THREAD=OFF \
  -DWEBP_ENABLE_SIMD=OFF
# stb_image inside SDL2_image reads the PNGs (no libpng), libwebp the WebPs
step sdl2_image libsdl2-image-2.6.3+dfsg -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_WEBP_SHARED=OFF
# dr_mp3, dr_flac and stb_vorbis inside SDL2_mixer: MP3, FLAC (the page's
# loops), Ogg Vorbis (its other sounds), WAV
step sdl2_mixer libsdl2-mixer-2.6.2+dfsg -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF \
  -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
# zlib (the PNGs the game writes: shots and prize photos; freetype uses it
# too, instead of a copy of its own that would clash): its few C files
# compiled as they are (no gz file functions: nothing reads .gz), without its
# CMake (which insists on a shared library)
t0=$SECONDS
mkdir -p "$BUILD/zlib" "$PREFIX/include" "$PREFIX/lib"
zdir=$(ls -d "$SRC"/zlib-*/ | head -1)
for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -c "$zdir/$c.c" -o "$BUILD/zlib/$c.o"
done
emar rcs "$PREFIX/lib/libz.a" "$BUILD"/zlib/*.o
cp "$zdir/zlib.h" "$zdir/zconf.h" "$PREFIX/include/"
echo "web deps: zlib $((SECONDS - t0)) s" >&2
step freetype freetype-2.12.1+dfsg -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
step sdl2_ttf libsdl2-ttf-2.20.1+dfsg -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
step box2d box2d-2.4.1 -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cp -r /usr/include/nlohmann "$PREFIX/include/"
rm -rf "$BUILD"
# Older prefixes are of no more use.
for old in "$CACHE"/prefix-*; do [ "$old" = "$PREFIX" ] || rm -rf "$old"; done
touch "$PREFIX/.complete"
echo "$PREFIX"
