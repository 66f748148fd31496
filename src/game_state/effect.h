// The pool of visual effects.
#pragma once

#include "kit/kit.h"

#include <span>

enum {
    EffectBurst = 0,
    EffectDeathSpark = 1,
    EffectDeathRing = 2,
    EffectStarSpark = 3,
    EffectChargeParticle = 4,
    EffectChargeGlow = 5,
    EffectBossPulse = 6,
    EffectGatherParticle = 7,
    EffectBossAura = 8,
    EffectPunchSpark = 9,
    EffectCutIn = 10,
    EffectBombPunch = 11,
    EffectKindCount = 12
};

// How an effect is drawn: a rotated picture at its world position, a part of the picture at a
// screen position, or a rotated picture centred on a screen rectangle.
enum { StyleWorld = 0, StyleScreenPart = 1, StyleScreenCentred = 2 };

// How an effect or a boss bullet is laid over the picture, in the game's own numbers (which are
// not the kit's: here 1 adds and 2 fades); any other draws as it is.
enum PictureBlend { BlendOpaque = 0, BlendAdded = 1, BlendFaded = 2 };

struct EffectSlot {
    int active;
    int frame;
    double x, y;
    double scale;
    float angle;
    int kind;
    ImageHandle image;
    int blend; // a PictureBlend
    int alpha;
    int style;
    double speed;
    double srcX, srcY;
    double width, height;
};

constexpr int EffectCapacity = 256;
extern EffectSlot EffectPool[EffectCapacity];
// Slots at this index and above have not been used since the pool was last cleared (all zero).
extern int EffectScanEnd;

// The slots below the scan end: every one that may be active (all of them if the end is out of
// range).
inline std::span<EffectSlot> EffectsInUse() {
    bool known = EffectScanEnd >= 0 && EffectScanEnd <= EffectCapacity;
    return {EffectPool, (size_t)(known ? EffectScanEnd : EffectCapacity)};
}
