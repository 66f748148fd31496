// The enemy list: read as the stage's loader reads it, then played: the player goes to each of
// the first entries' places in turn, so that they come alive, move, shoot, are hit and drawn.
#include "fuzz_support.h"
#include "support/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGame();
    WriteDataFile("dat/csv/stage0.csv", data, size);
    LoadEnemyImages();
    StageIndex = 0;
    LoadEnemyList();
    LayFlatFloor(1000, 20480);
    int visits = 0;
    for (const EnemyListEntry& entry : EnemyList) {
        if (entry.slot < 0 || visits == 8)
            continue;
        visits++;
        PlayerState.x = entry.x - 675;
        PlayerState.y = entry.y;
        UpdateFrames(2, false, {}, ScanZ);
        PlayerState.mode = ModeShot;
        UpdateFrames(2, false, {ScanRight}, ScanZ);
        DrawStageView(); // the entry's pictures
    }
    return 0;
}
