// A picture file, damaged as it may be: loaded through the SDL kit whole and cut into cells, as
// the loaders do, then drawn every way the game draws.
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartHeadlessKit();
    WriteDataFile("dat/img/fuzz.png", data, size);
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
