#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need. Safe to run again: it
# asks apt only when something is missing, and updates the package lists once then.
set -euo pipefail

packages=(
  cmake g++ make pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev fonts-ipafont-gothic
  libcairo2-dev libsndfile1-dev libjpeg-dev libhwy-dev zlib1g-dev
  libgtest-dev nlohmann-json3-dev
  clang libclang-rt-14-dev
  desktop-file-utils dpkg-dev file
)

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
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
