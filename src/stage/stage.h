// Stage set-up (pictures, start values, stage files), the camera and the backdrop.
#pragma once

#include "game_state/stage.h"

// A stage's scenery: its background picture and its tiles.
void LoadStageScenery(int stage);
// A stage's start: the player at its start place with full life, the camera and the world's size,
// full brightness, the terrain and tile files read (a missing one is said in a message box).
void PlaceStageStart(int stage);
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
    int worldHeight;
    const char* background;
};
StageFileNames StageFiles(int stage);
