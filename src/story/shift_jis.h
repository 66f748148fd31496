// The story scripts' text encoding.
#pragma once

// Shift_JIS (CP932) text to UTF-8 for drawing; out always ends with a terminator.
void ShiftJisToUtf8(const char* sjis, char* out, int outSize);
// True when the text is Shift_JIS (CP932) throughout.
bool ShiftJisIsValid(const char* sjis);

// The same by the table made from the desktop's conversion at build time (what the web build
// reads with; shift_jis_table.cpp).
void TableShiftJisToUtf8(const char* sjis, char* out, int outSize);
bool TableShiftJisIsValid(const char* sjis);
