#!/usr/bin/env python3
"""Writes the CP932 (Shift_JIS) table of the web build, made from the desktop's conversion:
glibc's iconv asked about every single byte and every lead and trail byte pair.

    tools/web/cp932_table.py OUT.h

The WebAssembly C library's iconv knows plain Shift_JIS only (no CP932: no NEC and IBM
characters, and other code points for a few symbols), so the page reads the story scripts with
this table instead, and gives the same text as the desktop.
"""
import ctypes
import ctypes.util
import sys

libc = ctypes.CDLL(ctypes.util.find_library("c"))
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t)]
cd = libc.iconv_open(b"UTF-32LE", b"CP932")
if cd in (None, ctypes.c_void_p(-1).value):
    sys.exit("cp932_table: this C library's iconv has no CP932")


def convert(data):
    """The code point of data when it is exactly one character, else None."""
    libc.iconv(cd, None, None, None, None)
    inbuf = ctypes.create_string_buffer(data, len(data))
    out = ctypes.create_string_buffer(16)
    inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
    outptr = ctypes.c_char_p(ctypes.addressof(out))
    inleft = ctypes.c_size_t(len(data))
    outleft = ctypes.c_size_t(16)
    result = libc.iconv(cd, ctypes.byref(inptr), ctypes.byref(inleft), ctypes.byref(outptr),
                        ctypes.byref(outleft))
    if result == ctypes.c_size_t(-1).value or inleft.value != 0 or outleft.value != 12:
        return None
    return int.from_bytes(out.raw[:4], "little")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    single = []
    leads = []
    for b in range(256):
        cp = convert(bytes([b])) if b else 0
        if cp is None and any(convert(bytes([b, t])) is not None for t in range(256)):
            leads.append(b)
            single.append(0xFFFE)
        else:
            single.append(0xFFFF if cp is None else cp)
        assert cp is None or cp <= 0xFFFD, (b, cp)
    double = []
    for lead in leads:
        for trail in range(256):
            cp = convert(bytes([lead, trail]))
            assert cp is None or cp <= 0xFFFD, (lead, trail, cp)
            double.append(0xFFFF if cp is None else cp)
    lines = [
        "// Made by tools/web/cp932_table.py from glibc's CP932 conversion: do not edit.",
        "#pragma once",
        "#include <cstdint>",
        "// A byte's code point, 0xFFFE for a lead byte, 0xFFFF for none.",
        "constexpr uint16_t Cp932Single[256] = {",
    ]
    for i in range(0, 256, 12):
        lines.append("    " + ", ".join("0x%04X" % v for v in single[i:i + 12]) + ",")
    lines.append("};")
    slots = [leads.index(b) if b in leads else 0xFF for b in range(256)]
    lines.append("// Each lead byte's place k among the lead bytes (0xFF for other bytes); the code")
    lines.append("// point of lead place k and trail t is at k * 256 + t.")
    lines.append("constexpr uint8_t Cp932LeadPlace[256] = {")
    for i in range(0, 256, 16):
        lines.append("    " + ", ".join("0x%02X" % v for v in slots[i:i + 16]) + ",")
    lines.append("};")
    lines.append("constexpr uint16_t Cp932Double[%d] = {" % len(double))
    for i in range(0, len(double), 12):
        lines.append("    " + ", ".join("0x%04X" % v for v in double[i:i + 12]) + ",")
    lines.append("};")
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(lines) + "\n")


main()
