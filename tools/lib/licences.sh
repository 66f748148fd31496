# The licences of the libraries a build carries, from the Debian source packages it compiled:
# sourced by tools/web/build.sh and tools/windows/package.sh.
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
