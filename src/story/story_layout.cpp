/*
 * Cuts UTF-8 text into typing steps of one frame and into rows that fit a pixel width. Both jobs
 * walk the text with CharacterAt, which moves on at least one byte each time, and class characters
 * by code ranges. LayOutRows fills a row greedily, then goes back to the last allowed break. It
 * returns byte offsets and leaves the text unchanged.
 */
#include "story/story_layout.h"

#include "kit/words.h"

namespace {

struct Range {
    unsigned long first, last;
};

bool InRanges(unsigned long c, const Range* ranges, size_t count) {
    for (size_t i = 0; i < count; i++)
        if (c >= ranges[i].first && c <= ranges[i].last)
            return true;
    return false;
}

bool Combining(unsigned long c) {
    static const Range marks[] = {{0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD},
                                  {0x1160, 0x11FF}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
                                  {0x200B, 0x200F}, {0x20D0, 0x20FF}, {0x3099, 0x309A},
                                  {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}};
    return InRanges(c, marks, sizeof marks / sizeof marks[0]);
}

bool Wide(unsigned long c) {
    static const Range wide[] = {{0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF},
                                 {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF},
                                 {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F},
                                 {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD}};
    return InRanges(c, wide, sizeof wide / sizeof wide[0]);
}

// Chinese and Japanese break between any two of their characters; Korean, like the spaced
// scripts, at its spaces.
bool BreaksAnywhere(unsigned long c) {
    // Wide takes in Hangul as well, so it is taken out again here to keep Korean words whole.
    bool hangul = (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
                  (c >= 0xAC00 && c <= 0xD7A3);
    return Wide(c) && !hangul;
}

bool Closing(unsigned long c) {
    static const char32_t marks[] =
        U"、。，．・：；？！゛゜ヽヾゝゞ々ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U"）］｝」』】〕〉》〙〗”’｣!),.:;?]}…‥〜～";
    for (char32_t m : marks)
        if (m && c == m)
            return true;
    return false;
}

bool Opening(unsigned long c) {
    static const char32_t marks[] = U"（［｛「『【〔〈《〘〖“‘｢([{";
    for (char32_t m : marks)
        if (m && c == m)
            return true;
    return false;
}

// The character at at (a byte that is no UTF-8 taken alone), its length into *length.
unsigned long CharacterAt(const char* text, size_t size, size_t at, size_t* length) {
    unsigned long code = 0;
    *length = Utf8Character(text, size, at, &code);
    // A byte that decodes to nothing counts as one narrow character, so the loops that add *length
    // still move on.
    if (*length == 0) {
        *length = 1;
        code = 0xFFFD;
    }
    return code;
}

bool Space(unsigned long c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

} // namespace

int TypedColumns(unsigned long code) {
    // Marks are tested first because the ranges overlap: 0x3099 also lies in 0x3041 to 0x33FF and
    // must give 0, not 2.
    return Combining(code) ? 0 : Wide(code) ? 2 : 1;
}

size_t TypedStepEnd(const char* text, size_t at, size_t end) {
    int columns = 0;
    while (at < end) {
        size_t length;
        unsigned long code = CharacterAt(text, end, at, &length);
        int c = TypedColumns(code);
        // A narrow character before a wide one goes alone: 1 + 2 is over 2, so the wide one waits
        // for the next step.
        if (columns > 0 && c > 0 && columns + c > 2)
            break;
        columns += c;
        at += length;
        if (columns >= 2) { // the marks on the last one come with it
            while (at < end) {
                unsigned long next = CharacterAt(text, end, at, &length);
                if (TypedColumns(next) != 0)
                    break;
                at += length;
            }
            break;
        }
    }
    return at;
}

int LayOutRows(const char* text, size_t size, int width,
               int (*measure)(const char* text, size_t n, void* context), void* context,
               size_t starts[], size_t ends[], int maxRows) {
    int rows = 0;
    size_t start = 0;
    while (rows < maxRows) {
        size_t length;
        while (start < size && Space(CharacterAt(text, size, start, &length)))
            start += length; // a row begins after the spaces of its break
        if (start >= size)
            break;
        // The last break that fits, and the last character boundary that does.
        size_t fitBreak = 0, fitEnd = start, at = start;
        unsigned long before = 0;
        bool whole = false;
        while (at < size) {
            unsigned long code = CharacterAt(text, size, at, &length);
            size_t next = at + length;
            while (next < size) { // a character and its marks are never parted
                size_t markLength;
                if (TypedColumns(CharacterAt(text, size, next, &markLength)) != 0)
                    break;
                next += markLength;
            }
            // The break is noted at the first space of a run, so the row ends before it. The wide
            // space 0x3000 also passes BreaksAnywhere, hence the space tests in the second case.
            bool breakHere = at > start && ((Space(code) && !Space(before)) ||
                                            (!Space(code) && !Space(before) &&
                                             (BreaksAnywhere(before) || BreaksAnywhere(code)) &&
                                             !Closing(code) && !Opening(before)));
            if (breakHere)
                fitBreak = at;
            // A space never overflows a row by itself. With 10 pixels a character and a width of
            // 40, "ab cde" notes a break at 2, overflows at "d", and gives the rows "ab" and
            // "cde".
            if (!Space(code) && measure(text + start, next - start, context) > width)
                break;
            if (!Space(code))
                fitEnd = next;
            before = code;
            at = next;
        }
        if (at >= size) {
            fitBreak = size;
            whole = true;
        }
        // With no break in the row, the word is cut at fitEnd. If not even the first character
        // fits, it is taken anyway, so start moves on and the loop ends.
        size_t end = fitBreak > start ? fitBreak : fitEnd > start ? fitEnd : at + length;
        if (whole)
            end = size;
        // Only the text's last row can still end in spaces: the other ends come right after a
        // character that is no space.
        size_t trimmed = end;
        while (trimmed > start && Space((unsigned char)text[trimmed - 1]))
            trimmed--;
        starts[rows] = start;
        ends[rows] = trimmed;
        rows++;
        start = end;
    }
    return rows;
}
