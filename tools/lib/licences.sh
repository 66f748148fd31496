# The licences of the libraries a build carries, from the Debian source packages it compiled:
# sourced by tools/web/build.sh, tools/windows/package.sh and tools/handheld/package.sh.
#   copy_licences DEST SRC PACKAGE:FILE...
# copies each package's FILE (as DEST/PACKAGE-file.txt) and its Debian copyright file, which
# names every licence in the package (as DEST/PACKAGE-copyright.txt), from SRC/PACKAGE-VERSION.
# Every name ends in .txt, so that any system opens them as texts.
copy_licences() {
  local dest="$1" src="$2" pair pkg file dir name
  shift 2
  mkdir -p "$dest"
  for pair in "$@"; do
    pkg="${pair%%:*}" file="${pair#*:}"
    name="$(basename "$file" | tr 'A-Z' 'a-z')"
    for dir in "$src/$pkg"-[0-9]*; do
      [ -f "$dir/$file" ] && cp "$dir/$file" "$dest/$pkg-${name%.txt}.txt"
      [ -f "$dir/debian/copyright" ] && cp "$dir/debian/copyright" "$dest/$pkg-copyright.txt"
    done
  done
  return 0
}

# The libraries a Windows or handheld build carries, all built by its build_libs.sh.
#   copy_library_licences DEST SRC
copy_library_licences() {
  copy_licences "$1" "$2" libsdl2:LICENSE.txt libsdl2-image:LICENSE.txt libsdl2-mixer:LICENSE.txt \
    libsdl2-ttf:LICENSE.txt freetype:LICENSE.TXT freetype:docs/FTL.TXT harfbuzz:COPYING \
    highway:LICENSE zlib:LICENSE libpng1.6:LICENSE libjpeg-turbo:LICENSE.md \
    libjpeg-turbo:README.ijg libogg:COPYING libvorbis:COPYING libsndfile:COPYING libzip:LICENSE
}
