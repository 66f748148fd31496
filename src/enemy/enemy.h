// Enemies: the table filled from the stage's list, their behaviours and their bullets.
#pragma once

#include "game_state/enemy.h"

void LoadEnemyImages();
// Reads the current stage's list, which replaces the whole list.
void LoadEnemyList();
void ActivateEnemies();
void UpdateEnemies();
void DespawnEnemies();
void UpdateEnemyBoxes();
void CheckEnemyHits();
void CheckEnemyDeaths();
void DrawEnemies();
// 1 when the player is to the enemy's right.
unsigned char FacesPlayer(int enemy);
// Empties the whole enemy table (stage set-up, the boss arena closing).
void ClearEnemyTable();

void StartEnemyBulletGroup(int enemy, int script);
void UpdateEnemyBullets();
void MoveEnemyBullets(int group);
void DrawEnemyBullets();
// Empties the 128 bullet groups.
void ClearEnemyBullets();
// Back to the start of a run: the table, the bullets and the list empty, the pictures
// forgotten.
void ResetEnemyState();
// The number of flying enemy bullets.
int CountEnemyBullets();
// The stage's enemy list: "dat/csv/stageS.csv", S counted from 0.
void EnemyListPath(int stage, char* out, int outSize);
