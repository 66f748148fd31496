#!/usr/bin/env bash
# Packs the handheld build (tools/handheld/build.sh) in the layout of the handhelds' port manager
# (PortMaster): BUILD/pakuso-handheld.zip, which unzips into a firmware's ports folder as the launch
# script Pakuso.sh and the folder pakuso/ (port.json, README.md, screenshot.png, gameinfo.xml, the
# game as pakuso.aarch64, SDL2 in libs.aarch64/, the fonts, the data and the licences).
#   tools/handheld/package.sh [BUILD]      BUILD: build-handheld unless named
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build-handheld}"
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
libs="$(cached PAKUSO_HANDHELD_LIBS)" host="$(cached PAKUSO_HOST_BUILD)"
version="$(sed -n 's/^project(pakuso VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
stage="$build/package"
port="$stage/pakuso"
rm -rf "$stage" && mkdir -p "$port/libs.aarch64" "$port/fonts"

install -m 755 tools/handheld/Pakuso.sh "$stage/Pakuso.sh"
install -m 755 "$build/pakuso" "$port/pakuso.aarch64"
cp -L "$build/libs.aarch64/libSDL2-2.0.so.0" "$port/libs.aarch64/"
aarch64-linux-gnu-strip "$port/pakuso.aarch64" "$port/libs.aarch64/libSDL2-2.0.so.0"
cp "$build/fonts/ipag.ttf" "$build/fonts/ipagp.ttf" "$build/fonts/pakuso-noto-kr-subset.otf" \
  "$build/fonts/pakuso-noto-sc-subset.otf" "$port/fonts/"
cp -r "$host/dat" "$port/dat" && rm -f "$port/dat/.generated"
cp "$host/screenshots/stage.png" "$port/screenshot.png"
cp tools/handheld/README.md "$port/README.md"

# What the port manager lists: its title, the description, the genres, that it is ready to run
# (it brings its own data), and the machines it runs on.
cat > "$port/port.json" <<JSON
{
  "version": 5,
  "name": "pakuso.zip",
  "items": ["Pakuso.sh", "pakuso/"],
  "items_opt": [],
  "attr": {
    "title": "Pakuso",
    "porter": ["The Pakuso developers"],
    "desc": "A 2D side-scrolling action game: four stages and a final boss. Walk, dash, double-jump, swing a blade or fire charged shots, throw a bomb and turn into a super form. Version $version.",
    "desc_md": null,
    "inst": "Ready to run: the game comes with its own data.",
    "inst_md": null,
    "genres": ["action", "platformer"],
    "image": null,
    "rtr": true,
    "exp": false,
    "runtime": [],
    "availability": "full",
    "free": true,
    "reqs": [],
    "arch": ["aarch64"]
  }
}
JSON
# The frontends' (EmulationStation's) own entry for the game.
cat > "$port/gameinfo.xml" <<XML
<?xml version="1.0"?>
<gameList>
  <game>
    <path>./Pakuso.sh</path>
    <name>Pakuso</name>
    <desc>A 2D side-scrolling action game: four stages and a final boss.</desc>
    <image>./pakuso/screenshot.png</image>
    <genre>Action, Platform</genre>
  </game>
</gameList>
XML

# The licences: the game's, the fonts', those of the libraries carried or linked in, and of GCC's
# runtime (the C++ library linked in, with its runtime exception).
. tools/lib/licences.sh
licences="$port/licences"
mkdir -p "$licences"
cp LICENSE "$licences/pakuso.txt"
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$licences/ipafont-gothic.txt"
cp /usr/share/doc/fonts-noto-cjk/copyright "$licences/noto-cjk.txt"
copy_library_licences "$licences" "$libs/../../src"
cp /usr/share/doc/libstdc++6-arm64-cross/copyright "$licences/gcc-runtime-copyright.txt"

rm -f "$build/pakuso-handheld.zip"
(cd "$stage" && python3 -m zipfile -c ../pakuso-handheld.zip Pakuso.sh pakuso)
echo "handheld: $build/pakuso-handheld.zip ($(du -h "$build/pakuso-handheld.zip" | cut -f1))" >&2
