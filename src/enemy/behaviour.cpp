// The fifteen enemy behaviours (timetables over the enemy's frame) and the movement step they
// all share: terrain, jumps and gravity.
#include "enemy/enemy.h"
#include "game_state/angle.h"
#include "game_state/player.h"
#include "numbers/trig.h"
#include "stage/terrain.h"

#include <cmath>

namespace {

constexpr double SixDegrees = Degrees(6);
constexpr double ThreeDegrees = Degrees(3);
constexpr double OneAndAHalfDegrees = Degrees(1.5);
constexpr double Gravity = 0.5;
constexpr double FallLimit = 20.0;

double Toward(const EnemySlot& e, double speed) {
    return e.facingRight ? speed : -speed;
}

void Face(int i) {
    EnemyTable[i].facingRight = FacesPlayer(i);
}

// 0: hovers, glides 480 pixels right, hovers facing left, glides back.
void HoverPatrol(int i) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame, b = t % 720;
    e.flying = 1;
    e.cell = (t % 40) / 10;
    float bob = 2.0f * Cosf((float)((b % 60) * SixDegrees));
    float glide = 4.0f * Cosf((float)((b % 120) * OneAndAHalfDegrees));
    if (b < 240) {
        e.vx = 0, e.vy = bob, e.facingRight = 1;
    } else if (b < 360) {
        e.vx = 4, e.vy = glide, e.facingRight = 1;
    } else if (b < 600) {
        e.vx = 0, e.vy = bob, e.facingRight = 0;
    } else {
        e.vx = -4, e.vy = glide, e.facingRight = 0;
    }
}

// 1: walks one way for ever, the sheet played backwards when walking left.
void Walker(int i) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame, n = (t % 80) / 10;
    if (t == 0)
        Face(i);
    e.flying = 0;
    e.vx = Toward(e, 3);
    e.cell = e.facingRight ? n : 7 - n;
}

// 2: sits facing the player, hops towards it.
void Hopper(int i) {
    EnemySlot& e = EnemyTable[i];
    int b = e.frame % 240;
    e.flying = 0;
    if (b < 100) {
        Face(i);
        e.vx = 0;
        e.cell = 0;
    } else if (b == 120) {
        e.cell = 1;
        e.vx = Toward(e, 3);
        e.jumpRequest = 1;
        e.jumpSpeed = -10;
    } else if (b == 160) {
        e.vx = 0;
        e.cell = 0;
    } else if (b > 160 && b % 30 == 0) {
        Face(i);
    }
}

// 3: as the hopper, with one aimed shot before each hop.
void ShootingHopper(int i) {
    EnemySlot& e = EnemyTable[i];
    int b = e.frame % 300;
    e.flying = 0;
    if (b < 100) {
        Face(i);
        e.vx = 0;
        e.vy = 0;
        e.cell = 1;
    } else if (b == 100) {
        StartEnemyBulletGroup(i, 0);
        e.cell = 0;
    } else if (b < 120) {
        e.cell = 0;
    } else if (b == 120) {
        e.cell = 2;
        e.vx = Toward(e, 3);
        e.jumpRequest = 1;
        e.jumpSpeed = -10;
    } else if (b == 160) {
        e.cell = 1;
        e.vx = 0;
    } else if (b == 180 || b == 210 || b == 240 || b == 270) {
        Face(i);
    }
}

// 4: drifts on a wave, then swoops at 10 pixels a frame.
void Swooper(int i) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame, b = t % 300;
    e.cell = (t % 20) / 5;
    e.flying = 1;
    e.jumpRequest = 1;
    if (b == 0) {
        Face(i);
    } else if (b < 240) {
        e.vy = 5 * Sin((b % 60) * SixDegrees);
        e.vx = Toward(e, 0.5);
    } else {
        e.vy = 0;
        e.vx = Toward(e, 10);
    }
}

void WalkerAt(int i, double speed) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame;
    if (t % 300 == 0)
        Face(i);
    else
        e.vx = Toward(e, speed);
    e.flying = 0;
    e.cell = (t % 40) / 10;
}

// 5 and 6: walk towards where the player was, turning every 300 frames.
void SlowWalker(int i) {
    WalkerAt(i, 1);
}

void QuickWalker(int i) {
    WalkerAt(i, 3);
}

// 7: a turret that shoots straight every 180 frames.
void Turret(int i) {
    EnemySlot& e = EnemyTable[i];
    e.flying = 0;
    if (e.frame == 1)
        StartEnemyBulletGroup(i, 1);
}

// 8: patrols and, within 200 pixels, flies at the player.
void Chaser(int i) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame;
    e.flying = 1;
    e.cell = (t % 40) / 10;
    double dx = PlayerState.x - e.x, dy = PlayerState.y - e.y;
    if (dx * dx + dy * dy <= 40000) {
        float a = Atan2f((float)dy, (float)dx);
        e.vx = 2 * Cosf(a);
        e.vy = 2 * Sinf(a);
    } else {
        e.vx = 3 * Cos((t % 120) * ThreeDegrees);
        e.vy = 0;
    }
}

// 9: bobs up and down in place.
void Bobber(int i) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame;
    e.flying = 1;
    e.vy = 4 * Sin((t % 120) * ThreeDegrees);
    e.cell = (t % 40) / 10;
}

// 10: flies loops.
void Looper(int i) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame;
    e.vx = 2 * Cos((t % 120) * ThreeDegrees);
    e.vy = 3 * Cos((t % 240) * OneAndAHalfDegrees);
    e.flying = 1;
    e.cell = (t % 40) / 10;
}

// 11: paces left and right.
void Pacer(int i) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame, b = t % 300;
    if (b < 150) {
        e.vx = -1.5;
        e.facingRight = 0;
    } else {
        e.vx = 1.5;
        e.facingRight = 1;
    }
    e.flying = 0;
    e.cell = (t % 40) / 10 + 1;
}

// 12: drifts to the left on a wave.
void Drifter(int i) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame;
    e.vx = -1;
    e.facingRight = 0;
    e.vy = 2 * Cos((t % 120) * ThreeDegrees);
    e.flying = 1;
    e.cell = (t % 20) / 5;
}

// 13: waits, rises, chases the player, then drifts away upwards.
void RisingChaser(int i) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame, b = t % 720;
    e.flying = 1;
    e.cell = (t % 40) / 10;
    if (b < 120) {
        e.vx = 0;
        e.vy = 0;
        e.facingRight = 0;
    } else if (b < 240) {
        e.jumpRequest = 1;
        e.jumpSpeed = -1;
    } else if (b < 480) {
        Face(i);
        double a = Atan2(PlayerState.y - e.y, PlayerState.x - e.x);
        e.vx = 2 * Cos(a);
        e.vy = 2 * Sin(a);
    } else if (b == 480) {
        e.vx = 1;
        e.jumpRequest = 1;
        e.jumpSpeed = -0.1;
    } else {
        e.vy -= 0.1;
    }
}

// 14: creeps, dashes left in three hops, creeps back, dashes right.
void DashingHopper(int i) {
    EnemySlot& e = EnemyTable[i];
    int t = e.frame, b = t % 720, k = b % 60;
    int walkCell = (t % 40) / 10;
    e.flying = 0;
    if (b < 180) {
        e.vx = -0.5;
        e.facingRight = 0;
        e.cell = walkCell;
    } else if (b < 360) {
        e.cell = 4;
        e.vx = 3 * Cos(k * ThreeDegrees + GamePi) - 3;
        if (k == 0) {
            e.jumpSpeed = -5;
            e.jumpRequest = 1;
            e.cell = 0;
        }
    } else if (b < 480) {
        e.facingRight = 1;
        e.vx = 0.5;
        e.cell = walkCell;
    } else if (b < 540) {
        e.vx = 0;
        e.cell = 0;
    } else if (b < 600) {
        e.cell = 4;
        e.vx = 4 * Cos(k * ThreeDegrees) + 4;
        if (b == 540) {
            e.jumpSpeed = -5;
            e.jumpRequest = 1;
        }
    } else {
        e.vx = 0.5;
        e.cell = walkCell;
    }
}

typedef void (*Behaviour)(int enemy);

const Behaviour EnemyBehaviours[15] = {
    HoverPatrol, Walker, Hopper, ShootingHopper, Swooper, SlowWalker,   QuickWalker,   Turret,
    Chaser,      Bobber, Looper, Pacer,          Drifter, RisingChaser, DashingHopper,
};

// Terrain, jumps and gravity, then the step along the velocity.
void Move(EnemySlot& e) {
    TerrainSegment *floor = nullptr, *wall = nullptr, *ceiling = nullptr;
    bool standing = false;
    if (QueryTerrain(e.x, e.y, e.reach, &floor, &wall, &ceiling)) {
        if (floor) {
            if (e.vy > 0) { // a landing ends the jump request
                e.vy = 0;
                e.jumpRequest = 0;
            }
            SettleOnFloor(*floor, e.x, &e.y, e.reach, &e.vx, &e.vy);
            standing = true;
        }
        if (wall) {
            double nx, ny;
            SegmentNormal(*wall, &nx, &ny);
            e.x += nx;
            e.vx = 0;
        }
    }
    if (standing && e.jumpRequest > 0) {
        e.vy = e.jumpSpeed;
    } else if (!standing && e.flying == 0) {
        e.vy += Gravity;
        if (e.vy > FallLimit)
            e.vy = FallLimit;
    }
    e.frame += 1;
    e.x += e.vx;
    e.y += e.vy;
}

} // namespace

void UpdateEnemies() {
    if (BombState.active)
        return; // the bomb freezes every enemy
    for (int i = 0; i < EnemyCapacity; i++) {
        EnemySlot& e = EnemyTable[i];
        if (e.state != EnemyAlive && e.state != EnemyHurt)
            continue;
        if (e.behaviour >= 0 && e.behaviour < 15)
            EnemyBehaviours[e.behaviour](i);
        Move(e);
    }
}
