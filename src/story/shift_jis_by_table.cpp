// Shift_JIS by the table made from the desktop's conversion (the web page and Windows have no
// iconv with CP932).
#include "story/shift_jis.h"

void ShiftJisToUtf8(const char* sjis, char* out, int outSize) {
    TableShiftJisToUtf8(sjis, out, outSize);
}

bool ShiftJisIsValid(const char* sjis) {
    return TableShiftJisIsValid(sjis);
}
