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

// Every world is as wide; the first stage's is the tallest.
constexpr int WorldWidthPixels = 20480;
constexpr int TallestWorldHeight = 5760;
// The view at the start of a run: the widest and tallest world, the camera at its corner, the
// player kept at the screen's middle.
constexpr WorldViewRecord WorldViewAtStart = {
    WorldWidthPixels, TallestWorldHeight, 0.0, 0.0, 320, 240};

// The boss arena at the right end of every stage.
constexpr double BossScrollTriggerX = 19880.0; // the player's x that starts the boss scroll
constexpr double ArenaWallX = 19520.0;         // the wall that closes the arena behind the player
constexpr double ArenaEntranceX = 19900.0;     // where a practice at the boss puts the player
constexpr double BossHomeX = 20300.0;          // where the boss starts, and dashes back to
// The boss scroll slides the camera 3 pixels a frame from at least BossScrollFromX; the step
// from beyond BossScrollLastStepX ends it at BossCameraX.
constexpr double BossScrollFromX = 19550.0;
constexpr double BossScrollLastStepX = 19801.0;
constexpr double BossCameraX = 19800.0;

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
extern KitHandles<TileImageCount> TileImages;
extern ImageHandle StageBackground;
