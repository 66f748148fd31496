/*
 * Translates between scan codes and key names in both directions. Both lookups walk one constant
 * table from the top, so a pair written once serves either way, and a miss has its own answer:
 * null for a code, -1 for a name. Nothing here changes at run time, so the calls need no order.
 */
#include "kit/scan_codes.h"

#include <cstring>

namespace {

struct NamedKey {
    int code;
    const char* name;
};

// The first matching row wins in both lookups: a code or name entered twice would be answered by
// its earlier row. A key without a row has no name.
const NamedKey NamedKeys[] = {
    {ScanEsc, "esc"},
    {ScanDigit1, "1"},
    {ScanDigit2, "2"},
    {ScanDigit3, "3"},
    {ScanDigit4, "4"},
    {ScanDigit5, "5"},
    {ScanDigit6, "6"},
    {ScanDigit7, "7"},
    {ScanDigit8, "8"},
    {ScanDigit9, "9"},
    {ScanDigit0, "0"},
    {ScanMinus, "minus"},
    {ScanEquals, "equals"},
    {ScanBackspace, "backspace"},
    {ScanTab, "tab"},
    {ScanQ, "q"},
    {ScanW, "w"},
    {ScanE, "e"},
    {ScanR, "r"},
    {ScanT, "t"},
    {ScanY, "y"},
    {ScanU, "u"},
    {ScanI, "i"},
    {ScanO, "o"},
    {ScanP, "p"},
    {ScanLeftBracket, "lbracket"},
    {ScanRightBracket, "rbracket"},
    {ScanEnter, "enter"},
    {ScanLeftCtrl, "lctrl"},
    {ScanA, "a"},
    {ScanS, "s"},
    {ScanD, "d"},
    {ScanF, "f"},
    {ScanG, "g"},
    {ScanH, "h"},
    {ScanJ, "j"},
    {ScanK, "k"},
    {ScanL, "l"},
    {ScanSemicolon, "semicolon"},
    {ScanApostrophe, "apostrophe"},
    {ScanGrave, "grave"},
    {ScanLeftShift, "lshift"},
    {ScanBackslash, "backslash"},
    {ScanZ, "z"},
    {ScanX, "x"},
    {ScanC, "c"},
    {ScanV, "v"},
    {ScanB, "b"},
    {ScanN, "n"},
    {ScanM, "m"},
    {ScanComma, "comma"},
    {ScanPeriod, "period"},
    {ScanSlash, "slash"},
    {ScanRightShift, "rshift"},
    {ScanPadMultiply, "kpmultiply"},
    {ScanLeftAlt, "lalt"},
    {ScanSpace, "space"},
    {ScanCapsLock, "capslock"},
    {ScanF1, "f1"},
    {ScanF2, "f2"},
    {ScanF3, "f3"},
    {ScanF4, "f4"},
    {ScanF5, "f5"},
    {ScanF6, "f6"},
    {ScanF7, "f7"},
    {ScanF8, "f8"},
    {ScanF9, "f9"},
    {ScanF10, "f10"},
    {ScanF11, "f11"},
    {ScanF12, "f12"},
    {ScanPadEnter, "kpenter"},
    {ScanRightCtrl, "rctrl"},
    {ScanRightAlt, "ralt"},
    {ScanHome, "home"},
    {ScanUp, "up"},
    {ScanPageUp, "pageup"},
    {ScanLeft, "left"},
    {ScanRight, "right"},
    {ScanEnd, "end"},
    {ScanDown, "down"},
    {ScanPageDown, "pagedown"},
    {ScanInsert, "insert"},
    {ScanDelete, "delete"},
    {ScanFocusLost, "focuslost"},
};

} // namespace

// The returned text is a string literal from the table: it stays valid for the whole run and must
// not be freed.
const char* ScanCodeName(int code) {
    for (const NamedKey& key : NamedKeys)
        if (key.code == code)
            return key.name;
    return nullptr;
}

// The match is exact and minds case: "f1" is found, "F1" gives -1. strcmp reads the name, so it
// must not be null.
int ScanCodeOfName(const char* name) {
    for (const NamedKey& key : NamedKeys)
        if (strcmp(key.name, name) == 0)
            return key.code;
    return -1;
}
