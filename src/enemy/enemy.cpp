#include "enemy/enemy.h"

#include "game_state/enemy.h"

#include <cstring>

EnemySlot EnemyTable[EnemyCapacity];
EnemyBulletGroup EnemyBulletGroups[EnemyBulletGroupCount];

// The enemies arrive with the enemy work; until then these do nothing.
void LoadEnemyImages() {}
void ActivateEnemies() {}
void UpdateEnemies() {}
void DespawnEnemies() {}
void UpdateEnemyBoxes() {}
void CheckEnemyHits() {}
void CheckEnemyDeaths() {}
void DrawEnemies() {}
void UpdateEnemyBullets() {}
void DrawEnemyBullets() {}
void ClearEnemyTable() {
    memset(EnemyTable, 0, sizeof EnemyTable);
}
void ClearEnemyBullets() {
    memset(EnemyBulletGroups, 0, sizeof EnemyBulletGroups);
}
void LoadEnemyList() {}
