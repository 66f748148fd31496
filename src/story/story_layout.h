// Laying a story text written in UTF-8 into the text box: how wide each character is when typed,
// and where its rows break.
#pragma once

#include <cstddef>

// The columns a character takes when typed: 2 for the wide characters of Chinese, Japanese and
// Korean (one of them is typed a frame, as two narrow ones are), 0 for a combining mark, else 1.
int TypedColumns(unsigned long code);
// The end of the characters typed in one frame from at (2 columns' worth, a combining mark with
// the character it sits on), not past end.
size_t TypedStepEnd(const char* text, size_t at, size_t end);

// Lays text[0, size) into rows no wider than width as measure tells (the pixel width of n bytes
// of text): each break after a run of spaces (which no row shows at its end or its start), or
// between two characters of Chinese or Japanese, except before a closing mark ("。", "」", "ー",
// a small kana, "!") or after an opening one ("「"); a word wider than a row is broken where it
// reaches the edge. The rows' starts and ends into starts[] and ends[]; returns the number of
// rows (at most maxRows: the rest of the text is left out).
int LayOutRows(const char* text, size_t size, int width,
               int (*measure)(const char* text, size_t n, void* context), void* context,
               size_t starts[], size_t ends[], int maxRows);
