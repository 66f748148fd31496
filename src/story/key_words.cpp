#include "story/key_words.h"

#include "game_state/input.h"
#include "input/bindings.h"
#include "input/key_names.h"

#include <cstdio>
#include <cstring>

namespace {

// The role named in braces at text (its length into *length), or -1.
int KeyWordAt(const char* text, size_t* length) {
    if (text[0] != '{')
        return -1;
    const char* close = strchr(text, '}');
    if (!close || close - text > 16)
        return -1;
    char name[17];
    snprintf(name, sizeof name, "%.*s", (int)(close - text - 1), text + 1);
    int role = RoleOfName(name);
    *length = (size_t)(close - text) + 1;
    return role;
}

// The role's key (or pad button) as shown.
void RoleKeyName(int role, char* out, int outSize) {
    if (PadUsedLast && RoleTakesPadButton(role))
        ShownPadButton(BindingsInForce.padButton[role], out, outSize);
    else
        ShownKeyName(BindingsInForce.keys[role][0], out, outSize);
}

// The Japanese names of the keys whose shown names are English words, in Shift_JIS.
const char* JapaneseKeyName(const char* shown) {
    static const struct {
        const char *shown, *sjis;
    } names[] = {
        {"L-Ctrl", "\x8D\xB6\x83\x52\x83\x93\x83\x67\x83\x8D\x81\x5B\x83\x8B"}, // 左コントロール
        {"R-Ctrl", "\x89\x45\x83\x52\x83\x93\x83\x67\x83\x8D\x81\x5B\x83\x8B"}, // 右コントロール
        {"L-Shift", "\x8D\xB6\x83\x56\x83\x74\x83\x67"},                        // 左シフト
        {"R-Shift", "\x89\x45\x83\x56\x83\x74\x83\x67"},                        // 右シフト
        {"←", "\x81\xA9"},
        {"↑", "\x81\xAA"},
        {"→", "\x81\xA8"},
        {"↓", "\x81\xAB"},
        {"×", "\x81\x7E"}, // a PlayStation pad's buttons
        {"○", "\x81\x9B"},
        {"□", "\x81\xA0"},
        {"△", "\x81\xA2"},
    };
    for (const auto& n : names)
        if (strcmp(shown, n.shown) == 0)
            return n.sjis;
    return nullptr;
}

// ASCII in the full-width forms of Shift_JIS: letters, digits, a space, a hyphen, a plus.
size_t FullWidth(const char* ascii, char* out, size_t room) {
    size_t n = 0;
    for (const char* c = ascii; *c && n + 2 <= room; c++) {
        unsigned char a = (unsigned char)*c;
        unsigned code = a >= 'A' && a <= 'Z'   ? 0x8260 + (a - 'A')
                        : a >= 'a' && a <= 'z' ? 0x8281 + (a - 'a')
                        : a >= '0' && a <= '9' ? 0x824F + (a - '0')
                        : a == ' '             ? 0x8140
                        : a == '-'             ? 0x817C
                        : a == '+'             ? 0x817B // a Nintendo pad's
                                               : 0x8148;            // "？"
        out[n++] = (char)(code >> 8);
        out[n++] = (char)(code & 0xFF);
    }
    return n;
}

// Copies text to out with each key word replaced by name(role); lead bytes of Shift_JIS skip
// their trail byte (which may be a brace) when shiftJis.
void Fill(const char* text, char* out, size_t outSize, bool shiftJis) {
    size_t n = 0;
    for (size_t i = 0; text[i] && n + 1 < outSize;) {
        unsigned char c = (unsigned char)text[i];
        bool lead = shiftJis && ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC));
        if (lead && text[i + 1]) {
            if (n + 2 >= outSize)
                break;
            out[n++] = text[i++];
            out[n++] = text[i++];
            continue;
        }
        size_t length = 0;
        int role = KeyWordAt(text + i, &length);
        if (role < 0) {
            out[n++] = text[i++];
            continue;
        }
        char shown[32];
        RoleKeyName(role, shown, sizeof shown);
        const char* japanese = shiftJis ? JapaneseKeyName(shown) : nullptr;
        size_t room = outSize - 1 - n;
        if (japanese) {
            size_t k = strlen(japanese) <= room ? strlen(japanese) : 0;
            memcpy(out + n, japanese, k);
            n += k;
        } else if (shiftJis) {
            n += FullWidth(shown, out + n, room);
        } else {
            size_t k = strlen(shown) <= room ? strlen(shown) : 0;
            memcpy(out + n, shown, k);
            n += k;
        }
        i += length;
    }
    out[n] = 0;
}

} // namespace

void FillKeyWords(const char* text, char* out, size_t outSize) {
    Fill(text, out, outSize, false);
}

void FillKeyWordsShiftJis(const char* text, char* out, size_t outSize) {
    Fill(text, out, outSize, true);
}
