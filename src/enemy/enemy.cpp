#include "enemy/enemy.h"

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
void ClearEnemyTable() {}
void ClearEnemyBullets() {}
void LoadEnemyList() {}
