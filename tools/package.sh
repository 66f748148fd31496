#!/usr/bin/env bash
# Builds the Debian source package and the binary packages (pakuso, pakuso-data, pakuso-tools and
# their debug symbols) from the project's files with dpkg-buildpackage, the unit tests run on the
# way (DEB_BUILD_OPTIONS=nocheck leaves them out), then checks them all with lintian when it is
# installed:
#   tools/package.sh [DIR]      (default: build/package; the packages land in DIR)
#   tools/package.sh --arm64 [DIR]
#                               the binary packages for arm64 (Raspberry Pi OS, Debian on arm64),
#                               cross-built (default: build/package-arm64): its programs run
#                               under qemu-aarch64 on the way (the demo data's generator), its
#                               tests do not
# Needs the build dependencies of debian/control (tools/setup.sh --tests installs them; for arm64,
# tools/setup.sh --arm64 too).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=""
if [ "${1:-}" = "--arm64" ]; then
  arch=arm64
  shift
fi
out=$(realpath -m "${1:-$root/build/package${arch:+-$arch}}")
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
tree="$out/pakuso-$version"

rm -rf "$out"
mkdir -p "$tree"
# The files git keeps (and new ones it does not ignore), as they are in the working tree: no
# build folders, nothing of an earlier package build.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$tree"

echo "== dpkg-buildpackage${arch:+ for $arch} in $tree =="
if [ -n "$arch" ]; then
  # Cross-built: the architecture's binary packages only (pakuso-data, the same for every
  # architecture, is the one built here natively: its pictures and music, made on arm64, would
  # differ in a few bytes from x86-64's, and a recording names its data by their digest), the
  # build dependencies as the arm64 build's set-up installs them (multiarch), no tests (they run
  # under qemu in build-arm64/).
  (cd "$tree" && DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" \
    dpkg-buildpackage -a"$arch" -Pcross,nocheck -d -B -us -uc -j"$(nproc)")
  ls "$out"/*.deb
else
  (cd "$tree" && dpkg-buildpackage -us -uc -j"$(nproc)")
  ls "$out"/*.deb "$out"/*.dsc
fi

if command -v lintian >/dev/null 2>&1; then
  echo "== lintian =="
  lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
    "$out"/pakuso_"$version"_*.changes \
    $([ -n "$arch" ] || echo "$out/pakuso_$version.dsc")
  echo "lintian: no tag at all, pedantic ones included (but those overridden, with reasons)"
else
  echo "lintian is not installed: the packages were not checked"
fi
