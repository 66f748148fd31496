// Shift_JIS (CP932), the story scripts' encoding, turned into the UTF-8 the text drawing takes.
#include "story/shift_jis.h"

#include <cstring>
#include <iconv.h>

void ShiftJisToUtf8(const char* sjis, char* out, int outSize) {
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    out[0] = 0;
    if (cd == (iconv_t)-1 || outSize < 4)
        return;
    char* in = const_cast<char*>(sjis);
    size_t inLeft = strlen(sjis);
    char* o = out;
    size_t outLeft = (size_t)outSize - 1;
    // The descriptor is shared by all calls; this puts it back to its initial state before a new
    // text.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) != (size_t)-1)
            break;
        // A CP932 character takes at most 3 bytes of UTF-8, so a stop with 4 or more left means a
        // bad byte and not a full output.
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

bool ShiftJisIsValid(const char* sjis) {
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == (iconv_t)-1)
        return true;
    char out[1024];
    char* in = const_cast<char*>(sjis);
    size_t inLeft = strlen(sjis);
    char* o = out;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A text whose UTF-8 form is longer than 1024 bytes also gives false.
    return iconv(cd, &in, &inLeft, &o, &outLeft) != (size_t)-1 && inLeft == 0;
}
