/*
 * Runs the short-lived pictures of hits, deaths, charging, the boss and the bomb from one fixed
 * pool. The spawn operations pass through Spawn, which takes the lowest free slot and copies in a
 * picture handle, so LoadEffectImages has to run before them. UpdateEffects then moves each active
 * slot along its angle and lets Advance apply the rule of its kind, wiping the slot when that rule
 * says it has ended. DrawEffects paints one kind per call, which leaves the layering to its
 * caller. EffectScanEnd, shared by all of these, keeps the loops off slots that were not used
 * since the last clear.
 */
#include "effect/effect.h"
#include "game_state/angle.h"

#include "game_state/boss.h"
#include "game_state/enemy.h"
#include "game_state/player.h"
#include "game_state/stage.h"
#include "input/input.h"
#include "numbers/trig.h"

#include <cmath>
#include <cstring>


namespace {

constexpr int EffectImageCount = 11;
ImageHandle EffectImage[EffectImageCount] = {KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
                                             KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
                                             KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
                                             KitInvalidHandle, KitInvalidHandle};

// The order is the picture index the spawns pass as plain numbers: 1 for sparks, 8 for the punch,
// 9 for the cut-in. Moving an entry means changing those numbers too.
const char* const EffectFiles[EffectImageCount] = {
    "dat/img/eff/zan_eff.png",    "dat/img/eff/hikari_eff.png",  "dat/img/eff/ring_eff.png",
    "dat/img/eff/tame_eff1.png",  "dat/img/eff/tame_eff2.png",   "dat/img/eff/bixo_eff.png",
    "dat/img/eff/kelfia_eff.png", "dat/img/eff/kelfia_eff2.png", "dat/img/eff/punch_eff.png",
    "dat/img/eff/cutin_eff.png",  "dat/img/char/bom_punch.png",
};

constexpr double TwoPi = Degrees(360);
constexpr double ThreeDegrees = Degrees(3);
constexpr double SixDegrees = Degrees(6);
constexpr double ThirtyDegrees = Degrees(30);

// An angle from -GamePi upwards in steps of a ten-thousandth of a turn: a draw of 2500 gives
// -GamePi / 2, one of 5000 gives 0.
double RandomDirection() {
    return KitRandom(10000) * TwoPi / 10000 - GamePi;
}

// A free slot filled with the values every spawn sets; null when the pool is full.
EffectSlot* Spawn(int kind, double x, double y, double scale, PictureBlend blend, int alpha,
                  int image, double angle, double speed) {
    int i = FindFreeEffectSlot();
    if (i < 0)
        return nullptr;
    // Taking slot 5 with the scan end at 5 raises it to 6. Without this the new effect would be
    // neither updated nor drawn.
    if (i >= EffectScanEnd)
        EffectScanEnd = i + 1;
    EffectSlot& e = EffectPool[i];
    // Fields not set below, such as style, width and srcX, start from their defaults;
    // SpawnBombCutIn fills in its own afterwards.
    e = {};
    e.active = 1;
    e.frame = 0;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.scale = scale;
    e.blend = blend;
    e.alpha = alpha;
    e.image = EffectImage[image];
    e.angle = (float)angle;
    e.speed = speed;
    return &e;
}

// The attack button still held (a bad button index counts as held).
bool AttackHeld() {
    return RoleState(BtnAttack) != 0;
}

double DistanceSquared(double ax, double ay, double bx, double by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

// Advances one effect by its kind's rule; true when it has ended.
bool Advance(EffectSlot& e) {
    switch (e.kind) {
    // Full strength for 10 frames, then 255 falls by 51 a frame to 0 at frame 15, and the slot
    // ends on the next. The scale goes from 0.2 to 1.4 meanwhile.
    case EffectBurst:
        e.frame++;
        e.scale += 0.08;
        if (e.frame > 10)
            e.alpha -= 51;
        return e.frame > 15;
    // From 100, the fade of 2 a frame over frames 11 to 60 ends exactly at 0.
    case EffectDeathSpark:
        e.frame++;
        if (e.frame > 10)
            e.alpha -= 2;
        return e.frame > 60;
    case EffectDeathRing:
        e.frame++;
        e.scale += 0.1;
        if (e.frame > 10)
            e.alpha -= 5;
        return e.frame > 30;
    case EffectStarSpark:
        e.frame++;
        e.alpha = (int)((Sin((e.frame % 120) * ThreeDegrees) + 1) * 127 + 127);
        return e.frame > 200;
    case EffectChargeParticle:
        e.frame++;
        // The course was fixed at spawn, so the player's velocity is added to keep the particle
        // closing in on a moving player.
        e.x += PlayerState.vx;
        e.y += PlayerState.vy;
        if (e.frame > 60)
            e.alpha -= 8;
        // 900 is 30 pixels squared: the particle ends on reaching the player or when the button is
        // let go.
        return !AttackHeld() || DistanceSquared(PlayerState.x, PlayerState.y, e.x, e.y) < 900;
    case EffectChargeGlow:
        e.frame++;
        e.alpha = 50 + KitRandom(25);
        // UpdateEffects also uses the angle as the direction of travel. Turning it here only spins
        // the picture because the glow is spawned with speed 0.
        e.angle = (float)((e.frame % 120) * ThreeDegrees);
        e.scale = 1.0 + KitRandom(3) / 10.0;
        e.x += PlayerState.vx;
        e.y += PlayerState.vy;
        return !AttackHeld();
    case EffectBossPulse:
        e.frame++;
        if (e.frame < 15)
            e.scale += 0.1;
        // The cast drops the fraction, so while alpha is positive each frame takes 7, not 6.3:
        // 255, 248, 241.
        if (e.frame >= 20)
            e.alpha = (int)(e.alpha - 6.3);
        return e.frame >= 60;
    case EffectGatherParticle:
        e.frame++;
        // Ends within 30 pixels of the boss. At 5 pixels a frame a particle cannot step over that
        // circle.
        return DistanceSquared(BossState.x, BossState.y, e.x, e.y) < 900;
    case EffectBossAura:
        e.frame++;
        e.angle = (float)((e.frame % 60) * SixDegrees);
        e.alpha = 155 + KitRandom(100);
        return e.frame > 600;
    case EffectPunchSpark:
        e.scale += 0.12;
        e.frame++;
        if (e.frame > 10)
            e.alpha -= 51;
        return e.frame > 15;
    case EffectCutIn:
        // Ten steps of 64 open the banner to 640. It holds until frame 50, then 51 steps of 5 take
        // alpha from 255 to 0 as it ends.
        if (e.frame < 10) {
            e.width += 64; // the wipe-in
        } else if (e.frame < 50) {
            e.width = 640;
            // The part drawing takes no scale, so the growth below needs the centred style.
            e.style = StyleScreenCentred;
        } else {
            e.alpha -= 5;
            e.scale += 0.03;
        }
        e.frame++;
        return e.frame > 100;
    case EffectBombPunch:
        return false; // flies on until the next stage set-up
    default:
        KitDebugPrint("effect error");
        return false;
    }
}

} // namespace

void LoadEffectImages() {
    for (int i = 0; i < EffectImageCount; i++)
        EffectImage[i] = KitLoadImage(EffectFiles[i]);
}

// Every slot from the scan end up is free, so the lowest free one is below it or the scan end
// itself.
int FindFreeEffectSlot() {
    std::span<EffectSlot> inUse = EffectsInUse();
    for (int i = 0; i < (int)inUse.size(); i++)
        if (inUse[(size_t)i].active == 0)
            return i;
    // With no gap, the slot at the scan end is next; -1 once the scan end has reached the
    // capacity.
    return inUse.size() < EffectCapacity ? (int)inUse.size() : -1;
}

// Only the slots below the scan end can be other than zero.
void ClearEffects() {
    // Taken before EffectScanEnd drops to 0, since afterwards the span would be empty and nothing
    // would be wiped.
    std::span<EffectSlot> inUse = EffectsInUse();
    memset(inUse.data(), 0, inUse.size_bytes());
    EffectScanEnd = 0;
}

void UpdateEffects() {
    for (EffectSlot& e : EffectsInUse()) {
        if (e.active != 1)
            continue;
        // The move comes before Advance, so its distance tests see this frame's position.
        e.x += Cos((double)e.angle) * e.speed;
        e.y += Sin((double)e.angle) * e.speed;
        // An ended slot becomes a gap that FindFreeEffectSlot hands out again; the scan end is not
        // lowered here.
        if (Advance(e))
            e = {};
    }
}

void DrawEffects(int kind) {
    for (const EffectSlot& e : EffectsInUse()) {
        if (e.active != 1 || e.kind != kind)
            continue;
        if (e.blend == BlendAdded)
            KitBlendMode(KitBlendAdd, e.alpha);
        else if (e.blend == BlendFaded)
            KitBlendMode(KitBlendAlpha, e.alpha);
        // The two screen styles ignore the camera, so the banner stays put while the stage
        // scrolls; everything else is placed in the world.
        if (e.style == StyleScreenPart)
            KitDrawPart((int)e.x, (int)e.y, (int)e.srcX, (int)e.srcY, (int)e.width, (int)e.height,
                        e.image, 1, 0);
        else if (e.style == StyleScreenCentred)
            KitDrawRotated((float)(e.x + 0.5 * e.width), (float)(e.y + 0.5 * e.height), e.scale,
                           e.angle, e.image, 1, 0);
        else
            KitDrawRotated((float)(e.x - WorldView.CameraX), (float)(e.y - WorldView.CameraY),
                           e.scale, e.angle, e.image, 1, 0);
        // Opaque effects set no mode of their own, so a mode left on would carry over to them.
        if (e.blend == BlendAdded || e.blend == BlendFaded)
            KitBlendMode(KitBlendNone, 0);
    }
}

// --- Spawns ---------------------------------------------------------------------------------

void SpawnEnemyHitEffect(int enemy, int imageIndex) {
    // Spawn indexes the picture table unchecked, so a bad picture number has to stop here.
    if (enemy < 0 || enemy >= EnemyCapacity || imageIndex < 0 || imageIndex >= EffectImageCount)
        return;
    const EnemySlot& s = EnemyTable[enemy];
    Spawn(EffectBurst, s.x, s.y, 0.2, BlendAdded, 255, imageIndex, RandomDirection(), 0);
}

void SpawnEnemyPunchEffect(int enemy) {
    if (enemy < 0 || enemy >= EnemyCapacity)
        return;
    const EnemySlot& s = EnemyTable[enemy];
    Spawn(EffectPunchSpark, s.x, s.y, 0.2, BlendAdded, 200, 8, RandomDirection(), 0);
}

void SpawnEnemyDeathEffect(int enemy) {
    if (enemy < 0 || enemy >= EnemyCapacity)
        return;
    const EnemySlot& s = EnemyTable[enemy];
    // Sparks cover 2 pixels a frame for 60 frames, about 120 in all. A death takes 11 slots, and
    // the ring, coming last, is the first to be lost when the pool is nearly full.
    for (int i = 0; i < 10; i++)
        Spawn(EffectDeathSpark, s.x, s.y, 1.0, BlendAdded, 100, 1, RandomDirection(), 2.0);
    Spawn(EffectDeathRing, s.x, s.y, 0.1, BlendAdded, 127, 2, RandomDirection(), 0);
}

// Twelve steps of 30 degrees make an even circle.
void SpawnStarBurst(double x, double y) {
    for (int i = 0; i < 12; i++)
        Spawn(EffectStarSpark, x, y, 1.0, BlendAdded, 255, 1, i * ThirtyDegrees, 5.0);
}

void SpawnBossHitEffect(int imageIndex) {
    if (imageIndex < 0 || imageIndex >= EffectImageCount)
        return;
    Spawn(EffectBurst, BossState.x, BossState.y, 0.2, BlendAdded, 255, imageIndex,
          RandomDirection(), 0);
}

void SpawnBossPulse() {
    Spawn(EffectBossPulse, BossState.x, BossState.y, 0.2, BlendAdded, 255, 5, RandomDirection(), 0);
}

void SpawnGatherParticle() {
    // Callable every frame: it acts on boss frames 0, 4, 8 and so on.
    if (BossState.frame % 4 != 0)
        return;
    // Tested before the draws below, so a full pool uses up no random numbers. Spawn finds the
    // slot again itself.
    int i = FindFreeEffectSlot();
    if (i < 0)
        return;
    double scale = 0.7 + KitRandom(5) / 10.0;
    double a = KitRandom(10000) * Degrees(720) / 10000 - TwoPi;
    // A negative radius lands on the opposite side: a draw of 100 gives -150, which is 150 pixels
    // away from the player against the angle.
    double r = KitRandom(500) - 250;
    double x = PlayerState.x + Cos(a) * r, y = PlayerState.y + Sin(a) * r;
    Spawn(EffectGatherParticle, x, y, scale, BlendAdded, 20, 7,
          Atan2(BossState.y - y, BossState.x - x), 5.0);
}

void SpawnBossAura() {
    Spawn(EffectBossAura, BossState.x, BossState.y, 1.0, BlendAdded, 20, 6, 0, 0);
}

void SpawnChargeParticle(int spread, int scaleSteps, double speed) {
    if (FindFreeEffectSlot() < 0)
        return;
    double scale = 1.0 + KitRandom(scaleSteps) / 10.0;
    double a = KitRandom(10000) * 2 * TwoPi / 10000 - TwoPi;
    // With a spread of 100, a draw of 30 gives -70, so the start lies 70 pixels from the player.
    double r = KitRandom(2 * spread) - spread;
    double x = PlayerState.x + Cos(a) * r, y = PlayerState.y + Sin(a) * r;
    Spawn(EffectChargeParticle, x, y, scale, BlendAdded, 200, 3,
          Atan2(PlayerState.y - y, PlayerState.x - x), speed);
}

void SpawnChargeGlow() {
    Spawn(EffectChargeGlow, PlayerState.x, PlayerState.y, 1.0, BlendAdded, 50, 4, 0, 0);
}

void SpawnBombCutIn() {
    // The width stays 0 here; Advance opens it frame by frame.
    EffectSlot* e = Spawn(EffectCutIn, 0, 100, 1.0, BlendFaded, 255, 9, 0, 0);
    if (!e)
        return;
    e->style = StyleScreenPart;
    // The banner's own height, so the wipe-in shows from its first frame.
    int w, h;
    KitImageSize(e->image, &w, &h);
    e->height = h;
}

void SpawnBombPunch() {
    // Flies right from 500 pixels behind the player's position, passing that spot on the 34th
    // frame at 15 a frame.
    Spawn(EffectBombPunch, PlayerState.x - 500, PlayerState.y, 1.0, BlendOpaque, 255, 10, 0, 15.0);
}

void ResetEffectState() {
    ClearEffects();
    // Spawns after this get the invalid handle until LoadEffectImages runs again.
    for (ImageHandle& h : EffectImage)
        h = KitInvalidHandle;
}
