// The SDL kit in a web page: the font file is packed with the data, where the desktop's
// fontconfig finds it on Debian (IPA Gothic), so both draw their texts from the same file.
#include "kit/sdl/internal.h"

#include <cstdio>
#include <sys/stat.h>

bool KitFindFontFile(const char*, char* file, int fileSize) {
    const char* packed = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    struct stat info;
    if (stat(packed, &info) != 0)
        return false;
    snprintf(file, (size_t)fileSize, "%s", packed);
    return true;
}
