// The pool of visual effects and its spawn operations.
#pragma once

#include "game_state/effect.h"

void LoadEffectImages();
int FindFreeEffectSlot();
void UpdateEffects();
void DrawEffects(int kind);
// Empties the effect pool.
void ClearEffects();
// Back to the start of a run: the pool empty, the pictures forgotten.
void ResetEffectState();

void SpawnEnemyHitEffect(int enemy, int imageIndex);
void SpawnEnemyPunchEffect(int enemy);
void SpawnEnemyDeathEffect(int enemy);
void SpawnStarBurst(double x, double y);
void SpawnBossHitEffect(int imageIndex);
void SpawnBossPulse();
void SpawnGatherParticle();
void SpawnBossAura();
void SpawnChargeParticle(int spread, int scaleSteps, double speed);
void SpawnChargeGlow();
void SpawnBombCutIn();
void SpawnBombPunch();
