// Key names in the project's story scripts: "{jump}", "{attack}" (a role's name in braces, as the
// settings file names the roles) are filled in with the key the role has in force, or its pad
// button where a pad was pressed last, so that "{attack} attacks" follows the player's keys. The
// original data's scripts have no braces: they read as they stand.
#pragma once

#include <cstddef>

// A UTF-8 text with its key words filled in ("Z", "L-Ctrl", "A").
void FillKeyWords(const char* text, char* out, size_t outSize);
// A Shift_JIS text likewise, with the names in full-width characters ("Ｚ", "左コントロール"),
// two bytes each, so that every character after them keeps its place in the byte pairs.
void FillKeyWordsShiftJis(const char* text, char* out, size_t outSize);
