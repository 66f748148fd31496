// The bosses and their bullet patterns.
#pragma once

void UpdateBoss();
void DrawBoss();
void UpdateBossBullets();
void DrawBossBullets();
// Clears the boss record (the melee attack is not part of it).
void ClearBossState();
// Clears the boss bullet pool.
void ClearBossBullets();
// Loads a stage's boss and boss bullet pictures.
void LoadBossImages(int stage);
