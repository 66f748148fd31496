// Visual effects and pick-up items.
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

void LoadItemImages();
void DrawItems();
// Empties the item table.
void ClearItems();
// Back to the start of a run: the table and the list empty, the pictures forgotten.
void ResetItemState();
// Reads the current stage's item list.
void LoadItemList();
// Puts the stage's items from the list into the item table.
void ActivateItems();
// Collects the items the player touches.
void PickUpItems();
