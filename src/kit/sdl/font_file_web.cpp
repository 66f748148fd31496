// The SDL kit in a web page: the font file is packed with the data: the glyphs of IPA Gothic (the
// desktop's font on Debian) for the characters the page can show, so both draw the same pixels,
// under a name of its own as the font's licence asks of a part of it.
#include "kit/sdl/text.h"

#include <cstdio>
#include <strings.h>
#include <sys/stat.h>

bool KitFindFontFile(const char*, char* file, int fileSize) {
    const char* packed = "/fonts/pakuso-gothic-subset.ttf";
    struct stat info;
    if (stat(packed, &info) != 0)
        return false;
    snprintf(file, (size_t)fileSize, "%s", packed);
    return true;
}

bool KitFindFaceFile(const char* family, char* file, int fileSize, int* index) {
    // The faces the page carries, each the part of it the page can show.
    static const struct {
        const char *family, *file;
    } carried[] = {{"IPAGothic", "/fonts/pakuso-gothic-subset.ttf"},
                   {"IPAPGothic", "/fonts/pakuso-pgothic-subset.ttf"},
                   {"Noto Sans CJK KR", "/fonts/pakuso-noto-kr-subset.otf"},
                   {"Noto Sans CJK SC", "/fonts/pakuso-noto-sc-subset.otf"}};
    for (const auto& c : carried) {
        struct stat info;
        if (strcasecmp(family, c.family) == 0 && stat(c.file, &info) == 0) {
            snprintf(file, (size_t)fileSize, "%s", c.file);
            *index = 0;
            return true;
        }
    }
    return false;
}
