// The SDL kit: the font file, found by fontconfig.
#include "kit/sdl/text.h"

#include <cstdio>
#include <fontconfig/fontconfig.h>

// Asks fontconfig for the named face; falls back to any Japanese gothic face.
bool KitFindFontFile(const char* name, char* file, int fileSize) {
    if (!FcInit())
        return false;
    // Tried in order until a match passes the Japanese test below. A name that is not installed
    // doesn't by itself move the loop on, since fontconfig answers with its nearest font, and that
    // one is taken if it passes.
    const char* patterns[] = {name, "IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "sans-serif"};
    bool ok = false;
    for (const char* family : patterns) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
        // The language steers the nearest match towards Japanese fonts, which matters most for a
        // generic name such as sans-serif.
        FcPatternAddString(pattern, FC_LANG, (const FcChar8*)"ja");
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match)
            continue;
        FcChar8* found = nullptr;
        FcCharSet* chars = nullptr;
        // The language is only a preference in matching, so the font's own character set decides:
        // both characters must be in it.
        bool japanese = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                        FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x6B62);
        if (japanese && FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch) {
            // The string belongs to the match, so it is copied out before the match is destroyed.
            snprintf(file, (size_t)fileSize, "%s", (const char*)found);
            ok = true;
        }
        FcPatternDestroy(match);
        if (ok)
            break;
    }
    FcFini(); // only the file's path is kept
    return ok;
}

bool KitFindFaceFile(const char* family, char* file, int fileSize, int* index) {
    if (!FcInit())
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    bool ok = false;
    // fontconfig always matches something: only a face of that very family is taken.
    FcChar8* name = nullptr;
    // A font can list several family names, so each is compared, ignoring case, until the index
    // runs past the last. Asked for "ipagothic", a match named "IPAGothic" passes at i = 0.
    for (int i = 0; match && !ok && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch;
         i++)
        ok = FcStrCmpIgnoreCase(name, (const FcChar8*)family) == 0;
    FcChar8* found = nullptr;
    int face = 0;
    if (ok && FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch) {
        // Picks the face within a file that holds several; it stays 0 when the match gives no
        // index.
        FcPatternGetInteger(match, FC_INDEX, 0, &face);
        snprintf(file, (size_t)fileSize, "%s", (const char*)found);
        *index = face;
    } else {
        ok = false;
    }
    if (match)
        FcPatternDestroy(match);
    FcFini();
    return ok;
}
