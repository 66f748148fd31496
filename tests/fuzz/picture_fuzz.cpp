// A picture file, damaged as it may be: loaded through the SDL kit whole and cut into cells, as
// the loaders do, then drawn every way the game draws.
#include "kit/kit.h"
#include "kit/kit_host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Folder;

void StartKit() {
    char name[] = "/tmp/pakuso-fuzz-XXXXXX";
    if (!mkdtemp(name))
        abort();
    Folder = name;
    mkdir((Folder + "/dat").c_str(), 0700);
    mkdir((Folder + "/dat/img").c_str(), 0700);
    KitSetDataFolder((Folder + "/dat").c_str());
    KitHostSetHeadless(1);
    KitHostQuietDebugLog(1);
    if (KitInit() != 0 || KitSetBackBuffer() != 0)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (Folder.empty())
        StartKit();
    FILE* f = fopen((Folder + "/dat/img/fuzz.png").c_str(), "wb");
    if (!f || (size > 0 && fwrite(data, 1, size, f) != size))
        abort();
    fclose(f);
    KitClearScreen();
    ImageHandle whole = KitLoadImage("dat/img/fuzz.png");
    ImageHandle cells[4];
    KitLoadImageCells("dat/img/fuzz.png", 4, 2, 2, 24, 24, cells);
    int w, h;
    KitImageSize(whole, &w, &h);
    KitFilterMode(1);
    KitBlendMode(KitBlendAdd, 200);
    KitDrawRotated(320.5, 240.5, 1.5, 0.7, whole, 1, 1);
    KitBlendMode(KitBlendAlpha, 120);
    KitDrawQuad(10, 10, 200, 30, 180, 220, 20, 200, whole, 1);
    KitBlendMode(KitBlendNone, 0);
    KitFilterMode(0);
    KitDrawPart(5, 5, w / 4, h / 4, w / 2 + 1, h / 2 + 1, whole, 1, 1);
    for (ImageHandle cell : cells)
        KitDrawRotated(100, 100, 2.0, -1.2, cell, 1, 0);
    KitFlipScreen();
    return 0;
}
