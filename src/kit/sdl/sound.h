// The kit's sound (sound.cpp): the mixer opened and closed, and what its sounds hold.
#pragma once

void KitSoundInit();
void KitSoundShutdown();
// The sounds loaded and decoded ahead, for KitHostMemoryInUse.
long long KitSoundBytes();
long long KitSoundAheadBytes();
