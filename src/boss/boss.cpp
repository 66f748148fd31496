#include "boss/boss.h"

#include "game_state/shell.h"

// The bosses arrive with the boss work; until then these do nothing.
static void NoBossInit() {}

StageOperation BossInits[StageCount] = {NoBossInit, NoBossInit, NoBossInit, NoBossInit, NoBossInit};

void UpdateBoss() {}
void DrawBoss() {}
void UpdateBossBullets() {}
void DrawBossBullets() {}
void ClearBossState() {}
void ClearBossBullets() {}
void LoadBossImages(int) {}
