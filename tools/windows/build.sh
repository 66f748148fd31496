#!/usr/bin/env bash
# Builds the game for 64-bit Windows with Debian's MinGW-w64 into build-windows/, and packs it:
# build-windows/pakuso-windows.zip (unzip anywhere and run) and build-windows/pakuso-setup.exe
# (an installer for the current user, made with NSIS).
#   tools/windows/build.sh
# Needs tools/setup.sh --windows. The demo data and the icons come from the Linux build in build/
# (or one made here); the libraries are built once for Windows by tools/windows/build_libs.sh into
# a cache outside the repository.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build-windows
. tools/lib/host_build.sh
use_host_build "$out" windows
libs="$(tools/windows/build_libs.sh | tail -1)"
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/windows/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DPAKUSO_WINDOWS_LIBS="$libs" -DPAKUSO_HOST_BUILD="$host" \
  ${PAKUSO_WERROR:+-DPAKUSO_WERROR=$PAKUSO_WERROR} >/dev/null
cmake --build "$out" -j "$(nproc)"
tools/windows/package.sh "$out" "$host/dat" "$libs"
