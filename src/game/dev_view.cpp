/*
 * Draws marks over a stage's picture to show what the game works with: terrain segments, enemy
 * list entries, the boxes and reaches of bodies, and two fixed places of the world. World
 * coordinates become screen ones by subtracting the camera, in helpers which the marks share. In
 * each frame TakeDevViewKey has to run first, because it clears the note that NoteStageViewDrawn
 * then sets; DrawDevView draws only when that note is set and the view is switched on. Game state
 * is read here, never changed.
 */
#include "game/dev_view.h"

#include "game_state/boss.h"
#include "game_state/enemy.h"
#include "game_state/flow.h"
#include "game_state/input.h"
#include "game_state/item.h"
#include "game_state/player.h"
#include "game_state/stage.h"
#include "kit/kit.h"
#include "kit/scan_codes.h"
#include "stage/terrain.h"

#include <algorithm>
#include <cmath>

namespace {

bool Shown;
bool StageDrawn; // this frame
// Goes up by one with each TakeDevViewKey call, whether or not the view is shown.
int FramesDrawn;

// The places of the world the game keeps fixed.
constexpr double ArenaWallX = 19520, BossTriggerX = 19880;
// An enemy comes alive 650 to 700 pixels from the hero, and is dropped beyond 1000.
constexpr double WakeNear = 650, WakeFar = 700, DropBeyond = 1000;

double ScreenX(double x) {
    return x - WorldView.CameraX;
}
double ScreenY(double y) {
    return y - WorldView.CameraY;
}

// Takes world coordinates. The casts cut toward zero, so a screen edge at 99.7 becomes 99.
void Box(double left, double top, double right, double bottom, unsigned colour) {
    KitFillBox((int)ScreenX(left), (int)ScreenY(top), (int)ScreenX(right), (int)ScreenY(bottom),
               colour, 0);
}

// A line of the world four pixels thick, as runs of boxes: one box a row (or a column) it covers.
void Line(double x1, double y1, double x2, double y2, unsigned colour) {
    double ax = ScreenX(x1), ay = ScreenY(y1), bx = ScreenX(x2), by = ScreenY(y2);
    if (std::max(ax, bx) < -2 || std::min(ax, bx) > 642 || std::max(ay, by) < -2 ||
        std::min(ay, by) > 482)
        return;
    // Steps go along the axis with the greater extent, so the other coordinate moves at most one
    // pixel per step and a steep line has no gaps.
    bool level = fabs(bx - ax) >= fabs(by - ay);
    double from = level ? ax : ay, to = level ? bx : by;
    // Both ends swap together, so that ax and ay still belong to from and the offsets below count
    // from the right end.
    if (from > to) {
        std::swap(from, to);
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    // Only the part within two pixels of the picture is walked, however long the segment is in the
    // world.
    double lo = std::max(from, -2.0), hi = std::min(to, level ? 642.0 : 482.0);
    // A segment of no length has from equal to to; the zero slope avoids dividing by nothing.
    double slope = to > from ? (level ? (by - ay) / (bx - ax) : (bx - ax) / (by - ay)) : 0;
    double start = level ? ay : ax;
    int runStart = (int)floor(lo), runAcross = (int)lround(start + slope * (lo - from));
    // A box is put out when the rounded cross position changes. From (0,0) to (100,50) the slope
    // is 0.5: t = 1 rounds to 1 and closes the box 0 to 1, t = 3 rounds to 2 and closes 1 to 3.
    // The extra step past ceil(hi) puts out the last run.
    for (int t = runStart + 1; t <= (int)ceil(hi) + 1; t++) {
        int across = (int)lround(start + slope * (std::min((double)t, hi) - from));
        if (across == runAcross && t <= (int)ceil(hi))
            continue;
        if (level)
            KitFillBox(runStart, runAcross - 2, t, runAcross + 2, colour, 1);
        else
            KitFillBox(runAcross - 2, runStart, runAcross + 2, t, colour, 1);
        runStart = t;
        runAcross = across;
    }
}

void Terrain() {
    // Nothing grey, walls orange, floors light cyan, ceilings violet.
    const unsigned colours[] = {KitColor(150, 150, 150), KitColor(255, 150, 40),
                                KitColor(120, 255, 255), KitColor(170, 120, 255)};
    // The segment's kind indexes the colours directly, so a further kind needs a colour of its own
    // here.
    for (int i = 0; i < TerrainCount; i++) {
        const TerrainSegment& s = TerrainTable[i];
        Line(s.x1, s.y1, s.x2, s.y2, colours[KindOfSegment(s)]);
    }
}

// Each entry of the enemy list near the screen: its place, and where along its row the hero wakes
// it (650 to 700 pixels away) and drops it (beyond 1000).
void EnemyPlaces() {
    unsigned place = KitColor(255, 80, 255), wake = KitColor(255, 200, 255);
    for (const EnemyListEntry& e : EnemyList) {
        // An entry off the screen still counts while one of its drop lines may show: at screen x
        // 1600 it is 1280 from the middle, within 1320, and its left line falls at 600.
        if (e.slot < 0 || e.slot >= EnemyCapacity || fabs(ScreenX(e.x) - 320) > 320 + DropBeyond)
            continue;
        Box(e.x - 4, e.y - 4, e.x + 4, e.y + 4, place);
        for (int side : {-1, 1}) {
            Box(e.x + side * WakeFar, e.y - 12, e.x + side * WakeNear, e.y + 12, wake);
            Line(e.x + side * DropBeyond, e.y - 20, e.x + side * DropBeyond, e.y + 20, place);
        }
        KitDrawText((int)ScreenX(e.x) + 6, (int)ScreenY(e.y) - 18, wake, "%d", e.slot);
    }
}

void Bodies() {
    unsigned hero = KitColor(255, 255, 80), enemy = KitColor(255, 60, 60),
             bullet = KitColor(255, 120, 120), item = KitColor(255, 255, 255);
    const HitBox& b = PlayerState.box;
    Box(b.left, b.top, b.right, b.bottom, hero);
    double r = PlayerState.reach;
    Box(PlayerState.x - r, PlayerState.y - r, PlayerState.x + r, PlayerState.y + r, hero);
    for (const EnemySlot& e : EnemyTable)
        if (e.state == EnemyAlive || e.state == EnemyHurt)
            Box(e.box.left, e.box.top, e.box.right, e.box.bottom, enemy);
    for (const EnemyBulletGroup& g : EnemyBulletGroups) {
        if (g.state == 0)
            continue;
        for (int k = 0; k < g.scanEnd && k < EnemyBulletsPerGroup; k++) {
            const EnemyBullet& s = g.bullets[k];
            if (s.active)
                Box(s.x - s.radius, s.y - s.radius, s.x + s.radius, s.y + s.radius, bullet);
        }
    }
    if (BossState.state != 0)
        Box(BossState.box.left, BossState.box.top, BossState.box.right, BossState.box.bottom,
            enemy);
    // Boss bullets are drawn whatever the boss's own state is.
    for (const BossBullet& s : BossBulletsInUse())
        if (s.alive)
            Box(s.x - s.radius, s.y - s.radius, s.x + s.radius, s.y + s.radius, bullet);
    for (const ItemSlot& i : ItemTable)
        if (i.active)
            Box(i.x - i.radius, i.y - i.radius, i.x + i.radius, i.y + i.radius, item);
}

void FixedPlaces() {
    unsigned colour = KitColor(255, 255, 255);
    // The anchor is used as a screen position, without taking the camera off.
    int ax = WorldView.CameraAnchorX, ay = WorldView.CameraAnchorY;
    KitFillBox(ax - 10, ay, ax + 10, ay + 1, colour, 1);
    KitFillBox(ax, ay - 10, ax + 1, ay + 10, colour, 1);
    // These bounds become 0 and 480 on the screen, so both lines cross the picture's full height.
    double top = WorldView.CameraY, bottom = top + 480;
    Line(ArenaWallX, top, ArenaWallX, bottom, colour);
    Line(BossTriggerX, top, BossTriggerX, bottom, KitColor(255, 80, 80));
    if (ScreenX(ArenaWallX) < 640)
        KitDrawText((int)ScreenX(ArenaWallX) + 4, 40, colour, "arena wall");
    if (ScreenX(BossTriggerX) < 640)
        KitDrawText((int)ScreenX(BossTriggerX) + 4, 60, colour, "boss");
}

} // namespace

bool DevViewOn() {
    return Shown;
}

void SetDevView(bool on) {
    Shown = on;
}

void TakeDevViewKey() {
    if (KeyState[ScanF3] == 1)
        Shown = !Shown;
    StageDrawn = false;
    FramesDrawn++;
}

void NoteStageViewDrawn() {
    StageDrawn = true;
}

void DrawDevView() {
    if (!Shown || !StageDrawn)
        return;
    KitDrawBright(255, 255, 255);
    KitBlendMode(KitBlendNone, 0);
    Terrain();
    EnemyPlaces();
    Bodies();
    FixedPlaces();
    // The strip comes after the marks, so that they don't run through the text. The count less one
    // numbers the first frame after a reset 0.
    KitFillBox(0, 0, 640, 18, KitColor(0, 0, 0), 1);
    KitDrawText(4, 1, KitColor(255, 255, 255),
                "frame %d  scene %d  stage %d  x %.1f  y %.1f  vx %.2f  vy %.2f", FramesDrawn - 1,
                GameScene, StageIndex, PlayerState.x, PlayerState.y, PlayerState.vx,
                PlayerState.vy);
}

// Shown is left alone, so a view switched on stays on through a reset.
void ResetDevView() {
    StageDrawn = false;
    FramesDrawn = 0;
}
