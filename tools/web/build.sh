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

# The demo data: the Linux build's when there is one, else a Linux build of its own.
. tools/lib/host_build.sh
use_host_build "$out" web
data="$host/dat"
libs="$(tools/web/build_libs.sh | tail -1)"
# FreeType's auto-hinter's characters, kept in the page's font (from the FreeType compiled in).
autofit="$(ls -d "$(dirname "$libs")/../src"/freetype-[0-9]*/src/autofit | tr '\n' ';')"
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DPAKUSO_TESTS=OFF \
  -DPAKUSO_WEB_LIBS="$libs" -DPAKUSO_WEB_DATA="$data" -DPAKUSO_WEB_SIMD=$simd \
  -DPAKUSO_WEB_AUTOFIT="${autofit%;}" \
  ${PAKUSO_WERROR:+-DPAKUSO_WERROR=$PAKUSO_WERROR} >/dev/null
cmake --build "$out" -j "$(nproc)"

# The licences of what the page carries: the game's, the font's, and those of the libraries
# compiled into pakuso.wasm.
site="$out/site"
rm -rf "$site/licences" && mkdir -p "$site/licences"
cp LICENSE "$site/licences/pakuso.txt" 2>/dev/null || true
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$site/licences/ipafont-gothic.txt"
cp /usr/share/doc/fonts-noto-cjk/copyright "$site/licences/noto-cjk.txt"
# The page's font is a part of IPA Gothic, a Derived Program in the words of the font's licence:
# what it is, and how to put the original in its place, as the licence asks.
cat > "$site/licences/pakuso-gothic-subset.txt" <<'NOTE'
fonts/pakuso-gothic-subset.ttf, packed in pakuso.data, holds the glyphs of IPA Gothic (ipag.ttf,
version 003.03, Debian's fonts-ipafont-gothic) for the characters this page can show, made with
HarfBuzz's hb-subset without the font's names, and is licensed under the IPA Font License
Agreement v1.0 (ipafont-gothic.txt). To use the original font instead, pack ipag.ttf (from
https://moji.or.jp/ipafont/ or Debian's fonts-ipafont-gothic) at /fonts/pakuso-gothic-subset.ttf in
pakuso.data: in src/front/web/web.cmake, give the packer PAKUSO_WEB_FONT in place of the subset.
fonts/pakuso-pgothic-subset.ttf is the same part of its proportional face, IPA PGothic (ipagp.ttf),
which the translations into languages of the Latin script are drawn in, under the same licence.
fonts/pakuso-noto-kr-subset.otf and fonts/pakuso-noto-sc-subset.otf hold the glyphs of Noto Sans
CJK KR and SC (Debian's fonts-noto-cjk) for the characters of the Korean and Chinese translations
(and, in the SC face, of every language's name), made with hb-subset, under the SIL Open Font
License 1.1 (noto-cjk.txt).
NOTE
# Every source package tools/web/build_libs.sh compiles has its licence here (the web test checks
# the list against the script's).
. tools/lib/licences.sh
copy_licences "$site/licences" "$(dirname "$libs")/../src" libsdl2:LICENSE.txt \
  libsdl2-image:LICENSE.txt libsdl2-mixer:LICENSE.txt libsdl2-ttf:LICENSE.txt freetype:LICENSE.TXT \
  freetype:docs/FTL.TXT harfbuzz:COPYING highway:LICENSE zlib:LICENSE libpng1.6:LICENSE \
  libjpeg-turbo:LICENSE.md libjpeg-turbo:README.ijg libsndfile:COPYING libzip:LICENSE
# The game's icon as the page's.
icon="$(dirname "$data")/icons/64x64/apps/pakuso.png"
[ -f "$icon" ] || { mkdir -p "$out/icons" && "$(dirname "$data")/pakuso-mkdat" --icons "$out/icons" &&
  icon="$out/icons/64x64/apps/pakuso.png"; }
cp "$icon" "$site/favicon.png"
# The icons a phone shows for the installed page.
mkdir -p "$site/icons"
for size in 192 512; do
  cp "$(dirname "$icon")/../../${size}x${size}/apps/pakuso.png" "$site/icons/pakuso-$size.png"
done
# The page's own words in every language of its data.
"$(dirname "$data")/pakuso-mkdat" --page-texts "$data" "$site/page-texts.js"
# The program compressed for the download (a plain static host does not compress it): the page
# takes pakuso.wasm.gz and unpacks it as it comes, where the browser can (pakuso.wasm otherwise).
gzip -9 -n -c "$site/pakuso.wasm" >"$site/pakuso.wasm.gz"
# The copy kept on the device (a second visit plays without a network) and the install manifest.
python3 tools/web/offline.py "$site" src/front/web/service-worker.js
(cd "$site" && rm -f ../pakuso-web.zip && python3 -m zipfile -c ../pakuso-web.zip .)
echo "web: $site (and $out/pakuso-web.zip)" >&2
