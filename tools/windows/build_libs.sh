#!/usr/bin/env bash
# Builds the libraries the Windows build links (SDL2, SDL2_image with libpng, libjpeg-turbo and
# zlib, SDL2_mixer, SDL2_ttf with FreeType and HarfBuzz, Ogg and Vorbis, libsndfile, libzip, Highway, and
# GoogleTest for the tests under Wine) for 64-bit Windows with Debian's MinGW-w64, from Debian's own source
# packages, once, into a cache folder outside the repository. Later runs find them there.
#   tools/windows/build_libs.sh     prints the folder holding include/ and lib/ (the last line)
# The cache: $PAKUSO_WINDOWS_CACHE, else $XDG_CACHE_HOME/pakuso-windows, else
# ~/.cache/pakuso-windows. Inside it, one folder per set of versions (the compiler's and every
# source package's) and the recipe's number, so a new version builds beside the old one and
# nothing stale is linked. Everything is static: the programs carry their libraries.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${PAKUSO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pakuso-windows}"
jobs="${PAKUSO_WINDOWS_JOBS:-$(nproc)}"
mkdir -p "$cache"
log() { echo "windows libs: $*" >&2; }
mingw=x86_64-w64-mingw32
if ! command -v $mingw-g++-posix >/dev/null; then
  echo "windows libs: no $mingw-g++-posix (tools/setup.sh --windows installs it)" >&2
  exit 1
fi

. "$here/../lib/debian_sources.sh"

sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype harfbuzz highway zlib libpng1.6
  libjpeg-turbo libogg libvorbis libsndfile libzip googletest)
# The recipe's own number: a change to how the libraries are built makes a new folder.
choose_prefix "recipe-2-mingw-$($mingw-gcc-posix -dumpfullversion)" "${sources[@]}"

# Debian's own flags for its libraries (-O2, as the desktop's libraries are built), so that
# FreeType's glyphs and the pictures' decoding come out as they do on Linux.
flags="-O2"
configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" -DPAKUSO_WINDOWS_LIBS="$prefix"
  -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG)

cmake_build "$(src libsdl2)" sdl2 \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
build_zlib "$mingw-gcc-posix" "$mingw-gcc-ar-posix"
build_freetype
build_libpng
# libjpeg-turbo's C code gives the bytes its SIMD code gives on the desktop (and needs no NASM).
cmake_build "$(src libjpeg-turbo)" libjpeg \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=0 -DWITH_TURBOJPEG=0
build_sdl2_image
build_ogg_and_vorbis
build_sdl2_mixer
build_libsndfile
build_libzip
build_harfbuzz_and_sdl2_ttf
build_highway
# GoogleTest for the unit tests run under Wine (the POSIX thread model gives it its threads).
cmake_build "$(src googletest)" googletest -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF

touch "$prefix/.done"
log "done"
echo "$prefix"
