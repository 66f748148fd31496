// The terrain file: read as the stage reset reads it, then walked on by the player, an enemy and
// the boss at the places the file names, and drawn where the last of them ended.
#include "fuzz_support.h"
#include "stage/terrain.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGame();
    WriteDataFile("dat/mapdat/stage1map.txt", data, size);
    if (LoadTerrainSegments("dat/mapdat/stage1map.txt") != 0)
        return 0;
    LoadEnemyImages();
    StageResourceLoaders[0]();
    int tries = TerrainCount < 6 ? TerrainCount : 6;
    for (int i = 0; i < tries; i++) {
        // Each of the first segments in turn: everyone stands just above its middle.
        const TerrainSegment& s = TerrainTable[i * TerrainCount / (tries ? tries : 1)];
        double x = (s.x1 + s.x2) / 2, y = (s.y1 + s.y2) / 2 - 40;
        PlayerState.x = x;
        PlayerState.y = y;
        PlayerState.vx = (i % 3) * 4 - 4;
        EnemySlot& e = EnemyTable[0];
        e = {};
        e.state = EnemyAlive;
        e.behaviour = i % 15;
        e.x = x + 30;
        e.y = y;
        e.reach = 30;
        e.life = 10;
        e.boxWidth = e.boxHeight = 40;
        UpdateFrames(2, false, {ScanRight}, ScanX);
        BossInits[i % 5]();
        BossState.x = x - 30;
        BossState.y = y;
        UpdateFrames(2, true, {ScanLeft}, ScanZ);
    }
    DrawStageView(); // where the last try left everyone
    return 0;
}
