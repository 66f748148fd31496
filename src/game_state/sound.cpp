// The sound requests, the effects' handles and the music director's record: every part asks
// for effects, the flow plays them.
#include "game_state/sound.h"

int SoundRequest[SoundIdCount];
SoundHandle SoundHandles[SoundIdCount] = {
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle};
MusicRecord Music = MusicAtStart;
