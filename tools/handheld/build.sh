#!/usr/bin/env bash
# Builds the game for the handhelds (64-bit ARM Linux firmwares, glibc 2.30 and later) into
# build-handheld/, against the libraries tools/handheld/build_libs.sh builds; the demo data and
# the icons come from the Linux build in build/ (or one made here). Its tests run under
# qemu-aarch64; tools/handheld/package.sh packs it for the handhelds' port manager:
#   tools/handheld/build.sh && (cd build-handheld && ctest)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build-handheld
libs="$(tools/handheld/build_libs.sh | tail -1)"
. tools/lib/host_build.sh
use_host_build "$out" handheld
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/handheld/aarch64-handheld.cmake" \
  -DPAKUSO_HANDHELD_LIBS="$libs" -DCMAKE_BUILD_TYPE=Release -DPAKUSO_HOST_BUILD="$host" \
  -DPAKUSO_DEMO_DATA=OFF -DPAKUSO_TEST_DATA_DIR="$host/dat" \
  ${PAKUSO_WERROR:+-DPAKUSO_WERROR=$PAKUSO_WERROR} >/dev/null
cmake --build "$out" -j "$(nproc)" --target pakuso pakuso-headless pakuso-noto-subsets
