// The bosses: core, movement scripts, bullet patterns.
#pragma once

#include "game_state/boss.h"

void UpdateBoss();
void MoveBoss();
void DamageBoss();
void UpdateBossDefeat();
void DrawBoss();
void DrawBossGauge();
void StartBossMelee(int kind);
void UpdateBossMelee();
unsigned char PlayerIsRightOfBoss();
// Clears the boss record (the melee attack is not part of it).
void ClearBossState();
// Loads a stage's boss and boss bullet pictures.
void LoadBossImages(int stage);
// Loads a stage's boss bullet pictures.
void LoadBossBulletImages(int stage);

// The ten movement scripts, two per boss.
typedef void (*BossScript)();
extern const BossScript BossScripts[10];

void StartBossPattern(int pattern);
void UpdateBossBullets();
void MoveBossBullets();
void DrawBossBullets();
int FindFreeBossBullet();
double BossFacingAngle();
// Clears the boss bullet pool.
void ClearBossBullets();
// Back to the start of a run: the record, the melee attack, the bullet pool, the warp
// animation; the pictures of an earlier run forgotten.
void ResetBossState();
// The bullet pictures forgotten (part of ResetBossState).
void ResetBossPatternImages();
// The number of live boss bullets.
int CountBossBullets();
