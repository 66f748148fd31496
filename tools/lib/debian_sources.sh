# The part of the library builds that the web's, Windows' and the handhelds' share, sourced by
# tools/web/build_libs.sh, tools/windows/build_libs.sh and tools/handheld/build_libs.sh: Debian's source packages fetched through
# a private apt configuration (a sources list for Debian's archive and a lists folder in the
# cache), so the machine's apt settings stay as they are, and the CMake build of one library.
# The caller sets: cache (the cache folder), jobs, log (a function), and before cmake_build,
# prefix (where the libraries go), flags (the C and C++ flags) and configure (the command that
# runs CMake's configuring: "emcmake cmake", or cmake with a toolchain file).
#
# apt-get source needs deb-src lines, which a machine often lacks. Nothing is downloaded from
# anywhere but Debian's archive.

. "$(dirname "${BASH_SOURCE[0]}")/cache_lock.sh"
lock_cache "$cache"

apt_dir="$cache/apt"
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
cat > "$apt_dir/sources.list.d/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_opts=(
  -o "Dir::Etc::SourceList=/dev/null"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir"
  -o "Dir::Cache::archives=$apt_dir/archives"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)
# The lists are refreshed once a day at most.
stamp="$apt_dir/lists/.updated"
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
  log "reading Debian's source lists"
  apt-get "${apt_opts[@]}" update -q >&2
  touch "$stamp"
  rm -f "$cache/unavailable" # new lists: every version is worth asking for again
fi

# Every version the archive lists, newest first.
source_versions() {
  apt-cache "${apt_opts[@]}" showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -Vr | uniq
}

# Unpacks a source package into $cache/src once, the newest version that the archive really
# gives (a mirror may list a version it does not hold yet; such a version is noted and not
# asked for again until the lists are read again); prints the version.
fetch_source() {
  local s="$1" v
  for v in $(source_versions "$s"); do
    if [ -d "$cache/src/$s-${v//:/_}" ]; then
      echo "$v"
      return 0
    fi
    if grep -qxF "$s=$v" "$cache/unavailable" 2>/dev/null; then
      continue
    fi
    rm -rf "$cache/src/tmp-$s" && mkdir -p "$cache/src/tmp-$s"
    if (cd "$cache/src/tmp-$s" && apt-get "${apt_opts[@]}" source -q "$s=$v" >&2); then
      local unpacked
      unpacked="$(find "$cache/src/tmp-$s" -mindepth 1 -maxdepth 1 -type d | head -1)"
      if [ -n "$unpacked" ]; then
        mv "$unpacked" "$cache/src/$s-${v//:/_}" # (a colon in a path breaks Makefiles)
        rm -rf "$cache/src/tmp-$s"
        echo "$v"
        return 0
      fi
    fi
    echo "$s=$v" >> "$cache/unavailable"
    log "$s $v could not be fetched; trying an older version"
  done
  return 1
}


# Configures, builds and installs one library into $prefix once: a later run after a failure goes
# on from the first one missing.
cmake_build() { # source folder, build name, cmake options...
  local src="$1" name="$2"
  shift 2
  if [ -f "$prefix/.built-$name" ]; then
    return
  fi
  local build="$cache/build/${prefix##*/}/$name"
  rm -rf "$build" && mkdir -p "$build"
  log "configuring $name"
  "${configure[@]}" -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 || { tail -40 "$build.log" >&2; exit 1; }
  log "building $name"
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -40 "$build.log" >&2; exit 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -40 "$build.log" >&2; exit 1; }
  touch "$prefix/.built-$name"
}


# Fetches every source package named and chooses the prefix of the libraries built from them:
# $cache/libs/HASH, HASH of the recipe's key and every package's version (the array "version").
# Prints that folder and ends the script when it is built already.
#   choose_prefix RECIPE_KEY PACKAGE...
declare -A version
choose_prefix() {
  local key="$1" s
  shift
  mkdir -p "$cache/src"
  for s in "$@"; do
    if ! version[$s]="$(fetch_source "$s")"; then
      log "Debian's archive gives no source package $s"
      exit 1
    fi
    key="$key-$s-${version[$s]}"
  done
  key="$(echo "$key" | tr ':~+' '___')"
  prefix="$cache/libs/$(echo "$key" | sha256sum | cut -c1-16)"
  if [ -f "$prefix/.done" ]; then
    echo "$prefix"
    exit 0
  fi
  log "building into $prefix ($key)"
  mkdir -p "$prefix"
  echo "$key" > "$prefix/versions.txt"
}

# The unpacked source of a package fetched by fetch_source (versions in the array "version").
src() { echo "$cache/src/$1-${version[$1]//:/_}"; }

# zlib's CMake file wants a Windows resource that Debian's source leaves out: its few files are
# compiled directly, with the C compiler and archiver named.
build_zlib() { # cc, ar
  local cc="$1" ar="$2"
  if [ -f "$prefix/.built-zlib" ]; then
    return
  fi
  log "building zlib"
  local zbuild="$cache/build/${prefix##*/}/zlib" f
  rm -rf "$zbuild" && mkdir -p "$zbuild" "$prefix/lib" "$prefix/include"
  cp "$(src zlib)/zconf.h.in" "$zbuild/zconf.h" # as zlib's own configure makes it
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    $cc $flags -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$zbuild" -c "$(src zlib)/$f.c" -o "$zbuild/$f.o"
  done
  $ar rcs "$prefix/lib/libz.a" "$zbuild"/*.o
  cp "$(src zlib)/zlib.h" "$zbuild/zconf.h" "$prefix/include/"
  touch "$prefix/.built-zlib"
}

# The libraries both builds make alike, after zlib, FreeType and libjpeg.
# Pictures through libjpeg-turbo and libpng, as on the desktop: the stb_image that SDL2_image
# carries decodes JPEG with other rounding (up to 3 levels a channel), and the builds must draw the
# desktop's pixels.
build_libpng() {
  cmake_build "$(src libpng1.6)" libpng \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_sdl2_image() {
  cmake_build "$(src libsdl2-image)" sdl2_image \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefix/include" \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
# Sounds through SDL2_mixer's own WAV reader and its stb_vorbis: no other decoder libraries (the
# desktop's and Windows' music the kit decodes itself with libvorbisfile).
build_sdl2_mixer() {
  cmake_build "$(src libsdl2-mixer)" sdl2_mixer \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
}
# The compressed WAVs (A-law, µ-law, ADPCM) the kit decodes with libsndfile, as on the desktop:
# its own codecs only (no FLAC, Ogg, Opus or MPEG libraries).
build_libsndfile() {
  cmake_build "$(src libsndfile)" sndfile \
    -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_REGTEST=OFF \
    -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF \
    -DENABLE_PACKAGE_CONFIG=OFF -DINSTALL_PKGCONFIG_MODULE=OFF
}
# Texts are laid out by HarfBuzz, as SDL2_ttf lays them on the desktop: without it the letters of
# Latin texts stand where FreeType's own advances and kerning put them, a pixel apart here and
# there (the Japanese texts, of whole squares, were the same either way).
# Mods passed round as zip archives, read with libzip as on the desktop: Deflate through the zlib
# built here, no other compression and no encryption (an encrypted entry is refused anyway).
build_libzip() { # more cmake options...
  cmake_build "$(src libzip)" libzip "$@" \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_OSSFUZZ=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_harfbuzz_and_sdl2_ttf() {
  cmake_build "$(src harfbuzz)" harfbuzz \
    -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
  cmake_build "$(src libsdl2-ttf)" sdl2_ttf \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
}
# FreeType on the zlib built here (left to itself it compiles in a copy of its own).
build_freetype() {
  cmake_build "$(src freetype)" freetype \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
# The music is decoded by the kit with libvorbisfile, as on the desktop.
build_ogg_and_vorbis() {
  cmake_build "$(src libogg)" ogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
  cmake_build "$(src libvorbis)" vorbis -DOGG_ROOT="$prefix" -DBUILD_TESTING=OFF
}
build_highway() { # more cmake options...
  cmake_build "$(src highway)" highway \
    -DHWY_ENABLE_TESTS=OFF -DHWY_ENABLE_EXAMPLES=OFF -DHWY_ENABLE_CONTRIB=OFF \
    -DHWY_ENABLE_INSTALL=ON -DBUILD_TESTING=OFF "$@"
}
