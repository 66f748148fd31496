#!/usr/bin/env bash
# Builds the Debian source package and the binary packages (pakuso, pakuso-data, pakuso-tools and
# their debug symbols) from the project's files with dpkg-buildpackage, the unit tests run on the
# way (DEB_BUILD_OPTIONS=nocheck leaves them out), then checks them all with lintian when it is
# installed:
#   tools/package.sh [DIR]      (default: build/package; the packages land in DIR)
# Needs the build dependencies of debian/control (tools/setup.sh --tests installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/package}")
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
tree="$out/pakuso-$version"

rm -rf "$out"
mkdir -p "$tree"
# The files git keeps (and new ones it does not ignore), as they are in the working tree: no
# build folders, nothing of an earlier package build.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$tree"

echo "== dpkg-buildpackage in $tree =="
(cd "$tree" && dpkg-buildpackage -us -uc -j"$(nproc)")
ls "$out"/*.deb "$out"/*.dsc

if command -v lintian >/dev/null 2>&1; then
  echo "== lintian =="
  lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
    "$out"/pakuso_"$version"_*.changes \
    "$out"/pakuso_"$version".dsc
  echo "lintian: no tag at all, pedantic ones included (but those overridden, with reasons)"
else
  echo "lintian is not installed: the packages were not checked"
fi
