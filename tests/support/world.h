// Small worlds for tests and fuzz targets.
#pragma once

#include "game_state/stage.h"
#include "stage/terrain.h"

// The whole terrain one flat floor at height y, from x 0 to right.
inline void LayFlatFloor(double y, double right) {
    TerrainTable[0] = MakeSegment(0, y, right, y);
    TerrainCount = 1;
}
