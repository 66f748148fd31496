// Enemies and their bullets.
#pragma once

void LoadEnemyImages();
void ActivateEnemies();
void UpdateEnemies();
void DespawnEnemies();
void UpdateEnemyBoxes();
void CheckEnemyHits();
void CheckEnemyDeaths();
void DrawEnemies();
void UpdateEnemyBullets();
void DrawEnemyBullets();
// Empties the whole enemy table (the boss arena closing).
void ClearEnemyTable();
// Empties the 128 bullet groups.
void ClearEnemyBullets();
// Reads the current stage's enemy list.
void LoadEnemyList();
