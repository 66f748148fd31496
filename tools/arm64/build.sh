#!/usr/bin/env bash
# Builds the game for 64-bit ARM Linux with Debian's cross compiler into build-arm64/ (against
# Debian's arm64 libraries: tools/setup.sh --arm64), with its unit tests; the demo data and the
# icons come from the Linux build in build/ (or one made here). Its tests run under qemu-aarch64:
#   tools/arm64/build.sh && (cd build-arm64 && ctest)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build-arm64
. tools/lib/host_build.sh
use_host_build "$out" arm64 tests
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/arm64/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DPAKUSO_HOST_BUILD="$host" -DPAKUSO_DEMO_DATA=OFF \
  -DPAKUSO_TEST_DATA_DIR="$host/dat" ${PAKUSO_WERROR:+-DPAKUSO_WERROR=$PAKUSO_WERROR} >/dev/null
cmake --build "$out" -j "$(nproc)"
