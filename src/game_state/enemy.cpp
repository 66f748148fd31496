// The shared records of the enemies, their stage list and their bullets: defined here, below every
// part that reads and writes them.
#include "game_state/enemy.h"

EnemySlot EnemyTable[EnemyCapacity];
EnemyListEntry EnemyList[EnemyListCapacity];
EnemyBulletGroup EnemyBulletGroups[EnemyBulletGroupCount];
