#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, libsndfile,
# libzip, FreeType, HarfBuzz and Highway) for WebAssembly with Debian's emscripten, from Debian's own source
# packages, once, into a cache folder outside the repository. Later runs find them there.
#   tools/web/build_libs.sh     prints the folder holding include/ and lib/ (the last line)
# The cache: $PAKUSO_WEB_CACHE, else $XDG_CACHE_HOME/pakuso-web, else ~/.cache/pakuso-web.
# Inside it, one folder per set of versions (emscripten's and every source package's), so a
# new version builds beside the old one and nothing stale is linked.
#
# The sources come from Debian's archive through the project's own apt configuration
# (tools/lib/debian_sources.sh); emscripten's "ports" (which fetch from the internet) are not used.
set -euo pipefail

cache="${PAKUSO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pakuso-web}"
jobs="${PAKUSO_WEB_JOBS:-$(nproc)}"
mkdir -p "$cache"
log() { echo "web libs: $*" >&2; }

. "$(dirname "$0")/../lib/debian_sources.sh"

sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype harfbuzz highway zlib libpng1.6
  libjpeg-turbo libsndfile libzip)
# The recipe's own number: a change to how the libraries are built makes a new folder.
choose_prefix "recipe-7-emscripten-$(emcc --version | head -1 | grep -o '[0-9][0-9.]*' | head -1)" "${sources[@]}"

# Debian's Node.js modules (emscripten's JavaScript optimiser needs acorn) come first, whatever
# Node.js is first on the PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
flags="-O2"
configure=(emcmake cmake)
cmake_build "$(src libsdl2)" sdl2 \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
build_zlib emcc emar
# FreeType on that zlib (left to itself it compiles in a copy of its own, whose names clash).
# Its glyph rasteriser picks its way of flattening curves and dividing by the machine (SSE2 or
# not), which shows in the edges of glyphs: with SSE2 as on the desktop (emscripten maps it to
# WebAssembly's SIMD), the page's texts have the desktop's pixels. With that SIMD at hand, the
# compiler's own vectorising of FreeType's loops changes what its auto-hinter makes of some
# glyphs (the story's "れ" at 15 pixels came out a pixel apart): FreeType is not vectorised
# (the flags after the -O3 of the build type, which would turn the vectorisers back on).
cmake_build "$(src freetype)" freetype \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DCMAKE_C_FLAGS="$flags -msimd128 -msse2" \
  -DCMAKE_C_FLAGS_RELEASE="-O3 -DNDEBUG -fno-vectorize -fno-slp-vectorize"
build_libpng
# (libjpeg-turbo's SIMD is for other machines; its C code gives the same bytes as its SIMD code
# on the desktop.)
cmake_build "$(src libjpeg-turbo)" libjpeg \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=0 -DWITH_TURBOJPEG=0 \
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 # (its size probe misreads wasm32)
build_sdl2_image
build_sdl2_mixer
build_libsndfile
build_libzip -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4 # (as libjpeg's)
build_harfbuzz_and_sdl2_ttf
# WebAssembly's SIMD (Highway's WASM target) is chosen when the game is compiled with
# -msimd128; the library itself only needs its target list and the aligned allocator.
build_highway -DCMAKE_C_FLAGS="$flags -msimd128" -DCMAKE_CXX_FLAGS="$flags -msimd128"

touch "$prefix/.done"
log "done"
echo "$prefix"
