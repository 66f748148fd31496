// The stage's world, camera, terrain and tiles.
#pragma once

#include "kit/kit.h"

struct WorldViewRecord {
    int WorldWidth;
    int WorldHeight;
    double CameraX; // world x of the screen's left edge
    double CameraY;
    int CameraAnchorX; // screen position at which the camera keeps the player
    int CameraAnchorY;
};
extern WorldViewRecord WorldView;

// Axis-aligned box; boxes overlap only when they overlap strictly on all four sides.
struct HitBox {
    double left, top, right, bottom;
};

// A solid line; its free side is to the left of the direction from start to end (y down).
struct TerrainSegment {
    double x1, y1, x2, y2;
    double angle;
};

constexpr int TerrainCapacity = 512;
extern TerrainSegment TerrainTable[TerrainCapacity];
extern int TerrainCount;

constexpr int TileRows = 36;
constexpr int TileColumns = 128;
constexpr int TileSize = 160;
constexpr int TileImageCount = 33;
extern int TileMap[TileRows][TileColumns];
extern ImageHandle TileImages[TileImageCount];
extern ImageHandle StageBackground;
