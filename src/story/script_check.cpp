#include "story/script_check.h"

#include <cstring>

ScriptLineCheck CheckScriptLine(const char* text) {
    int n = (int)strlen(text);
    int p = 0;
    while (p < n && text[p] != 'C')
        p += 2;
    ScriptLineCheck check = {p < n ? p : n, p < n, -1, false};
    if (check.endsPage && p != n - 1)
        check.earlyMark = p;
    check.oddMark = !check.endsPage && n > 0 && text[n - 1] == 'C';
    return check;
}

bool LooksLikeUtf8(const char* text) {
    const unsigned char* s = (const unsigned char*)text;
    bool wide = false;
    while (*s) {
        int more = *s < 0x80                  ? 0
                   : *s >= 0xC2 && *s <= 0xDF ? 1
                   : *s >= 0xE0 && *s <= 0xEF ? 2
                   : *s >= 0xF0 && *s <= 0xF4 ? 3
                                              : -1;
        if (more < 0)
            return false;
        s++;
        for (int i = 0; i < more; i++, s++)
            if ((*s & 0xC0) != 0x80)
                return false;
        wide = wide || more > 0;
    }
    return wide;
}
