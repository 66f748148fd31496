// The boss, its melee attack and its bullet pool.
#pragma once

#include "game_state/stage.h"

#include <span>

struct BossRecord {
    int state; // 0 none, 1 fighting, 2 hurt, 3 defeated
    double x, y;
    double reach;
    double vx, vy;
    HitBox box;
    double boxWidth, boxHeight;
    unsigned char facing; // 1 right
    unsigned char flying;
    int script;
    int life, lifeMax;
    int frame;
    int action;
    double angle;
    int jumpRequest;
    double jumpSpeed;
    int hurtTimer;
};
extern BossRecord BossState;

struct BossMeleeRecord {
    int active;
    int frame;
    int damage;
    int kind;
    HitBox upperBox;
    HitBox frontBox;
};
extern BossMeleeRecord BossMelee;

struct BossBullet {
    int alive;
    int imageKind;
    int age;
    int alpha;
    int waiting;
    int blend;
    int damage;
    double x, y;
    double radius;
    double vx, vy;
    double direction;
    double drawAngle;
    double speed;
    unsigned char mirror;
    int lifetime;
};

constexpr int BossBulletCapacity = 1024;

struct BossBulletPoolRecord {
    int active;
    int pattern;
    int frame;
    int scanEnd; // bullets at this index and above have not been taken since the last clear
    BossBullet bullets[BossBulletCapacity];
};
extern BossBulletPoolRecord BossBulletPool;

// The bullets below the scan end: every one that may be alive (all of them if the end is out of
// range).
inline std::span<BossBullet> BossBulletsInUse() {
    int end = BossBulletPool.scanEnd;
    bool known = end >= 0 && end <= BossBulletCapacity;
    return {BossBulletPool.bullets, (size_t)(known ? end : BossBulletCapacity)};
}

// The warp animation of the rift-walking boss (poses 5 and 6).
extern int WarpAnimActive;
extern int WarpAnimFrame;
