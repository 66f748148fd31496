// The SDL kit on Windows: no fontconfig. The game carries the font it draws with (IPA Gothic,
// which fontconfig finds on Debian) in "fonts" beside the program, so that its texts have the
// pixels they have on Linux.
#include "kit/kit.h"
#include "kit/kit_machine.h"
#include "kit/sdl/text.h"

#include <cstdio>

bool KitFindFontFile(const char*, char* file, int fileSize) {
    char folder[KitPathBytes];
    if (!KitProgramFolder(folder, sizeof folder))
        return false;
    int w = snprintf(file, (size_t)fileSize, "%s\\fonts\\ipag.ttf", folder);
    return w > 0 && w < fileSize && KitKindOfPath(file) == KitPathFile;
}
