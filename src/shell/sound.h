// Sound effects requested per frame, and the music director.
#pragma once

#include "game_state/sound.h"

void LoadSoundEffects();
void PlayRequestedSounds();
void UpdateMusic();
