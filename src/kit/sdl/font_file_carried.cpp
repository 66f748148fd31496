// The SDL kit where the game carries its fonts (Windows, the handhelds): no fontconfig. The fonts
// it draws with (IPA Gothic, which fontconfig finds on Debian, its proportional face and the parts
// of Noto Sans CJK that the translations use) are in "fonts" beside the program, so that its texts
// have the pixels they have on Linux.
#include "kit/kit.h"
#include "kit/kit_machine.h"
#include "kit/sdl/text.h"

#include <cstdio>
#include <cstring>

#include <SDL.h>

bool KitFindFontFile(const char*, char* file, int fileSize) {
    char folder[KitPathBytes];
    if (!KitProgramFolder(folder, sizeof folder))
        return false;
    int w = snprintf(file, (size_t)fileSize, "%s%sfonts%sipag.ttf", folder, KitSeparator(),
                     KitSeparator());
    return w > 0 && w < fileSize && KitKindOfPath(file) == KitPathFile;
}

bool KitFindFaceFile(const char* family, char* file, int fileSize, int* index) {
    // The faces the package carries in "fonts".
    static const struct {
        const char *family, *file;
    } carried[] = {{"IPAGothic", "ipag.ttf"},
                   {"IPAPGothic", "ipagp.ttf"},
                   {"Noto Sans CJK KR", "pakuso-noto-kr-subset.otf"},
                   {"Noto Sans CJK SC", "pakuso-noto-sc-subset.otf"}};
    char folder[KitPathBytes];
    if (!KitProgramFolder(folder, sizeof folder))
        return false;
    for (const auto& c : carried)
        if (SDL_strcasecmp(family, c.family) == 0) {
            int w = snprintf(file, (size_t)fileSize, "%s%sfonts%s%s", folder, KitSeparator(),
                             KitSeparator(), c.file);
            *index = 0;
            return w > 0 && w < fileSize && KitKindOfPath(file) == KitPathFile;
        }
    return false;
}
