#!/usr/bin/env bash
# Builds the Debian packages (pakuso, pakuso-data, pakuso-tools and their debug symbols) from the
# project's files with dpkg-buildpackage, then checks them with lintian when it is installed:
#   tools/package.sh [DIR]      (default: build/package; the .deb files land in DIR)
# Needs the build dependencies of debian/control (tools/setup.sh --package installs them).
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
(cd "$tree" && dpkg-buildpackage -b -us -uc -j"$(nproc)")
ls "$out"/*.deb

if command -v lintian >/dev/null 2>&1; then
  echo "== lintian =="
  lintian --pedantic --display-info --fail-on error,warning "$out"/pakuso_"$version"_*.changes
  echo "lintian: no error, no warning"
else
  echo "lintian is not installed: the packages were not checked"
fi
