// The shared records of the world's view, its tiles and background, and the terrain: defined here,
// below every part that reads and writes them.
#include "game_state/stage.h"

WorldViewRecord WorldView = WorldViewAtStart;
KitHandles<TileImageCount> TileImages;
int TileMap[TileRows][TileColumns];
ImageHandle StageBackground = KitInvalidHandle;
TerrainSegment TerrainTable[TerrainCapacity];
int TerrainCount;
