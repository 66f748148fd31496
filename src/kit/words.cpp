/*
 * Decodes UTF-8 strictly, one character at a time, to check text or make it fit for messages.
 * Callers step by the length Utf8Character returns; on 0, ShownText escapes one byte and goes on,
 * while Utf8IsValid gives up.
 */
#include "kit/words.h"

#include <cstdio>
#include <cstring>

size_t Utf8Character(const char* text, size_t size, size_t at, unsigned long* code) {
    if (at >= size)
        return 0;
    unsigned char c = (unsigned char)text[at];
    size_t n = c < 0x80             ? 1
               : (c & 0xE0) == 0xC0 ? 2
               : (c & 0xF0) == 0xE0 ? 3
               : (c & 0xF8) == 0xF0 ? 4
                                    : 0;
    if (n == 0 || at + n > size)
        return 0;
    // Masks off the length marker: E2 82 AC starts as 2, then becomes 0x82, then 0x20AC.
    unsigned long point = n == 1 ? c : c & (0x7F >> n);
    for (size_t i = 1; i < n; i++) {
        unsigned char k = (unsigned char)text[at + i];
        if ((k & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (k & 0x3F);
    }
    // Indexed by length: C0 80 decodes to 0, below 0x80, so it is refused as overlong.
    static const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[n] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    if (code)
        *code = point;
    return n;
}

namespace {

size_t Utf8Length(const std::string& text, size_t at) {
    return Utf8Character(text.data(), text.size(), at, nullptr);
}

} // namespace

std::string ShownQuote(const std::string& text) {
    return ShownText(text, 60);
}

std::string ShownText(const std::string& text, size_t maxShown) {
    const size_t MaxShown = maxShown;
    std::string shown;
    size_t at = 0;
    // The limit counts bytes read, not written: an escape adds four, and a character begun below
    // it is copied whole.
    while (at < text.size() && at < MaxShown) {
        unsigned char c = (unsigned char)text[at];
        size_t n = Utf8Length(text, at);
        // C2 80 to C2 9F are control characters too; the second byte, invalid alone, is escaped on
        // the next pass.
        if (n == 0 || c < 0x20 || c == 0x7F ||
            (n == 2 && c == 0xC2 && (unsigned char)text[at + 1] < 0xA0)) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
            at++;
            continue;
        }
        shown.append(text, at, n);
        at += n;
    }
    if (at < text.size())
        shown += "...";
    return shown;
}

bool Utf8IsValid(const char* text) {
    size_t size = strlen(text);
    for (size_t at = 0; at < size;) {
        size_t n = Utf8Character(text, size, at, nullptr);
        if (n == 0)
            return false;
        at += n;
    }
    return true;
}
