// The shared records of the boss, its blade, its bullets and the warp between its places: defined
// here, below every part that reads and writes them.
#include "game_state/boss.h"

BossRecord BossState;
BossMeleeRecord BossMelee;
int WarpAnimActive;
int WarpAnimFrame;
BossBulletPoolRecord BossBulletPool;
