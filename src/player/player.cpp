#include "player/player.h"

#include "effect/effect.h"
#include "game_state/boss.h"
#include "game_state/enemy.h"
#include "game_state/shell.h"
#include "game_state/sound.h"
#include "input/input.h"
#include "item/item.h"
#include "stage/stage.h"
#include "stage/terrain.h"

#include <cstring>

PlayerRecord PlayerState;
BombRecord BombState;
SuperFormRecord SuperForm;
BladeRecord BladeAttack;
PlayerShot PlayerShots[PlayerShotCount];

namespace {

constexpr double WalkSpeed = 3.0;
constexpr double SuperWalkSpeed = 6.0;
constexpr double DashSpeed = 9.0;
constexpr double Friction = 0.5;
constexpr int DashPressWindow = 20; // a second fresh press within this starts a dash
constexpr int DashHoldLimit = 40;   // frames after the press a held dash keeps its speed
constexpr double JumpSpeed = 10.0;
constexpr double Gravity = 0.5;
constexpr double FallLimit = 12.0;
constexpr double AirJumpWindow = 8.0;
constexpr double KnockBack = 6.0;

PlayerRecord& P = PlayerState;

void Request(int sound) {
    SoundRequest[sound] = 1;
}

void UpdateBox() {
    P.box = CentredBox(P.x, P.y, P.width, P.height);
}

// A fresh press of a direction while walking: a second one within 20 frames on the ground dashes.
void FreshPress(int* sincePress, unsigned char* dashFlag, double dashSpeed) {
    if (*sincePress < DashPressWindow && P.jumps == 0) {
        *dashFlag = 1;
        P.vx = dashSpeed;
        P.action = ActDash;
        Request(SoundDash);
    }
    *sincePress = 0;
}

// A knock-back value kept in single precision, as the hurt reaction stores it.
float HitKnockBack;

void TakeHit(double sourceX, int damage) {
    P.action = ActHurt;
    P.counter = 0;
    Request(SoundHit);
    HitKnockBack = P.x - sourceX > 0 ? (float)KnockBack : (float)-KnockBack;
    P.life -= damage;
    P.state = PlayerInvincible;
}

} // namespace

void ResetPlayer() {
    memset(&PlayerState, 0, sizeof PlayerState);
    P.state = PlayerNormal;
    P.x = 30;
    P.y = 5200;
    P.reach = 56;
    P.lives = 3;
    P.bombs = 3;
    P.life = 30;
    P.maxLife = 30;
    P.facingRight = 1;
    P.width = 60;
    P.height = 80;
}

void WalkAndDash() {
    int R = RoleState(BtnRight), L = RoleState(BtnLeft);
    double W = SuperForm.active ? SuperWalkSpeed : WalkSpeed;
    if (P.action == ActHurt)
        return;
    bool walk = false, friction = false;
    if (P.state == PlayerNormal || P.state == PlayerInvincible || P.state == PlayerBig) {
        if (P.dashRight == 1) {
            if (R > 0 && P.sinceRightPress <= DashHoldLimit) {
                P.vx = DashSpeed;
                P.action = ActDash;
            } else {
                P.vx -= Friction;
                if (P.vx <= 0) {
                    P.vx = 0;
                    P.prevRightHeld = 0;
                    P.dashRight = 0;
                    P.action = ActStand;
                }
            }
            if (L > 0) {
                // Reversed: the dash goes left at full speed, facing and pose unchanged.
                P.vx = -DashSpeed;
                P.dashRight = 0;
                P.dashLeft = 1;
                friction = true;
            } else {
                walk = P.dashRight == 0 && P.dashLeft == 0;
                friction = !walk;
            }
        } else if (P.dashLeft == 1) {
            if (L > 0 && P.sinceLeftPress <= DashHoldLimit) {
                P.vx = -DashSpeed;
                P.action = ActDash;
            } else {
                P.vx += Friction;
                if (P.vx >= 0) {
                    P.vx = 0;
                    P.prevLeftHeld = 0;
                    P.dashLeft = 0;
                    P.action = ActStand;
                }
            }
            if (R > 0) { // pressing right ends a left dash at once
                P.vx = 0;
                P.dashLeft = 0;
            }
            walk = P.dashRight == 0 && P.dashLeft == 0;
            friction = !walk;
        } else {
            walk = true;
        }
        if (walk) {
            if (R > 0) {
                P.vx = W;
                P.facingRight = 1;
                P.action = ActRun;
                if (P.prevRightHeld == 0 && !SuperForm.active)
                    FreshPress(&P.sinceRightPress, &P.dashRight, DashSpeed);
            } else if (L > 0) {
                P.vx = -W;
                P.facingRight = 0;
                P.action = ActRun;
                if (P.prevLeftHeld == 0 && !SuperForm.active)
                    FreshPress(&P.sinceLeftPress, &P.dashLeft, -DashSpeed);
            }
            friction = true;
        }
        if (friction && P.vx * P.vx + P.vy * P.vy > 0) {
            if (P.facingRight == 1 && R == 0) {
                P.vx -= Friction;
                if (P.vx <= 0) {
                    P.vx = 0;
                    P.action = ActStand;
                }
            }
            if (P.facingRight == 0 && L == 0) {
                P.vx += Friction;
                if (P.vx >= 0) {
                    P.vx = 0;
                    P.action = ActStand;
                }
            }
        }
    }
    P.sinceRightPress += 1;
    P.sinceLeftPress += 1;
    P.prevRightHeld = R;
    P.prevLeftHeld = L;
}

void PlayerTakeHits() {
    HitKnockBack = (float)P.vx;
    if (P.state == PlayerNormal && !SuperForm.active) {
        for (int i = 0; i < EnemyCapacity; i++) {
            const EnemySlot& e = EnemyTable[i];
            if (e.state == EnemyAlive && BoxesOverlap(e.box, P.box)) {
                TakeHit(e.x, 1);
                break; // only the first enemy counts
            }
        }
        for (int g = 0; g < EnemyBulletGroupCount; g++) {
            EnemyBulletGroup& group = EnemyBulletGroups[g];
            if (group.state != 1)
                continue;
            for (int k = 0; k < group.scanEnd; k++) {
                EnemyBullet& b = group.bullets[k];
                if (b.active == 1 && CircleTouchesBox(P.box, b.x, b.y, b.radius)) {
                    b.active = 0;
                    TakeHit(b.x, b.damage);
                }
            }
        }
        if (BossState.state == 1 && BoxesOverlap(BossState.box, P.box))
            TakeHit(BossState.x, 1);
        for (BossBullet& b : BossBulletPool.bullets)
            if (b.alive == 1 && CircleTouchesBox(P.box, b.x, b.y, b.radius)) {
                b.alive = 0;
                TakeHit(b.x, b.damage);
            }
        if (BossMelee.active == 1 &&
            (BoxesOverlap(P.box, BossMelee.upperBox) || BoxesOverlap(P.box, BossMelee.frontBox)))
            TakeHit(BossState.x, BossMelee.damage);
        if (WorldView.WorldHeight + 200 < P.y) {
            P.life -= 32; // falling out of the world always kills
            P.counter = 0;
        }
    }
    if (SuperForm.active)
        return;
    if (P.action == ActHurt)
        P.vx = HitKnockBack;
    if (P.counter == 30)
        P.action = ActStand;
    else if (P.counter == 180 && P.state == PlayerInvincible)
        P.state = PlayerNormal;
}

void UpdatePlayerDeath() {
    if (P.state != PlayerDead)
        return;
    if (P.counter == 0) {
        SpawnStarBurst(P.x, P.y);
        Request(SoundDeath);
    } else if (P.counter >= 120 && P.counter <= 239) {
        ScreenBrightness = (int)(ScreenBrightness - 2.2);
    } else if (P.counter == 240) {
        P.lives -= 1;
    } else if (P.counter > 240) {
        if (P.lives < 0) {
            GameScene = SceneGameOver;
            Music.state = 0;
        } else {
            GameScene = SceneStageRestart;
            Music.state = 2;
        }
    }
}

void PlayerTerrainAndJump() {
    TerrainSegment *floor = nullptr, *wall = nullptr, *ceiling = nullptr;
    bool standing = false;
    if (QueryTerrain(P.x, P.y, P.reach, &floor, &wall, &ceiling) == 0) {
        P.action = ActAir;
    } else {
        if (floor) {
            if (P.vy > 0) { // landing: only when falling
                P.vy = 0;
                P.jumps = 0;
            }
            SettleOnFloor(*floor, P.x, &P.y, P.reach, &P.vx, &P.vy);
            standing = true;
        }
        if (ceiling) {
            P.vy = -P.vy;
            P.y = TerrainLineY(*ceiling, P.x) + P.reach;
        }
        if (wall && OnFreeSide(*wall, P.x, P.y)) {
            double nx, ny;
            SegmentNormal(*wall, &nx, &ny);
            P.action = ActStand;
            P.x += nx;
            P.vx = 0;
        }
    }
    if (P.jumps > 0)
        P.action = ActAir;
    int jump = RoleState(BtnJump);
    if (standing && P.jumps == 0) {
        if (jump == 1) {
            P.jumps = 1;
            P.vy -= JumpSpeed; // on a slope this adds to the slope's own vertical speed
            P.action = ActAir;
            Request(SoundJump);
        }
        return; // no gravity on the ground
    }
    P.vy += Gravity;
    if (P.vy >= FallLimit)
        P.vy = FallLimit;
    else if (P.vy < 0 && jump == 0)
        P.vy = 0; // letting go cuts the jump short
    if (P.vy > -AirJumpWindow && P.vy < AirJumpWindow && jump == 1 && P.jumps < 2) {
        P.vy = -JumpSpeed;
        P.jumps += 1;
        P.action = ActAir;
        Request(SoundJump);
    }
}

void UpdatePlayer() {
    WalkAndDash();
    UpdateBox();
    FollowCamera();
    if (!SuperForm.active && RoleState(BtnModeChange) == 1) {
        Request(SoundModeChange);
        if (P.mode != ModeBlade) {
            P.mode = ModeBlade;
        } else {
            BladeAttack.active = 0;
            P.mode = ModeShot;
        }
    }
    UpdateSuperForm();
    if (BladeAttack.active == 1 && P.jumps == 0) { // a swing on the ground stops the character
        P.dashRight = P.dashLeft = 0;
        P.vx = 0;
    }
    PlayerTakeHits();
    if ((P.state == PlayerNormal || P.state == PlayerInvincible) && P.life < 0)
        P.state = PlayerDead;
    UpdatePlayerDeath();
    PickUpItems();
    PlayerTerrainAndJump();
    P.x += P.vx;
    P.y += P.vy;
    P.counter += 1;
}

void ResetPlayerState() {
    ResetPlayer();
    BombState = {};
    SuperForm = {};
    BladeAttack = {};
    memset(PlayerShots, 0, sizeof PlayerShots);
    ForgetPlayerImages();
}
