// Sound requests and the music director's record.
#pragma once

#include "kit/kit.h"

constexpr int SoundIdCount = 32;

// A part asks for effect k in this frame by setting SoundRequest[k] = 1.
extern int SoundRequest[SoundIdCount];
extern SoundHandle SoundHandles[SoundIdCount];

struct MusicRecord {
    int state;          // the director's state, 0 at start
    SoundHandle handle; // the current track
    int volume;
};
extern MusicRecord Music;
