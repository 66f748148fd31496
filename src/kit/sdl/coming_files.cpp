// The files a host brings after the start: which are still on their way, and the host told when
// the game asks for one of them.
#include "kit/sdl/coming_files.h"
#include "kit/kit_host.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int MaxComing = 64;
constexpr int PathBytes = 128;
char Coming[MaxComing][PathBytes];
int ComingCount;
KitWantedFileListener WantedListener;

int ComingIndex(const char* path) {
    for (int i = 0; i < ComingCount; i++)
        if (strcmp(Coming[i], path) == 0)
            return i;
    return -1;
}

} // namespace

void KitHostFileComing(const char* path) {
    // A path too long for the table or a full table: that file is simply missing until it comes.
    if (!path || strlen(path) >= PathBytes || ComingIndex(path) >= 0 || ComingCount == MaxComing)
        return;
    snprintf(Coming[ComingCount++], PathBytes, "%s", path);
}

void KitHostFileCame(const char* path) {
    int i = path ? ComingIndex(path) : -1;
    if (i < 0)
        return;
    ComingCount--;
    memcpy(Coming[i], Coming[ComingCount], PathBytes); // the last in its place
    KitSoundFileCame(path);
}

void KitHostListenToWantedFiles(KitWantedFileListener listener) {
    WantedListener = listener;
}

bool KitFileComing(const char* path) {
    return ComingIndex(path) >= 0;
}

void KitWantFile(const char* path) {
    if (WantedListener && KitFileComing(path))
        WantedListener(path);
}
