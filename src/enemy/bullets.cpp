// Enemy bullet groups: each shooting enemy (slots 0..127) owns a group of 1024 bullets.
#include "enemy/enemy.h"
#include "game_state/angle.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "numbers/trig.h"

#include <cmath>
#include <cstring>


// Defined in enemy.cpp, which holds the handle that LoadEnemyImages fills.
ImageHandle EnemyBulletImage();

namespace {

// StartEnemyBulletGroup turns a free group to firing, and the owner's death turns it to stopped.
// It is free again once no bullet is active and the slot's enemy is alive or hurt.
enum { GroupFree = 0, GroupFiring = 1, GroupStopped = 2 };
enum { AimedShotScript = 0, StraightShotScript = 1 };

// Uses the lowest inactive bullet. With all of them in flight nothing is fired and no sound is
// asked for.
void Fire(EnemyBulletGroup& g, double angle) {
    for (int i = 0; i < EnemyBulletsPerGroup; i++) {
        EnemyBullet& b = g.bullets[i];
        if (b.active != 0)
            continue;
        const EnemySlot& owner = EnemyTable[g.owner];
        b = {1, 0, 300, 3, owner.x, owner.y, 10, angle, 3};
        // The loops that move, draw and count bullets end at scanEnd, so it must cover the new
        // one.
        if (i >= g.scanEnd)
            g.scanEnd = i + 1;
        SoundRequest[SoundEnemyShot] = 1;
        return;
    }
}

// A group's bullets at scanEnd and above are still zero from the group's last clear, so a clear
// wipes only the ones below it: a few hundred bytes for a quiet stage instead of 7 MB.
void ClearBulletGroup(EnemyBulletGroup& g) {
    // A scanEnd out of range says nothing about what was used, so the whole array is wiped.
    bool known = g.scanEnd >= 0 && g.scanEnd <= EnemyBulletsPerGroup;
    memset(g.bullets, 0, (known ? g.scanEnd : EnemyBulletsPerGroup) * sizeof g.bullets[0]);
    g.state = g.script = g.frame = g.owner = g.scanEnd = 0;
}

// One shot per start of the group, on frame 0, aimed at where the player is then.
void AimedShot(int group) {
    EnemyBulletGroup& g = EnemyBulletGroups[group];
    if (g.frame != 0 || g.state == GroupStopped)
        return;
    const EnemySlot& owner = EnemyTable[g.owner];
    Fire(g, Atan2(PlayerState.y - owner.y, PlayerState.x - owner.x));
}

// Fires on frames 0, 180, 360 and so on, for as long as the group is not freed or stopped.
void StraightShot(int group) {
    EnemyBulletGroup& g = EnemyBulletGroups[group];
    if (g.frame % 180 != 0 || g.state == GroupStopped)
        return;
    const EnemySlot& owner = EnemyTable[g.owner];
    // Angle 0 is to the right; a player at exactly the same x is shot at to the left.
    Fire(g, PlayerState.x - owner.x > 0 ? 0 : GamePi);
}

typedef void (*BulletScript)(int group);
const BulletScript EnemyBulletScripts[2] = {AimedShot, StraightShot};

} // namespace

void StartEnemyBulletGroup(int enemy, int script) {
    if (enemy < 0 || enemy >= EnemyBulletGroupCount)
        return;
    EnemyBulletGroup& g = EnemyBulletGroups[enemy];
    // A group still in use ignores the request, which keeps its flying bullets from being wiped.
    if (g.state != GroupFree)
        return;
    ClearBulletGroup(g);
    g.state = GroupFiring;
    g.script = script;
    g.owner = enemy;
    g.frame = 0;
}

void UpdateEnemyBullets() {
    for (int group = 0; group < EnemyBulletGroupCount; group++) {
        EnemyBulletGroup& g = EnemyBulletGroups[group];
        if (g.state == GroupFree)
            continue;
        // The script runs before the move, because MoveEnemyBullets would free a new group that
        // has no bullet yet. The frame rises last, so scripts see frame 0.
        if (g.script >= 0 && g.script < 2)
            EnemyBulletScripts[g.script](group);
        MoveEnemyBullets(group);
        g.frame += 1;
    }
}

void MoveEnemyBullets(int group) {
    EnemyBulletGroup& g = EnemyBulletGroups[group];
    // An owner outside the table counts as EnemyFree, which neither stops nor frees the group.
    int ownerState =
        g.owner >= 0 && g.owner < EnemyCapacity ? EnemyTable[g.owner].state : EnemyFree;
    if (ownerState == EnemyDead)
        g.state = GroupStopped;
    bool anyActive = false;
    for (int i = 0; i < g.scanEnd; i++) {
        EnemyBullet& b = g.bullets[i];
        if (b.active != 1)
            continue;
        b.x += Cos(b.angle) * b.speed;
        b.y += Sin(b.angle) * b.speed;
        b.frame += 1;
        double sx = b.x - WorldView.CameraX, sy = b.y - WorldView.CameraY;
        // The bounds are a 640 by 480 screen with 100 pixels around it. Being outside is not
        // enough: the bullet also has to be older than its keepFrames.
        if ((sx < -100 || sx > 740 || sy < -100 || sy > 580) && b.frame > b.keepFrames)
            b.active = 0;
        else
            anyActive = true;
    }
    if (!anyActive && (ownerState == EnemyAlive || ownerState == EnemyHurt))
        g.state = GroupFree;
}

void DrawEnemyBullets() {
    KitFilterMode(1);
    for (const EnemyBulletGroup& g : EnemyBulletGroups) {
        if (g.state != GroupFiring)
            continue;
        for (int i = 0; i < g.scanEnd; i++) {
            const EnemyBullet& b = g.bullets[i];
            if (b.active != 1)
                continue;
            // Half a turn is taken off, so a shot to the left, at GamePi, is drawn unrotated.
            KitDrawRotated((float)(b.x - WorldView.CameraX), (float)(b.y - WorldView.CameraY), 1.0,
                           b.angle - GamePi, EnemyBulletImage(), 1, 0);
        }
    }
    KitFilterMode(0);
}

void ClearEnemyBullets() {
    for (EnemyBulletGroup& g : EnemyBulletGroups)
        ClearBulletGroup(g);
}

int CountEnemyBullets() {
    int n = 0;
    // A free group has no active bullets, so skipping it loses none.
    for (const EnemyBulletGroup& g : EnemyBulletGroups)
        if (g.state != GroupFree)
            for (int i = 0; i < g.scanEnd; i++)
                n += g.bullets[i].active == 1;
    return n;
}
