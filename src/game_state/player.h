// The player character's record.
#pragma once

#include "game_state/stage.h"

enum { PlayerDead = 0, PlayerNormal = 1, PlayerInvincible = 2, PlayerBig = 4 };
enum {
    ActStand = 0,
    ActRun = 1,
    ActDash = 2,
    ActAir = 3,
    ActShoot = 7,
    ActSwing = 8,
    ActAirShoot = 9,
    ActAirSwing = 10,
    ActHurt = 12
};
enum { ModeBlade = 0, ModeShot = 1 };

struct PlayerRecord {
    int state;
    double vx, vy;
    double x, y; // centre of the character
    double reach;
    int lives;
    int bombs;
    int life;
    int maxLife;
    int counter;
    unsigned char facingRight;
    unsigned char dashRight;
    int prevRightHeld;
    int sinceRightPress;
    unsigned char dashLeft;
    int prevLeftHeld;
    int sinceLeftPress;
    int jumps;
    int action;
    HitBox box;
    double width, height;
    int charge;
    int mode;
};
extern PlayerRecord PlayerState;

// The bomb: 1 while it runs, its frame number from 1.
struct BombRecord {
    int active;
    int timer;
};
extern BombRecord BombState;

// The super form: 1 while it lasts, frames since it began.
struct SuperFormRecord {
    int active;
    int timer;
};
extern SuperFormRecord SuperForm;

// The blade swing (a punch in the super form): two boxes fixed in the world for 10 frames.
struct BladeRecord {
    int active;
    int counter; // 1 in the swing's first frame
    HitBox arcBox;
    HitBox frontBox;
};
extern BladeRecord BladeAttack;

struct PlayerShot {
    int active;
    unsigned char facingRight;
    int age;
    int damage;
    int kind; // 0 normal, 1 charged
    double x, y;
    double radius;
    double speed;
};
constexpr int PlayerShotCount = 3;
extern PlayerShot PlayerShots[PlayerShotCount];
