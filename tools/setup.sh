#!/usr/bin/env bash
# Installs the Debian packages the build needs. Safe to run again: it asks apt only when
# something is missing, and updates the package lists once then.
#   tools/setup.sh           what the game, its data generator and the headless driver need
#   tools/setup.sh --tests   that, and what the tests, the sanitizer and fuzzing builds and the
#                            package checks need (clang, GoogleTest, debhelper, lintian, ...)
#   tools/setup.sh --web     that, and the web build's toolchain and browser (emscripten, chromium)
#   tools/setup.sh --windows that, and the Windows build's cross compiler, installer maker and the
#                            Wine its tests run under (MinGW-w64, NSIS, wine64, Xvfb, xdotool)
#   tools/setup.sh --arm64   that, and the arm64 build's cross compiler, Debian's arm64 libraries
#                            beside the machine's own (multiarch) and qemu-aarch64 for its tests
#                            (and the handhelds' build's)
set -euo pipefail

packages=(
  cmake g++ make pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev libvorbis-dev libx11-dev fonts-ipafont-gothic fonts-noto-cjk
  libcairo2-dev libsndfile1-dev libjpeg-dev libhwy-dev libzip-dev libtinyxml2-dev
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    python3 zlib1g-dev libgtest-dev nlohmann-json3-dev
    clang libclang-rt-14-dev
    desktop-file-utils file appstream man-db groff-base
    dpkg-dev debhelper lintian xvfb xdotool sox gettext tiled
  )
elif [ "${1:-}" = "--web" ]; then
  # The browser build (tools/web/build.sh) and its tests: Debian's emscripten, the source
  # packages' unpacking, Chromium, and hb-subset for the page's font.
  packages+=(emscripten dpkg-dev python3 chromium libharfbuzz-bin)
elif [ "${1:-}" = "--windows" ]; then
  # The Windows build (tools/windows/build.sh): Debian's MinGW-w64 with POSIX threads, the source
  # packages' unpacking, NSIS; its tests: 64-bit Wine, an X server and what sends it keys and
  # takes its pictures.
  packages+=(g++-mingw-w64-x86-64-posix dpkg-dev nsis wine wine64 xvfb xdotool x11-apps python3
    libharfbuzz-bin)
elif [ "${1:-}" = "--arm64" ]; then
  # The arm64 build (tools/arm64/build.sh): Debian's cross compiler and the game's libraries for
  # arm64 (jack's first version, as on the machine's side, or apt finds no way to the mixer's);
  # its tests: qemu-aarch64, GoogleTest and cairo for arm64.
  arm="libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libjack-dev libsdl2-ttf-dev libfontconfig-dev
    libvorbis-dev libx11-dev libcairo2-dev libsndfile1-dev libjpeg-dev libhwy-dev libzip-dev
    libtinyxml2-dev libgtest-dev"
  # The handhelds' build (tools/handheld/build.sh) takes its libraries from Debian's sources and
  # carries its fonts: the sources' unpacking and hb-subset.
  packages+=(crossbuild-essential-arm64 qemu-user-static dpkg-dev libharfbuzz-bin)
  for p in $arm; do packages+=("$p:arm64"); done
elif [ -n "${1:-}" ]; then
  echo "usage: tools/setup.sh [--tests|--web|--windows|--arm64]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: these packages are missing and I am not root: ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
if [ "${1:-}" = "--arm64" ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64 # Debian's arm64 packages beside the machine's own
fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
