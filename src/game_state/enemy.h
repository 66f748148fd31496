// Enemies and their bullet groups.
#pragma once

#include "game_state/stage.h"

enum { EnemyFree = 0, EnemyAlive = 1, EnemyHurt = 2, EnemyDead = 3 };

struct EnemySlot {
    int state;
    int cell;
    unsigned char facingRight;
    unsigned char flying;
    double x, y;
    double reach;
    double vx, vy;
    int behaviour;
    int frame;
    int imageSet;
    HitBox box;
    double boxWidth, boxHeight;
    int life;
    int jumpRequest;
    double jumpSpeed;
    int hurtTimer;
};

constexpr int EnemyCapacity = 256;
extern EnemySlot EnemyTable[EnemyCapacity];

struct EnemyBullet {
    int active;
    int frame;
    int keepFrames;
    int damage;
    double x, y;
    double radius;
    double angle;
    double speed;
};

constexpr int EnemyBulletsPerGroup = 1024;
constexpr int EnemyBulletGroupCount = 128;

struct EnemyBulletGroup {
    int state; // 0 free, 1 firing, 2 stopped
    int script;
    int frame;
    int owner;
    int scanEnd; // bullets at this index and above have never flown since the group started
    EnemyBullet bullets[EnemyBulletsPerGroup];
};
extern EnemyBulletGroup EnemyBulletGroups[EnemyBulletGroupCount];

// One entry of the stage's enemy list.
struct EnemyListEntry {
    double x, y, reach;
    int imageSet, slot, behaviour, life;
    double boxWidth, boxHeight;
};
constexpr int EnemyListCapacity = 256;
extern EnemyListEntry EnemyList[EnemyListCapacity];
