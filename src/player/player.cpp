/*
 * Runs the character's frame in two halves that share the global PlayerState. UpdatePlayer turns
 * keys into speed and pose, builds the hit box, then deals with hits and death; MovePlayer
 * corrects the speed against the terrain, adds gravity and jumps, and only then changes the
 * position by it. The frame counter links them: a hit sets it to 0, MovePlayer raises it by one,
 * and the hurt pose, the invincibility and the death sequence are timed by it. Later steps
 * overwrite the speed and pose left by earlier ones, so the order of calls matters.
 */
#include "player/player.h"

#include "effect/effect.h"
#include "game_state/boss.h"
#include "game_state/enemy.h"
#include "game_state/flow.h"
#include "game_state/sound.h"
#include "input/input.h"
#include "stage/stage.h"
#include "stage/terrain.h"

#include <cstring>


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

void Request(int sound) {
    SoundRequest[sound] = 1;
}

// Called once a frame, after walking and before the hits. A size changed later in the frame, as by
// UpdateSuperForm, counts from the next frame.
void UpdateBox() {
    PlayerState.box =
        CentredBox(PlayerState.x, PlayerState.y, PlayerState.width, PlayerState.height);
}

// A fresh press of a direction while walking: a second one within 20 frames on the ground dashes.
void FreshPress(int* sincePress, unsigned char* dashFlag, double dashSpeed) {
    // WalkAndDash adds one to the count each frame, so a press 19 frames after the last one sees
    // 19 and dashes, and one after 20 does not. In the air there is no dash, but the count still
    // restarts.
    if (*sincePress < DashPressWindow && PlayerState.jumps == 0) {
        *dashFlag = 1;
        PlayerState.vx = dashSpeed;
        PlayerState.action = ActDash;
        Request(SoundDash);
    }
    *sincePress = 0;
}

// A knock-back value kept in single precision, as the hurt reaction stores it.
float HitKnockBack;

// Leaves vx alone and stores the push in HitKnockBack, which PlayerTakeHits writes to vx at its
// end. The push is away from the source: a player at 100 hit from 130 gets -6. At equal x it goes
// left.
void TakeHit(double sourceX, int damage) {
    PlayerState.action = ActHurt;
    PlayerState.counter = 0;
    Request(SoundHit);
    HitKnockBack = PlayerState.x - sourceX > 0 ? (float)KnockBack : (float)-KnockBack;
    PlayerState.life -= damage;
    PlayerState.state = PlayerInvincible;
}

} // namespace

void ResetPlayer() {
    // Clearing comes first, so the fields not set below, such as the speed, jumps and charge,
    // start from zero.
    memset(&PlayerState, 0, sizeof PlayerState);
    PlayerState.state = PlayerNormal;
    PlayerState.x = 30;
    PlayerState.y = 5200;
    PlayerState.reach = 56;
    PlayerState.lives = 3;
    PlayerState.bombs = 3;
    PlayerState.life = 30;
    PlayerState.maxLife = 30;
    PlayerState.facingRight = 1;
    PlayerState.width = 60;
    PlayerState.height = 80;
}

namespace {

// What is left of the frame's walk after a dash's step: the walk itself, or the slowing down.
struct AfterDash {
    // A dash step returns exactly one of the two as true; after a walk, WalkAndDash turns friction
    // on as well.
    bool walk, friction;
};

// A dash to the right: held, it keeps its speed up to the hold limit; let go, it slows to a
// stop. Left reverses it at once at full speed, facing and pose unchanged.
AfterDash DashRightStep(int right, int left) {
    PlayerRecord& p = PlayerState;
    if (right > 0 && p.sinceRightPress <= DashHoldLimit) {
        p.vx = DashSpeed;
        p.action = ActDash;
    } else {
        p.vx -= Friction;
        if (p.vx <= 0) {
            p.vx = 0;
            // If right is still held, WalkStep runs in this same frame and takes the key for a
            // fresh press. The count is then past 40, so no new dash starts: the walk goes on at 3
            // and the count restarts.
            p.prevRightHeld = 0;
            p.dashRight = 0;
            p.action = ActStand;
        }
    }
    if (left > 0) {
        p.vx = -DashSpeed;
        p.dashRight = 0;
        p.dashLeft = 1;
        return {false, true};
    }
    // While the dash lasts, SlowDown runs after this step. Facing right with the key let go, it
    // takes another 0.5, so 9 falls to 0 in 9 frames; with the key still held past the limit only
    // this step slows it, and it takes 18.
    bool walk = p.dashRight == 0 && p.dashLeft == 0;
    return {walk, !walk};
}

// A dash to the left, as the right one but for the other key: pressing right ends it at once.
AfterDash DashLeftStep(int right, int left) {
    PlayerRecord& p = PlayerState;
    if (left > 0 && p.sinceLeftPress <= DashHoldLimit) {
        p.vx = -DashSpeed;
        p.action = ActDash;
    } else {
        p.vx += Friction;
        if (p.vx >= 0) {
            p.vx = 0;
            p.prevLeftHeld = 0;
            p.dashLeft = 0;
            p.action = ActStand;
        }
    }
    // With dashLeft cleared, walk comes out true and WalkStep already walks right in this frame.
    if (right > 0) {
        p.vx = 0;
        p.dashLeft = 0;
    }
    bool walk = p.dashRight == 0 && p.dashLeft == 0;
    return {walk, !walk};
}

// Walking, right before left; a fresh press may start a dash (not in the super form).
void WalkStep(int right, int left, double walkSpeed) {
    PlayerRecord& p = PlayerState;
    if (right > 0) {
        p.vx = walkSpeed;
        p.facingRight = 1;
        p.action = ActRun;
        // The key's state from the last frame makes a long hold count as one press. FreshPress has
        // to come after the walking values, because a dash overwrites the speed and pose.
        if (p.prevRightHeld == 0 && !SuperForm.active)
            FreshPress(&p.sinceRightPress, &p.dashRight, DashSpeed);
    } else if (left > 0) {
        p.vx = -walkSpeed;
        p.facingRight = 0;
        p.action = ActRun;
        if (p.prevLeftHeld == 0 && !SuperForm.active)
            FreshPress(&p.sinceLeftPress, &p.dashLeft, -DashSpeed);
    }
}

// Moving with the key of its facing let go, the character slows down to a standstill.
void SlowDown(int right, int left) {
    PlayerRecord& p = PlayerState;
    // At a full standstill the pose is left as it is.
    if (p.vx * p.vx + p.vy * p.vy <= 0)
        return;
    // The facing picks the direction of the slowing, not the sign of vx: facing right with the key
    // up, a vx of 0.5 or less becomes 0 at once.
    if (p.facingRight == 1 && right == 0) {
        p.vx -= Friction;
        if (p.vx <= 0) {
            p.vx = 0;
            p.action = ActStand;
        }
    }
    if (p.facingRight == 0 && left == 0) {
        p.vx += Friction;
        if (p.vx >= 0) {
            p.vx = 0;
            p.action = ActStand;
        }
    }
}

} // namespace

void WalkAndDash() {
    int right = RoleState(BtnRight), left = RoleState(BtnLeft);
    double walkSpeed = SuperForm.active ? SuperWalkSpeed : WalkSpeed;
    // While hurt, the knock-back speed must not be replaced by a walk. The press counts and the
    // remembered keys stand still too.
    if (PlayerState.action == ActHurt)
        return;
    if (PlayerState.state == PlayerNormal || PlayerState.state == PlayerInvincible ||
        PlayerState.state == PlayerBig) {
        AfterDash next = PlayerState.dashRight == 1  ? DashRightStep(right, left)
                         : PlayerState.dashLeft == 1 ? DashLeftStep(right, left)
                                                     : AfterDash{true, false};
        if (next.walk) {
            WalkStep(right, left, walkSpeed);
            // Without a key WalkStep changes nothing, so this friction is what stops a walker: 3.0
            // reaches 0 in six frames.
            next.friction = true;
        }
        if (next.friction)
            SlowDown(right, left);
    }
    PlayerState.sinceRightPress += 1;
    PlayerState.sinceLeftPress += 1;
    // Stored last, since the steps above compare the keys with the previous frame's; stored
    // earlier, no press would look fresh.
    PlayerState.prevRightHeld = right;
    PlayerState.prevLeftHeld = left;
}

void PlayerTakeHits() {
    // Starts as the present speed, so in later frames of the hurt pose, without a new hit, the
    // write to vx below keeps the push going.
    HitKnockBack = (float)PlayerState.vx;
    // The state is tested once for all sources. TakeHit makes the player invincible, yet the rest
    // are still checked in this frame: an enemy and a bullet together cost both damages, and the
    // last hit decides the direction of the push.
    if (PlayerState.state == PlayerNormal && !SuperForm.active) {
        for (int i = 0; i < EnemyCapacity; i++) {
            const EnemySlot& e = EnemyTable[i];
            if (e.state == EnemyAlive && BoxesOverlap(e.box, PlayerState.box)) {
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
                if (b.active == 1 && CircleTouchesBox(PlayerState.box, b.x, b.y, b.radius)) {
                    b.active = 0;
                    TakeHit(b.x, b.damage);
                }
            }
        }
        if (BossState.state == BossFighting && BoxesOverlap(BossState.box, PlayerState.box))
            TakeHit(BossState.x, 1);
        for (BossBullet& b : BossBulletsInUse())
            if (b.alive == 1 && CircleTouchesBox(PlayerState.box, b.x, b.y, b.radius)) {
                b.alive = 0;
                TakeHit(b.x, b.damage);
            }
        if (BossMelee.active == 1 && (BoxesOverlap(PlayerState.box, BossMelee.upperBox) ||
                                      BoxesOverlap(PlayerState.box, BossMelee.frontBox)))
            TakeHit(BossState.x, BossMelee.damage);
        if (WorldView.WorldHeight + 200 < PlayerState.y) {
            PlayerState.life -= 32; // falling out of the world always kills
            // UpdatePlayerDeath, later in this frame, shows its burst only at counter 0. A full
            // life of 30 becomes -2 here, below zero as UpdatePlayer asks.
            PlayerState.counter = 0;
        }
    }
    if (SuperForm.active)
        return;
    if (PlayerState.action == ActHurt)
        PlayerState.vx = HitKnockBack;
    // Frames since the hit: the hurt pose ends at 30 and the invincibility at 180. Both tests are
    // for equality, so the counter must rise by exactly one a frame.
    if (PlayerState.counter == 30)
        PlayerState.action = ActStand;
    else if (PlayerState.counter == 180 && PlayerState.state == PlayerInvincible)
        PlayerState.state = PlayerNormal;
}

void UpdatePlayerDeath() {
    if (PlayerState.state != PlayerDead)
        return;
    if (PlayerState.counter == 0) {
        SpawnStarBurst(PlayerState.x, PlayerState.y);
        Request(SoundDeath);
    } else if (PlayerState.counter >= 120 && PlayerState.counter <= 239) {
        // The fraction is cut off, so 255 becomes 252 and then 249: three a frame on the way down
        // to 0.
        ScreenBrightness = (int)(ScreenBrightness - 2.2);
    } else if (PlayerState.counter == 240) {
        // Taken at one exact count, so a death costs one life, and a frame before the scene is
        // chosen from what is left. Zero lives still restart the stage; starting with 3, the
        // fourth death ends the game.
        PlayerState.lives -= 1;
    } else if (PlayerState.counter > 240) {
        if (PlayerState.lives < 0) {
            GameScene = SceneGameOver;
            CueMusic(MusicTitleLoad);
        } else {
            GameScene = SceneStageRestart;
            CueMusic(MusicStageLoad);
        }
    }
}

void PlayerTerrainAndJump() {
    TerrainSegment *floor = nullptr, *wall = nullptr, *ceiling = nullptr;
    bool standing = false;
    if (QueryTerrain(PlayerState.x, PlayerState.y, PlayerState.reach, &floor, &wall, &ceiling) ==
        0) {
        PlayerState.action = ActAir;
    } else {
        if (floor) {
            // Y grows downwards. A jump just begun may still touch the floor, and clearing jumps
            // then would count it as landed.
            if (PlayerState.vy > 0) { // landing: only when falling
                PlayerState.vy = 0;
                PlayerState.jumps = 0;
            }
            SettleOnFloor(*floor, PlayerState.x, &PlayerState.y, PlayerState.reach, &PlayerState.vx,
                          &PlayerState.vy);
            standing = true;
        }
        if (ceiling) {
            // The rise turns into a fall of the same speed, and the player is set one reach below
            // the line.
            PlayerState.vy = -PlayerState.vy;
            PlayerState.y = TerrainLineY(*ceiling, PlayerState.x) + PlayerState.reach;
        }
        if (wall && OnFreeSide(*wall, PlayerState.x, PlayerState.y)) {
            double nx, ny;
            SegmentNormal(*wall, &nx, &ny);
            PlayerState.action = ActStand;
            PlayerState.x += nx;
            PlayerState.vx = 0;
        }
    }
    // Comes after the wall, whose standing pose would otherwise show in mid-jump.
    if (PlayerState.jumps > 0)
        PlayerState.action = ActAir;
    int jump = RoleState(BtnJump);
    if (standing && PlayerState.jumps == 0) {
        if (jump == 1) {
            PlayerState.jumps = 1;
            PlayerState.vy -= JumpSpeed; // on a slope this adds to the slope's own vertical speed
            PlayerState.action = ActAir;
            Request(SoundJump);
        }
        return; // no gravity on the ground
    }
    PlayerState.vy += Gravity;
    if (PlayerState.vy >= FallLimit)
        PlayerState.vy = FallLimit;
    else if (PlayerState.vy < 0 && jump == 0)
        PlayerState.vy = 0; // letting go cuts the jump short
    // With the speed at 0 after the button is let go, the next jump stays open for 15 frames,
    // until the fall reaches 8. The speed is set, not added to, so the jump has its full height
    // even out of a fall. Walking off an edge leaves jumps at 0, which gives two jumps in the air.
    if (PlayerState.vy > -AirJumpWindow && PlayerState.vy < AirJumpWindow && jump == 1 &&
        PlayerState.jumps < 2) {
        PlayerState.vy = -JumpSpeed;
        PlayerState.jumps += 1;
        PlayerState.action = ActAir;
        Request(SoundJump);
    }
}

void UpdatePlayer() {
    WalkAndDash();
    UpdateBox();
    FollowCamera();
    if (!SuperForm.active && RoleState(BtnModeChange) == 1) {
        Request(SoundModeChange);
        if (PlayerState.mode != ModeBlade) {
            PlayerState.mode = ModeBlade;
        } else {
            // Shot mode does not run UpdateBladeSwing, so a swing left active would never end and
            // would go on holding the character still on the ground.
            BladeAttack.active = 0;
            PlayerState.mode = ModeShot;
        }
    }
    UpdateSuperForm();
    if (BladeAttack.active == 1 &&
        PlayerState.jumps == 0) { // a swing on the ground stops the character
        // Has to follow WalkAndDash, whose speed for this frame it cancels.
        PlayerState.dashRight = PlayerState.dashLeft = 0;
        PlayerState.vx = 0;
    }
    PlayerTakeHits();
    // Checked after the hits, so dying begins in the frame of the fatal one, while the counter is
    // still 0. A life of exactly 0 is still alive.
    if ((PlayerState.state == PlayerNormal || PlayerState.state == PlayerInvincible) &&
        PlayerState.life < 0)
        PlayerState.state = PlayerDead;
    UpdatePlayerDeath();
}

// The terrain step works on the position before the move and settles the speed that is then added.
// The counter rises last, so UpdatePlayer has already seen the 0 set by a hit.
void MovePlayer() {
    PlayerTerrainAndJump();
    PlayerState.x += PlayerState.vx;
    PlayerState.y += PlayerState.vy;
    PlayerState.counter += 1;
}

void ResetPlayerState() {
    ResetPlayer();
    BombState = {};
    SuperForm = {};
    BladeAttack = {};
    memset(PlayerShots, 0, sizeof PlayerShots);
    ForgetPlayerImages();
}
