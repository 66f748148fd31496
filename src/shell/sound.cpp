/*
 * Holds the storage for sound requests, sound handles and the music record, each handle invalid at
 * the start, beside three functions with empty bodies that leave this state as it is.
 */
#include "shell/sound.h"

int SoundRequest[SoundIdCount];
// The list must grow with SoundIdCount: an entry left out would not be set to KitInvalidHandle by
// name.
SoundHandle SoundHandles[SoundIdCount] = {
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle, KitInvalidHandle,
    KitInvalidHandle, KitInvalidHandle};
MusicRecord Music = {0, KitInvalidHandle, 10};

// The effects and the director arrive with the sound work; until then nothing sounds.
void LoadSoundEffects() {}
void PlayRequestedSounds() {}
void UpdateMusic() {}
