# The licences of the libraries a build carries, from the Debian source packages it compiled:
# sourced by tools/web/build.sh and tools/windows/package.sh.
#   copy_licences DEST SRC PACKAGE:FILE...
# copies each package's FILE (as DEST/PACKAGE-file) and its Debian copyright file, which names
# every licence in the package (as DEST/PACKAGE-copyright), from SRC/PACKAGE-VERSION.
copy_licences() {
  local dest="$1" src="$2" pair pkg file dir
  shift 2
  mkdir -p "$dest"
  for pair in "$@"; do
    pkg="${pair%%:*}" file="${pair#*:}"
    for dir in "$src/$pkg"-[0-9]*; do
      [ -f "$dir/$file" ] && cp "$dir/$file" "$dest/$pkg-$(basename "$file" | tr 'A-Z' 'a-z')"
      [ -f "$dir/debian/copyright" ] && cp "$dir/debian/copyright" "$dest/$pkg-copyright"
    done
  done
  return 0
}
