// Shift_JIS (CP932) into UTF-8 by a table made from the desktop's iconv at build time
// (tools/web/cp932_table.py): what the web build reads its story scripts with, its C library's
// iconv having no CP932. Same results as the iconv reading, byte for byte, "?" for each byte
// that is not Shift_JIS included (a test compares the two over every byte pair).
#include "story/shift_jis.h"

#include <cp932_table.h> // made at build time (tools/web/cp932_table.py)

#include <cstring>

namespace {

// The code point at s (length of the rest n), and how many bytes it takes; 0 when none.
int Decode(const unsigned char* s, size_t n, unsigned* cp) {
    unsigned single = Cp932Single[s[0]];
    if (single != 0xFFFE) {
        *cp = single;
        return single == 0xFFFF ? 0 : 1;
    }
    if (n < 2)
        return 0;
    unsigned pair = Cp932Double[Cp932LeadPlace[s[0]] * 256 + s[1]];
    *cp = pair;
    return pair == 0xFFFF ? 0 : 2;
}

int Utf8(unsigned cp, char* out) {
    if (cp < 0x80) {
        out[0] = (char)cp;
        return 1;
    }
    if (cp < 0x800) {
        out[0] = (char)(0xC0 | cp >> 6);
        out[1] = (char)(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = (char)(0xE0 | cp >> 12);
    out[1] = (char)(0x80 | (cp >> 6 & 0x3F));
    out[2] = (char)(0x80 | (cp & 0x3F));
    return 3;
}

} // namespace

void TableShiftJisToUtf8(const char* sjis, char* out, int outSize) {
    out[0] = 0;
    if (outSize < 4)
        return;
    const unsigned char* in = (const unsigned char*)sjis;
    size_t inLeft = strlen(sjis);
    char* o = out;
    size_t outLeft = (size_t)outSize - 1;
    while (inLeft > 0) {
        unsigned cp;
        int taken = Decode(in, inLeft, &cp);
        if (taken > 0) {
            char bytes[3];
            int n = Utf8(cp, bytes);
            if ((size_t)n > outLeft)
                break; // as iconv: the output is full
            memcpy(o, bytes, (size_t)n);
            o += n;
            outLeft -= (size_t)n;
            in += taken;
            inLeft -= (size_t)taken;
            continue;
        }
        if (outLeft < 4)
            break;
        // A byte that is not Shift_JIS shows as "?".
        *o++ = '?';
        outLeft--;
        in++;
        inLeft--;
    }
    *o = 0;
}

bool TableShiftJisIsValid(const char* sjis) {
    const unsigned char* in = (const unsigned char*)sjis;
    size_t inLeft = strlen(sjis), outLeft = 1024;
    while (inLeft > 0) {
        unsigned cp;
        int taken = Decode(in, inLeft, &cp);
        char bytes[3];
        if (taken == 0)
            return false;
        size_t n = (size_t)Utf8(cp, bytes);
        if (n > outLeft)
            return false; // longer than the check's room, as the iconv reading says
        outLeft -= n;
        in += taken;
        inLeft -= (size_t)taken;
    }
    return true;
}
