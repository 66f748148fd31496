// The boss, its melee attack and its bullet pool.
#pragma once

#include "game_state/effect.h"
#include "game_state/stage.h"

#include <span>

// Where the boss is in its fight (BossRecord.state).
enum BossFightState { BossAbsent = 0, BossFighting = 1, BossHurt = 2, BossDefeated = 3 };

// The poses its scripts set (BossRecord.action), each drawn with its own pictures; any other
// number hides it (the scripts use PoseHidden).
enum BossPose {
    PoseStand = 0,
    PoseWalk = 1,
    PoseDash = 2,
    PoseJump = 3,
    PoseFloat = 4,
    PoseWarpIn = 5,
    PoseWarpOut = 6,
    PoseCast = 7,
    PoseMelee = 8,
    PoseSpin = 9,
    PoseAirSlash = 10,
    PoseDownSlash = 11,
    PoseHidden = 13,
};

struct BossRecord {
    int state; // a BossFightState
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
    int action; // a BossPose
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
    int blend; // a PictureBlend: BlendFaded, or drawn as it is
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
