// Shift_JIS in the web build: by the table made from the desktop's conversion.
#include "story/shift_jis.h"

void ShiftJisToUtf8(const char* sjis, char* out, int outSize) {
    TableShiftJisToUtf8(sjis, out, outSize);
}

bool ShiftJisIsValid(const char* sjis) {
    return TableShiftJisIsValid(sjis);
}
