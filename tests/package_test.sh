#!/usr/bin/env bash
# The Debian packages as a distribution would take them: built by tools/package.sh (lintian: no
# error, no warning), the changelog at the project's version, each package with its copyright
# and changelog, and the three unpacked together a game that finds its data, passes its data
# check and runs.
#   tests/package_test.sh SOURCE WORK
#   tests/package_test.sh SOURCE WORK arm64 DATA
#                    the arm64 packages, cross-built: pakuso and pakuso-tools, their programs
#                    run under qemu-aarch64 on DATA (pakuso-data is the one built natively)
# Exits 77 (skipped) when the packaging tools are not installed.
set -euo pipefail
source=$1
work=$2
cross=${3:-}
data=${4:-}
for tool in dpkg-buildpackage dh lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed: the packages are not built"
    exit 77
  fi
done
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

project=$(sed -n 's/^project(pakuso VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
changelog=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "$project" = "$changelog" ] || fail "CMakeLists.txt says $project, debian/changelog $changelog"

packages="pakuso pakuso-data pakuso-tools"
run=()
if [ "$cross" = arm64 ]; then
  "$source/tools/package.sh" --arm64 "$work/package"
  packages="pakuso pakuso-tools"
  run=(qemu-aarch64-static)
else
  "$source/tools/package.sh" "$work/package"
fi

root="$work/root"
rm -rf "$root"
for package in $packages; do
  deb=$(ls "$work/package/${package}_${project}_"*.deb)
  arch=$(dpkg-deb -f "$deb" Architecture)
  case $package in
  pakuso-data) [ "$arch" = all ] || fail "$package is $arch, not all" ;;
  *) [ "$arch" = "${cross:-$(dpkg --print-architecture)}" ] || fail "$package is $arch" ;;
  esac
  dpkg-deb -x "$deb" "$root"
  for file in copyright changelog.gz; do
    [ -f "$root/usr/share/doc/$package/$file" ] || fail "$package has no $file"
  done
done
for file in usr/games/pakuso usr/games/pakuso-headless usr/games/pakuso-mkdat \
  usr/games/pakuso-stage usr/share/man/man6/pakuso.6.gz usr/share/man/man6/pakuso-headless.6.gz \
  usr/share/man/man6/pakuso-mkdat.6.gz usr/share/man/man6/pakuso-stage.6.gz \
  usr/share/metainfo/io.github.pakuso.pakuso.metainfo.xml \
  usr/share/applications/io.github.pakuso.pakuso.desktop \
  $([ -n "$cross" ] || echo usr/share/pakuso/dat/csv/stage0.csv); do
  [ -e "$root/$file" ] || fail "no package holds /$file"
done
if [ -n "$cross" ]; then # the natively built data beside the unpacked programs
  mkdir -p "$root/usr/share/pakuso"
  cp -r "$data" "$root/usr/share/pakuso/dat"
fi
[ ! -e "$root/usr/bin" ] || fail "programs in /usr/bin: $(ls "$root/usr/bin")"

# The unpacked game finds the unpacked data beside it, from a folder with no data.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
"${run[@]}" "$root/usr/games/pakuso" --check-data >check.txt 2>&1 ||
  fail "the data check: $(tail -3 check.txt)"
"${run[@]}" "$root/usr/games/pakuso-headless" --frames 120 --trace trace.jsonl 2>errors.txt ||
  fail "the headless run: $(cat errors.txt)"
[ ! -s errors.txt ] || fail "the headless run said: $(head -3 errors.txt)"
[ "$(wc -l <trace.jsonl)" = 120 ] || fail "120 frames expected in the trace"
echo "the packages are lintian clean, complete, and play"
