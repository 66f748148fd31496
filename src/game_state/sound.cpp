// The sound requests, the effects' handles and the music director's record: every part asks
// for effects, the flow plays them.
#include "game_state/sound.h"

int SoundRequest[SoundIdCount];
KitHandles<SoundIdCount> SoundHandles;
MusicRecord Music = MusicAtStart;
