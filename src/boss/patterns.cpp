// The boss bullet pool and the bullet patterns the movement scripts start.
#include "boss/boss.h"
#include "game_state/angle.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "numbers/trig.h"

#include <cmath>
#include <cstring>


namespace {

constexpr double Deg30 = Degrees(30);
constexpr double Deg9 = Degrees(9);
constexpr double Deg24 = Degrees(24);
constexpr double Deg60 = Degrees(60);
constexpr double Deg90 = Degrees(90);
constexpr double Deg12 = Degrees(12);
constexpr double Deg3_33 = Degrees(10.0 / 3);

ImageHandle BulletImage = KitInvalidHandle;
ImageHandle BulletCells[2] = {KitInvalidHandle, KitInvalidHandle};

void Request(int sound) {
    SoundRequest[sound] = 1;
}

double Aim() {
    return Atan2(PlayerState.y - BossState.y, PlayerState.x - BossState.x);
}

// The lowest free record, or null when all 1024 fly. A spawn writes only the fields its pattern
// lists: a reused record keeps the rest of what it last held.
BossBullet* Take() {
    int i = FindFreeBossBullet();
    if (i < 0)
        return nullptr;
    if (i >= BossBulletPool.scanEnd)
        BossBulletPool.scanEnd = i + 1;
    BossBulletPool.bullets[i].alive = 1;
    return &BossBulletPool.bullets[i];
}

// The common fields of most spawns.
void Set(BossBullet* b, double x, double y, double direction, double drawAngle, double speed,
         double radius, int damage, int imageKind, unsigned char mirror, int lifetime) {
    b->x = x;
    b->y = y;
    b->direction = direction;
    b->drawAngle = drawAngle;
    b->speed = speed;
    b->radius = radius;
    b->damage = damage;
    b->imageKind = imageKind;
    b->mirror = mirror;
    b->lifetime = lifetime;
}

// A bullet of the main picture, flying and pointing along d from its spawn (age 0); false when
// the pool is full.
bool Shot(double x, double y, double d, double speed, double radius, int damage,
          unsigned char mirror, int lifetime) {
    BossBullet* b = Take();
    if (!b)
        return false;
    Set(b, x, y, d, d, speed, radius, damage, 0, mirror, lifetime);
    b->age = 0;
    return true;
}

void Spin(BossBullet& b) {
    b.drawAngle = (b.age % 30) * -Deg12;
}

// 0: two fans of three slashes.
void SlashFan(int f) {
    if (f != 0 && f != 15)
        return;
    int v = f == 0 ? 0 : 1;
    for (int j = 0; j < 3; j++) {
        double d = BossFacingAngle() - Deg30 + j * Deg30 + v * Deg9;
        if (Shot(BossState.x, BossState.y, d, 5, 25, 3, 0, 600))
            Request(SoundBladeHit);
    }
}

// 1: a shock wave along the ground.
void ShockWave(int f) {
    if (f != 0)
        return;
    BossBullet* b = Take();
    if (!b)
        return;
    Set(b, BossState.x, BossState.y, BossFacingAngle(), GamePi, 15, 30, 7, 1, BossState.facing,
        600);
    b->age = 0;
    Request(SoundBladeHit);
}

// 2: an aimed spiral, two turns in 60 frames.
void AimedSpiral(int f) {
    if (f % 2 != 0 || f > 58)
        return;
    int k = f / 2;
    Shot(BossState.x, BossState.y, Aim() + (k % 15) * Deg24, 4, 12, 2, 0, 600);
}

// 3: an invisible ring of 128 pixels that hurts for 60 frames.
void BlastRing(int f) {
    if (f != 0)
        return;
    BossBullet* b = Take();
    if (!b)
        return;
    b->x = BossState.x;
    b->y = BossState.y;
    b->speed = 0;
    b->radius = 128;
    b->damage = 10;
    b->imageKind = 3;
    b->lifetime = 60;
    b->age = 0;
}

// 4: fireballs drift in place, then launch at the player.
void DriftingFireballs(int f) {
    if (f % 10 == 0 && f <= 80) {
        BossBullet* b = Take();
        if (b) {
            b->direction = KitRandom(10000) * Degrees(720) / 10000 - Degrees(360);
            b->drawAngle = Deg90;
            double a = KitRandom(10000) * Degrees(720) / 10000 - Degrees(360);
            double d = KitRandom(400) - 200;
            b->x = BossState.x + Cos(a) * d;
            b->y = BossState.y + Sin(a) * d;
            b->speed = 0.5;
            b->radius = 12;
            b->damage = 2;
            b->imageKind = 0;
            b->mirror = 0;
            b->lifetime = 600;
            b->waiting = 1;
            b->blend = BlendFaded;
            b->alpha = 0;
            Request(SoundBossShot);
        }
    }
    for (BossBullet& b : BossBulletsInUse()) {
        if (b.alive != 1 || b.waiting != 1)
            continue;
        if (b.age < 30)
            b.alpha = (int)(b.alpha + 8.5);
        if (b.age % 30 == 0)
            b.direction += GamePi;
        if (b.age > 150) {
            b.waiting = 0;
            b.direction = Aim() + KitRandom(10000) * Degrees(90) / 10000 - Degrees(45);
        }
    }
    for (BossBullet& b : BossBulletsInUse())
        if (b.alive == 1 && b.waiting == 0) {
            b.drawAngle = b.direction;
            b.speed = 6;
        }
}

// The blades of patterns 5 and 6: spin in place, then fly at the player after 120 frames.
void SteerBlades() {
    for (BossBullet& b : BossBulletsInUse()) {
        if (b.alive != 1 || b.waiting != 1)
            continue;
        Spin(b);
        if (b.age == 120) {
            b.direction = Aim();
            b.speed = 12;
        }
    }
}

void Blade(double x, int damage) {
    BossBullet* b = Take();
    if (!b)
        return;
    Set(b, x, BossState.y, GamePi, GamePi, 0, 30, damage, 1, BossState.facing, 600);
    b->waiting = 1;
    b->age = 0;
}

// 5: a slow bloom of fireballs in six sectors, with two blades.
void FireballBloom(int f) {
    double side = PlayerIsRightOfBoss() ? 64 : -64;
    if (f % 6 == 0 && f <= 294) {
        int k = f / 6;
        BossBullet* b = Take();
        if (b) {
            double d = (k % 6) * Deg60 + KitRandom(10000) * Deg60 / 10000 - Deg30;
            Set(b, BossState.x, BossState.y, d, d, 2, 12, 2, 0, 0, 1800);
            b->waiting = 0;
            Request(SoundBossShot);
        }
    }
    if (f == 0 || f == 150)
        Blade(BossState.x + side, 7);
    SteerBlades();
}

// 6: one blade waits beside the boss, then flies at the player.
void WaitingBlade(int f) {
    double offset = BossState.facing == 1 ? 64 : -64;
    if (f == 0) {
        int before = FindFreeBossBullet();
        Blade(BossState.x + offset, 8);
        if (before >= 0)
            Request(SoundBossShot);
    }
    SteerBlades();
}

// 7: a band of bullets three high that fades toward its tail.
void FadingColumn(int f) {
    if (f > 19)
        return;
    double offset = BossState.facing == 1 ? 32 : -32;
    for (int row = -1; row <= 1; row++) {
        BossBullet* b = Take();
        if (!b)
            continue;
        Set(b, BossState.x + offset, BossState.y + row * 40, BossFacingAngle(), GamePi, 5, 12, 1, 0,
            BossState.facing, 600);
        b->blend = BlendFaded;
        b->alpha = (int)(255 - f * 12.5);
        b->age = 0;
    }
}

void FanPositions(double* xoff, double* yk) {
    *xoff = BossState.facing == 1 ? 64 : -64;
    *yk = BossState.facing == 1 ? 40 : -40;
}

// 8: a fading fan of three.
void FadingFan(int f) {
    if (f > 19)
        return;
    double xoff, yk;
    FanPositions(&xoff, &yk);
    for (int j = 0; j < 3; j++) {
        BossBullet* b = Take();
        if (!b)
            continue;
        double d = BossFacingAngle() - Deg30 + j * Deg30;
        Set(b, BossState.x + xoff, BossState.y - yk + j * yk, d, d, 5, 12, 2, 0, BossState.facing,
            600);
        b->blend = BlendFaded;
        b->alpha = (int)(255 - f * 12.5);
        b->age = 0;
    }
}

// 9: a fan whose bullets home in on the player until frame 300. The spawn writes every field but
// the speed, so it does not use Set: a reused record keeps the speed it last flew at, and that
// speed goes on adding to the homing pull (the fan's flight depends on it).
void HomingFan(int f) {
    if (f == 0 || f == 30) {
        double xoff, yk;
        FanPositions(&xoff, &yk);
        for (int j = 0; j < 3; j++) {
            BossBullet* b = Take();
            if (!b)
                continue;
            double d = BossFacingAngle() - Deg30 + j * Deg30;
            b->direction = b->drawAngle = d;
            b->x = BossState.x + xoff;
            b->y = BossState.y - yk + j * yk;
            b->radius = 12;
            b->damage = 1;
            b->imageKind = 0;
            b->mirror = BossState.facing;
            b->lifetime = 600;
            b->age = 0;
        }
        Request(SoundBossShot);
    }
    if (f >= 300)
        return;
    for (BossBullet& b : BossBulletsInUse()) {
        if (b.alive != 1)
            continue;
        b.direction = Atan2(PlayerState.y - b.y, PlayerState.x - b.x);
        b.vx += Cos(b.direction) * 0.3;
        b.vy += Sin(b.direction) * 0.3;
    }
}

void ThrownBlade(int damage, bool sound) {
    double offset = BossState.facing == 1 ? 64 : -64;
    BossBullet* b = Take();
    if (!b)
        return;
    Set(b, BossState.x + offset, BossState.y, BossFacingAngle(), GamePi, 15, 30, damage, 1,
        BossState.facing, 600);
    b->age = 0;
    if (sound)
        Request(SoundBossShot);
}

void SpinAll() {
    for (BossBullet& b : BossBulletsInUse())
        if (b.alive == 1)
            Spin(b);
}

// 10: a spinning blade thrown forward.
void ThrownBladePattern(int f) {
    if (f == 0)
        ThrownBlade(8, true);
    SpinAll();
}

// 11: blades every second and two fans of ten small bullets every ten frames.
void BladeStorm(int f) {
    if (f % 60 == 0 && f < 500)
        ThrownBlade(7, false);
    SpinAll();
    if (f % 10 == 0 && f <= 490) {
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 10; j++)
                Shot(BossState.x, BossState.y, BossFacingAngle() - Deg60 + i * Deg90 + j * Deg3_33,
                     2, 25, 1, 0, 600);
        Request(SoundBossShot);
    }
}

// 13: rings of six aimed bullets every second.
void AimedRing(int f) {
    if (f % 60 != 0 || f > 300)
        return;
    double aim = Aim();
    for (int k = 0; k < 6; k++)
        Shot(BossState.x, BossState.y, aim + k * Deg60, 10, 8, 2, PlayerIsRightOfBoss(), 200);
    Request(SoundBossShot);
}

// 14: five aimed shots.
void AimedShots(int f) {
    if (f % 30 != 0 || f > 120)
        return;
    if (Shot(BossState.x, BossState.y, Aim(), 9, 8, 1, PlayerIsRightOfBoss(), 300))
        Request(SoundBossShot);
}

// 15: a storm of wobbling rings with a gap.
void RingStorm(int f) {
    if (f % 4 != 0 || f > 596)
        return;
    int k = f / 4;
    double base = Sin((k % 30) * Deg12) * Deg30 + Degrees(120);
    for (int i = 0; i < 19; i++) {
        double d = base + i * Degrees(300.0 / 19);
        Shot(BossState.x + 64 * Cos(d), BossState.y + 64 * Sin(d), d, 5, 16, 3,
             PlayerIsRightOfBoss(), 600);
    }
    Request(SoundBossShot);
}

void NoPattern(int) {}

typedef void (*BossPattern)(int frame);
const BossPattern BossPatterns[16] = {
    SlashFan,     ShockWave,    AimedSpiral, BlastRing, DriftingFireballs,  FireballBloom,
    WaitingBlade, FadingColumn, FadingFan,   HomingFan, ThrownBladePattern, BladeStorm,
    NoPattern,    AimedRing,    AimedShots,  RingStorm,
};

} // namespace

void LoadBossBulletImages(int stage) {
    switch (stage) {
    case 0:
        BulletImage = KitLoadImage("dat/img/stage1/zangekidan.png");
        KitLoadImageCells("dat/img/stage1/shougekiha.png", 2, 2, 1, 128, 128, BulletCells);
        break;
    case 1:
        BulletImage = KitLoadImage("dat/img/stage2/bixo_kougeki.png");
        break;
    case 2:
        BulletImage = KitLoadImage("dat/img/stage3/hinotama.png");
        BulletCells[0] = KitLoadImage("dat/img/stage3/manji.png");
        BulletCells[1] = KitLoadImage("dat/img/stage3/manji.png");
        break;
    case 3:
        BulletImage = KitLoadImage("dat/img/stage4/mosenda_tama.png");
        BulletCells[0] = KitLoadImage("dat/img/stage3/manji.png");
        BulletCells[1] = KitLoadImage("dat/img/stage3/manji.png");
        break;
    case 4:
        BulletImage = KitLoadImage("dat/img/stage4/mosenda_tama.png");
        BulletCells[0] = KitLoadImage("dat/img/stage4/lazer1.png");
        BulletCells[1] = KitLoadImage("dat/img/stage4/lazer1.png");
        break;
    default:
        break;
    }
}

double BossFacingAngle() {
    return BossState.facing == 1 ? 0 : GamePi;
}

// Every bullet from the scan end up is free (and all zero), so the lowest free one is below it
// or the scan end itself.
int FindFreeBossBullet() {
    std::span<BossBullet> inUse = BossBulletsInUse();
    for (int i = 0; i < (int)inUse.size(); i++)
        if (inUse[(size_t)i].alive == 0)
            return i;
    return inUse.size() < BossBulletCapacity ? (int)inUse.size() : -1;
}

// Clears the pool: only the bullets below the scan end can be other than zero.
void ClearBossBullets() {
    std::span<BossBullet> inUse = BossBulletsInUse();
    memset(inUse.data(), 0, inUse.size_bytes());
    BossBulletPool.active = BossBulletPool.pattern = BossBulletPool.frame = 0;
    BossBulletPool.scanEnd = 0;
}

void StartBossPattern(int pattern) {
    if (BossBulletPool.active == 1)
        return; // a pattern still running drops the order
    ClearBossBullets();
    BossBulletPool.active = 1;
    BossBulletPool.pattern = pattern;
    BossBulletPool.frame = 0;
}

void UpdateBossBullets() {
    if (BossBulletPool.active == 1) {
        if (BossBulletPool.pattern >= 0 && BossBulletPool.pattern < 16)
            BossPatterns[BossBulletPool.pattern](BossBulletPool.frame);
        MoveBossBullets();
        BossBulletPool.frame += 1;
    }
    UpdateBossMelee();
}

void MoveBossBullets() {
    bool any = false;
    for (BossBullet& b : BossBulletsInUse()) {
        if (b.alive != 1)
            continue;
        b.x += Cos(b.direction) * b.speed + b.vx;
        b.y += Sin(b.direction) * b.speed + b.vy;
        b.age += 1;
        double sx = b.x - WorldView.CameraX, sy = b.y - WorldView.CameraY;
        if (sx < -200 || sx > 840 || sy < -100 || sy > 580)
            b.alive = 0;
        if (b.age > b.lifetime)
            b.alive = 0;
        any |= b.alive == 1;
    }
    if (!any && BossState.state != BossDefeated)
        BossBulletPool.active = 0;
}

void DrawBossBullets() {
    KitFilterMode(1);
    for (const BossBullet& b : BossBulletsInUse()) {
        if (b.alive != 1)
            continue;
        ImageHandle picture = b.imageKind == 0   ? BulletImage
                              : b.imageKind == 1 ? BulletCells[(b.age % 20) / 10]
                                                 : KitInvalidHandle;
        if (b.blend == BlendFaded)
            KitBlendMode(KitBlendAlpha, b.alpha);
        if (picture != KitInvalidHandle)
            KitDrawRotated((float)(b.x - WorldView.CameraX), (float)(b.y - WorldView.CameraY), 1.0,
                           b.drawAngle - GamePi, picture, 1, b.mirror);
        if (b.blend == BlendFaded)
            KitBlendMode(KitBlendNone, 0);
    }
    KitFilterMode(0);
}

int CountBossBullets() {
    int n = 0;
    for (const BossBullet& b : BossBulletsInUse())
        n += b.alive == 1;
    return n;
}

void ResetBossPatternImages() {
    BulletImage = BulletCells[0] = BulletCells[1] = KitInvalidHandle;
}
