// The tile map: read as the stage reset reads it, then drawn with the camera at the corners and
// the middle of the world.
#include "fuzz_support.h"
#include "stage/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGame();
    WriteDataFile("dat/blockmat/stage1.txt", data, size);
    StageResourceLoaders[0]();
    if (ReadTileMap("dat/blockmat/stage1.txt") != 0)
        return 0;
    const double cameras[][2] = {{0, 0}, {19840, 0}, {0, 5280}, {19840, 5280}, {10000, 2500}};
    for (const auto& c : cameras) {
        WorldView.CameraX = c[0];
        WorldView.CameraY = c[1];
        DrawStageView();
    }
    return 0;
}
