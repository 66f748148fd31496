#!/usr/bin/env bash
# Builds what the handheld build links, for 64-bit ARM Linux (the handhelds' firmwares, whose C
# library may be as old as glibc 2.30): a system root of Debian 11's C library (glibc 2.31, the
# oldest Debian's archive still serves; the program is checked to ask for nothing past 2.30 of
# it) and, from Debian's own source packages compiled against it with Debian's cross compiler,
# SDL2 with its KMSDRM video driver (a shared library the package carries) and, static, SDL2_image
# with libpng, libjpeg-turbo and zlib, SDL2_mixer, SDL2_ttf with FreeType and HarfBuzz, Ogg and
# Vorbis, libsndfile, libzip and Highway; once, into a cache folder outside the repository.
#   tools/handheld/build_libs.sh     prints the folder holding sysroot/, include/ and lib/ (the last line)
# The cache: $PAKUSO_HANDHELD_CACHE, else $XDG_CACHE_HOME/pakuso-handheld, else
# ~/.cache/pakuso-handheld; inside it one folder per set of versions and the recipe's number.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${PAKUSO_HANDHELD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pakuso-handheld}"
jobs="${PAKUSO_HANDHELD_JOBS:-$(nproc)}"
mkdir -p "$cache"
log() { echo "handheld libs: $*" >&2; }
triplet=aarch64-linux-gnu
if ! command -v $triplet-g++ >/dev/null; then
  echo "handheld libs: no $triplet-g++ (tools/setup.sh --arm64 installs it)" >&2
  exit 1
fi

. "$here/../lib/debian_sources.sh"

sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype harfbuzz highway zlib libpng1.6
  libjpeg-turbo libogg libvorbis libsndfile libzip)
# The system root's suite: its C library is the oldest the program may need.
root_suite=bullseye
choose_prefix "recipe-5-$triplet-$($triplet-gcc -dumpfullversion)-$root_suite" "${sources[@]}"

# The system root: Debian 11's C library for arm64 and the headers of the libraries SDL2 opens
# when it starts (the firmware's own: the screen through libdrm and GBM, the sound through ALSA
# or PulseAudio, the pads through udev), unpacked from the binary packages through a private apt
# configuration of their own (the machine's apt settings stay as they are): the suite's last
# point release, whose files the archive keeps.
sysroot="$prefix/sysroot"
make_sysroot() {
  if [ -f "$sysroot/.done" ]; then
    return
  fi
  local bin="$cache/apt-$root_suite-arm64" deb
  mkdir -p "$bin/sources.list.d" "$bin/lists/partial" "$bin/archives/partial" "$bin/debs"
  cat > "$bin/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: http://deb.debian.org/debian
Suites: $root_suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  local opts=(
    -o "Dir::Etc::SourceList=/dev/null"
    -o "Dir::Etc::SourceParts=$bin/sources.list.d"
    -o "Dir::State::Lists=$bin/lists"
    -o "Dir::State::Status=/dev/null"
    -o "Dir::Cache=$bin"
    -o "Dir::Cache::archives=$bin/archives"
    -o "APT::Architecture=arm64"
    -o "APT::Architectures::=arm64"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=$(id -un)"
  )
  log "reading Debian $root_suite's package lists (arm64)"
  apt-get "${opts[@]}" update -q >&2
  rm -f "$bin/debs"/*.deb
  (cd "$bin/debs" && apt-get "${opts[@]}" download -q libc6 libc6-dev linux-libc-dev libgcc-s1 \
    libdrm-dev libdrm2 libgbm-dev libgbm1 libasound2-dev libasound2 libudev-dev libudev1 \
    libpulse-dev libpulse0 libegl-dev libegl1 >&2)
  rm -rf "$sysroot" && mkdir -p "$sysroot"
  for deb in "$bin/debs"/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  # Links that name a file by its absolute path (libpthread.so -> /lib/.../libpthread.so.0) would
  # reach the build machine's own: they are made to point inside the system root.
  local link target
  find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target="$(readlink "$link")"
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
  done
  ls "$bin/debs" > "$sysroot/packages.txt"
  touch "$sysroot/.done"
}
make_sysroot

export PKG_CONFIG_SYSROOT_DIR="$sysroot"
export PKG_CONFIG_LIBDIR="$sysroot/usr/lib/$triplet/pkgconfig:$sysroot/usr/share/pkgconfig:$prefix/lib/pkgconfig"
flags="-O2"
configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$here/aarch64-handheld.cmake" -DPAKUSO_HANDHELD_LIBS="$prefix"
  -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG)

# SDL2 as the firmwares' own is built: the screen through KMSDRM with OpenGL ES, the sound through
# ALSA or PulseAudio, the pads through udev and HIDAPI, each system library opened when SDL starts
# (so that the firmware's own are used). No X11 or Wayland: Debian 11's Wayland is older than the
# protocol code Debian 12's scanner writes (a firmware that runs a compositor has an SDL2 of its own,
# which the game takes where libs.aarch64 is removed). Shared, beside the program: a player
# may put the firmware's own in its place.
cmake_build "$(src libsdl2)" sdl2 \
  -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_RPATH=OFF \
  -DSDL_KMSDRM=ON -DSDL_KMSDRM_SHARED=ON -DSDL_OPENGLES=ON -DSDL_OPENGL=OFF -DSDL_VULKAN=OFF \
  -DSDL_X11=OFF -DSDL_WAYLAND=OFF -DSDL_RPI=OFF -DSDL_DIRECTFB=OFF \
  -DSDL_ALSA=ON -DSDL_ALSA_SHARED=ON -DSDL_PULSEAUDIO=ON -DSDL_PULSEAUDIO_SHARED=ON \
  -DSDL_PIPEWIRE=OFF -DSDL_JACK=OFF -DSDL_SNDIO=OFF -DSDL_DBUS=OFF -DSDL_IBUS=OFF \
  -DSDL_LIBSAMPLERATE=OFF -DSDL_HIDAPI=ON -DSDL_LIBUDEV=ON
build_zlib $triplet-gcc "$triplet-gcc-ar"
build_freetype
build_libpng
cmake_build "$(src libjpeg-turbo)" libjpeg \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=0
build_sdl2_image
build_ogg_and_vorbis
build_sdl2_mixer
build_libsndfile
build_libzip
build_harfbuzz_and_sdl2_ttf
build_highway

touch "$prefix/.done"
log "done"
echo "$prefix"
