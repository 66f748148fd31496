#!/usr/bin/env python3
"""The characters the page can show, for a subset of its font: every character of the data's
text files (the story scripts in Shift_JIS (CP932), the other text files as UTF-8 where they are),
every character of the program's own texts (the strings of its sources), the ranges a text the
game formats may hold (ASCII, Latin-1, punctuation, the kana, the full-width forms, a pad's
buttons' shapes), and the
characters FreeType's auto-hinter measures a font by (its blue zones and standard characters, in
the autofit folder of the FreeType compiled into the page): without them the hinter would measure
the subset otherwise, and the texts' pixels would differ from the desktop's.

    font_text.py OUTPUT DATA_FOLDER SOURCE_FOLDER [AUTOFIT_FOLDER...]

OUTPUT holds the characters as UTF-8 text, one file for hb-subset --text-file.
"""
import os
import sys

RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x205E), (0x2190, 0x2193), (0x3000, 0x30FF),
          (0xFF01, 0xFF9F),
          # the shapes a PlayStation pad's buttons are named by (with Latin-1's ×): □ △ ○
          (0x25A1, 0x25A1), (0x25B3, 0x25B3), (0x25CB, 0x25CB)]


def text_of(path):
    with open(path, "rb") as f:
        raw = f.read()
    for codec in ("utf-8", "cp932"):
        try:
            return raw.decode(codec)
        except UnicodeDecodeError:
            continue
    return raw.decode("cp932", errors="ignore")


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    output, data, sources = sys.argv[1:4]
    chars = set()
    for autofit in sys.argv[4:]:
        for name in ("afblue.dat", "afscript.h"):
            path = os.path.join(autofit, name)
            if not os.path.exists(path):
                raise SystemExit("font_text.py: no %s (FreeType's auto-hinter's characters)" % path)
            with open(path, encoding="utf-8") as f:
                chars.update(c for c in f.read() if c >= "\x80")
    for low, high in RANGES:
        chars.update(chr(c) for c in range(low, high + 1))
    for top, extensions in ((data, (".csv", ".txt", ".po", ".ini")), (sources, (".cpp", ".h"))):
        for folder, _, names in os.walk(top):
            for name in sorted(names):
                if name.lower().endswith(extensions):
                    chars.update(c for c in text_of(os.path.join(folder, name)) if c >= " ")
    with open(output, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))


if __name__ == "__main__":
    main()
