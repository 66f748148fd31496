// Sound effects requested per frame, and the music director.
#pragma once

#include "game_state/files.h"
#include "game_state/sound.h"

// The effects the last PlayRequestedSounds started, in SoundId order.
extern int SoundsStarted[SoundIdCount];
extern int SoundsStartedCount;
// The track last loaded: its name ("" before the first) and number.
extern char MusicTrackName[16];
extern int MusicTrackNumber;

// The player's loudness of music and of effects, 0 to 100 percent of the volumes the game sets
// (from the next load on: set it before the game starts).
void SetVolumePercents(int music, int effects);
// The same while the game runs: the music playing and the effects loaded change at once.
void ChangeVolumePercents(int music, int effects);
int MusicVolumePercent();
int EffectsVolumePercent();
void LoadSoundEffects();
void PlayRequestedSounds();
// Clears the music record, then loads the track's file of that number at the music volume.
void LoadMusic(MusicTrack track, int number);
void UpdateMusic();
// Names to the kit the tracks the director will load next (the next one of its course, and the
// super form's while it may begin), so that the kit can decode them ahead; UpdateMusic does it
// every frame, the start-up before its pictures, so that the title's track is ready with them.
void HintMusic();
// Back to the start of a run: no requests, no effects loaded, the director at its first
// state with no track.
void ResetSoundState();
