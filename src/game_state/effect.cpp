// The shared records of the effect pool: defined here, below every part that reads
// and writes them.
#include "game_state/effect.h"

EffectSlot EffectPool[EffectCapacity];
int EffectScanEnd;
