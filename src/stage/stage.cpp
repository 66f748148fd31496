#include "stage/stage.h"

#include "game_state/shell.h"

WorldViewRecord WorldView = {20480, 5760, 0.0, 0.0, 320, 240};
TerrainSegment TerrainTable[TerrainCapacity];
int TerrainCount;
int TileMap[TileRows][TileColumns];
ImageHandle TileImages[TileImageCount] = {
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle};
ImageHandle StageBackground = KitInvalidHandle;

// The stages' loaders and resets arrive with the stage work; until then they do nothing.
static void NoStageWork() {}

StageOperation StageResourceLoaders[StageCount] = {NoStageWork, NoStageWork, NoStageWork,
                                                   NoStageWork, NoStageWork};
StageOperation StageResets[StageCount] = {NoStageWork, NoStageWork, NoStageWork, NoStageWork,
                                          NoStageWork};

void FollowCamera() {}
void DrawBackground() {}
