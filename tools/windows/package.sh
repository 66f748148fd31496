#!/usr/bin/env bash
# Packs a Windows build: BUILD/pakuso-windows.zip (unzip anywhere and run) and BUILD/pakuso-setup.exe
# (an installer for the current user alone, no administrator rights, made with NSIS).
#   tools/windows/package.sh BUILD DATA LIBS
# BUILD the Windows build folder, DATA the demo data folder (a Linux build's dat), LIBS the folder
# tools/windows/build_libs.sh printed.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$1" data="$2" libs="$3"
version="$(sed -n 's/^project(pakuso VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
stage="$build/package/pakuso"
rm -rf "$build/package" && mkdir -p "$stage"

cp "$build/pakuso.exe" "$build/pakuso-headless.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage"/*.exe
mkdir -p "$stage/fonts" && cp "$build/fonts/ipag.ttf" "$build/fonts/ipagp.ttf" \
  "$build/fonts/pakuso-noto-kr-subset.otf" "$build/fonts/pakuso-noto-sc-subset.otf" "$stage/fonts/"
cp -r "$data" "$stage/dat" && rm -f "$stage/dat/.generated"
# Texts as Windows' Notepad shows them best: CR LF.
sed 's/$/\r/' tools/windows/README.txt > "$stage/README.txt"

# The licences: the game's, the font's, those of the libraries compiled in and of MinGW-w64's
# runtime (GCC's, with its runtime exception, and winpthreads').
. tools/lib/licences.sh
licences="$stage/licences"
mkdir -p "$licences"
sed 's/$/\r/' LICENSE > "$licences/pakuso.txt"
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$licences/ipafont-gothic.txt"
cp /usr/share/doc/fonts-noto-cjk/copyright "$licences/noto-cjk.txt"
copy_library_licences "$licences" "$libs/../../src"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/gcc-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$licences/mingw-w64-copyright.txt"

# The zip, its files under one folder "pakuso".
rm -f "$build/pakuso-windows.zip"
(cd "$build/package" && python3 -m zipfile -c ../pakuso-windows.zip pakuso)

# The installer takes the same files; its uninstaller removes those files and no others (the
# player may have chosen a folder that holds more), with the frame log the game wrote there.
files="$build/package/files.nsh"
: > "$files"
(cd "$stage" && find . -type d | sort) | while read -r d; do
  [ "$d" = "." ] || echo "RMDir \"\$INSTDIR\\${d#./}\"" | tr '/' '\\'
done | sort -r > "$build/package/folders.nsh"
(cd "$stage" && find . -type f | sort) | while read -r f; do
  echo "Delete \"\$INSTDIR\\${f#./}\"" | tr '/' '\\'
done > "$files"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$(realpath "$stage")" \
  -DFILES="$(realpath "$files")" -DFOLDERS="$(realpath "$build/package/folders.nsh")" \
  -DICON="$(realpath "$build/pakuso.ico")" -DOUT="$(realpath "$build")/pakuso-setup.exe" \
  tools/windows/pakuso.nsi
echo "windows: $build/pakuso-windows.zip ($(du -h "$build/pakuso-windows.zip" | cut -f1)), $build/pakuso-setup.exe ($(du -h "$build/pakuso-setup.exe" | cut -f1))" >&2
