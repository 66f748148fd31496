/*
 * Finds where a story line's page ends by stepping through it two bytes at a time, and tells UTF-8
 * text by walking its characters.
 */
#include "story/script_check.h"

#include "kit/words.h"

#include <cstring>

ScriptLineCheck CheckScriptLine(const char* text) {
    int n = (int)strlen(text);
    int p = 0;
    while (p < n && text[p] != 'C')
        p += 2;
    // With an odd length p can stop at n + 1, hence the fallback to n.
    ScriptLineCheck check = {p < n ? p : n, p < n, -1, false};
    if (check.endsPage && p != n - 1)
        check.earlyMark = p;
    check.oddMark = !check.endsPage && n > 0 && text[n - 1] == 'C';
    return check;
}

bool LooksLikeUtf8(const char* text) {
    size_t size = strlen(text), wide = 0;
    for (size_t at = 0, n; at < size; at += n) {
        n = Utf8Character(text, size, at, nullptr);
        if (n == 0)
            return false;
        wide += n > 1;
    }
    return wide > 0;
}
