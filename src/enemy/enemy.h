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
