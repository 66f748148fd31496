#include "boss/boss.h"

#include "game_state/boss.h"
#include "game_state/shell.h"

#include <cstring>

BossRecord BossState;
BossMeleeRecord BossMelee;
BossBulletPoolRecord BossBulletPool;

// The bosses arrive with the boss work; until then these do nothing.
static void NoBossInit() {}

StageOperation BossInits[StageCount] = {NoBossInit, NoBossInit, NoBossInit, NoBossInit, NoBossInit};

void UpdateBoss() {}
void DrawBoss() {}
void UpdateBossBullets() {}
void DrawBossBullets() {}
void ClearBossState() {
    memset(&BossState, 0, sizeof BossState);
}
void ClearBossBullets() {
    memset(&BossBulletPool, 0, sizeof BossBulletPool);
}
void LoadBossImages(int) {}
