#!/usr/bin/env bash
# Builds the game for a web browser into build-web/site/ (a folder any static web host can
# serve) and build-web/pakuso-web.zip.
#   tools/web/build.sh [--no-simd]
# Needs Debian's emscripten (tools/setup.sh --web). The demo data comes from the native build in
# build/ (or one made here); SDL2 and the other libraries are built once for WebAssembly by
# tools/web/build_libs.sh into a cache outside the repository.
set -euo pipefail
cd "$(dirname "$0")/../.."
simd=ON
out=build-web
if [ "${1:-}" = "--no-simd" ]; then
  simd=OFF
  out=build-web-nosimd
elif [ -n "${1:-}" ]; then
  echo "usage: tools/web/build.sh [--no-simd]" >&2
  exit 2
fi
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The demo data: the native build's when there is one, else a native build of its own.
data="$PWD/build/dat"
if [ ! -d "$data/img" ]; then
  echo "web: making the demo data (native build in $out/native)" >&2
  tools/build.sh "$out/native" -DCMAKE_BUILD_TYPE=Release -DPAKUSO_TESTS=OFF
  data="$PWD/$out/native/dat"
fi
libs="$(tools/web/build_libs.sh | tail -1)"
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DPAKUSO_TESTS=OFF \
  -DPAKUSO_WEB_LIBS="$libs" -DPAKUSO_WEB_DATA="$data" -DPAKUSO_WEB_SIMD=$simd \
  ${PAKUSO_WERROR:+-DPAKUSO_WERROR=$PAKUSO_WERROR} >/dev/null
cmake --build "$out" -j "$(nproc)"

# The licences of what the page carries: the game's, the font's, and those of the libraries
# compiled into pakuso.wasm.
site="$out/site"
rm -rf "$site/licences" && mkdir -p "$site/licences"
cp LICENSE "$site/licences/pakuso.txt" 2>/dev/null || true
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$site/licences/ipafont-gothic.txt"
# Every source package tools/web/build_libs.sh compiles has its licence here (the web test checks
# the list against the script's).
. tools/lib/licences.sh
copy_licences "$site/licences" "$(dirname "$libs")/../src" libsdl2:LICENSE.txt \
  libsdl2-image:LICENSE.txt libsdl2-mixer:LICENSE.txt libsdl2-ttf:LICENSE.txt freetype:LICENSE.TXT \
  freetype:docs/FTL.TXT harfbuzz:COPYING highway:LICENSE zlib:LICENSE libpng1.6:LICENSE \
  libjpeg-turbo:LICENSE.md libjpeg-turbo:README.ijg libsndfile:COPYING
# The game's icon as the page's.
icon="$(dirname "$data")/icons/64x64/apps/pakuso.png"
[ -f "$icon" ] || { mkdir -p "$out/icons" && "$(dirname "$data")/pakuso-mkdat" --icons "$out/icons" &&
  icon="$out/icons/64x64/apps/pakuso.png"; }
cp "$icon" "$site/favicon.png"
(cd "$site" && rm -f ../pakuso-web.zip && python3 -m zipfile -c ../pakuso-web.zip .)
echo "web: $site (and $out/pakuso-web.zip)" >&2
