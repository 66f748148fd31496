// Stage set-up (pictures, start values, stage files), the camera and the backdrop.
#pragma once

#include "game_state/stage.h"

// Reads a tile map file into TileMap: 0, or -1 when it cannot be opened (TileMap unchanged).
int ReadTileMap(const char* path);
// Back to the start of a run: the camera and world size, an empty tile map, the pictures
// forgotten.
void ResetStageState();
// The camera follows the player within half a screen of the world's edges.
void FollowCamera();
// The background picture with its parallax, then the tiles on the screen.
void DrawBackground();
// Draws the tiles of rows [row0, row1) and columns [col0, col1) (every cell, no culling).
void DrawTileGrid(int row0, int row1, int col0, int col1);

// What a stage reads and where the player starts in it (for the data check).
struct StageFileNames {
    const char* terrainFile;
    const char* tileFile;
    double startX, startY;
};
StageFileNames StageFiles(int stage);
