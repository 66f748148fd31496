// Terrain segments: the solid lines of a stage and the queries bodies make against them.
#pragma once

#include "game_state/angle.h"
#include "game_state/stage.h"

constexpr double QuarterTurn = Degrees(90);
constexpr double EighthTurn = Degrees(45);
constexpr double ClassMargin = Degrees(20);

// What a segment is by its angle: a wall within 20° of vertical; a floor within 45° of level drawn
// left to right; a ceiling within 20° of level drawn right to left; else nothing ever touches it.
// (A floor or ceiling is solid only to a body on its free side.)
enum TerrainKind { TerrainNothing, TerrainWall, TerrainFloor, TerrainCeiling };
TerrainKind KindOfSegment(const TerrainSegment& s);

// Replaces the table with the file's segments: 0, or -1 when the file cannot be opened (the
// table is then left as it was).
int LoadTerrainSegments(const char* path);
// Back to the start of a run: no segments.
void ResetTerrain();
// 1 when the distance from (px, py) to the segment is at most reach.
int SegmentInReach(double px, double py, double reach, const TerrainSegment& s);
// The first floor, wall and ceiling in reach, in file order; 1 when any segment classified.
// The floor and wall outputs are written only when floor is given; ceiling only when given.
int QueryTerrain(double x, double y, double reach, TerrainSegment** floor, TerrainSegment** wall,
                 TerrainSegment** ceiling);
// Unit vector to the segment's free side.
void SegmentNormal(const TerrainSegment& s, double* nx, double* ny);
// The y of the segment's line at x.
double TerrainLineY(const TerrainSegment& s, double x);
// The y of the top-most floor at x whose line is at or below y, or NAN when there is none. A
// floor here: a segment drawn left to right less than an eighth of a turn from level.
double FloorTopBelow(double x, double y);
// Puts a body of the given reach on the floor and turns its horizontal speed along the slope.
void SettleOnFloor(const TerrainSegment& s, double x, double* y, double reach, double* vx,
                   double* vy);
// 1 when the circle touches the box's outline.
int CircleTouchesBox(const HitBox& box, double cx, double cy, double radius);
// The box of the given size centred on (x, y).
HitBox CentredBox(double x, double y, double width, double height);
// The overlap rule of every body test: strict on all four sides.
bool BoxesOverlap(const HitBox& a, const HitBox& b);
// 1 when (px, py) is on the segment's free side or on its line.
bool OnFreeSide(const TerrainSegment& s, double px, double py);
TerrainSegment MakeSegment(double x1, double y1, double x2, double y2);
