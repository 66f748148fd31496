// The bosses and their bullet patterns.
#pragma once

void UpdateBoss();
void DrawBoss();
void UpdateBossBullets();
void DrawBossBullets();
// Clears the boss record and its melee attack.
void ClearBossState();
// Clears the boss bullet pool.
void ClearBossBullets();
// Loads a stage's boss and boss bullet pictures.
void LoadBossImages(int stage);
