// A sound effect or a music track, damaged as it may be: loaded through the SDL kit, played,
// looped and freed as the game does (real decoding, on SDL's dummy audio device).
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartHeadlessKit();
    // The same bytes as an effect (WAV) and as a track (Ogg Vorbis): the decoder is chosen by
    // what the bytes are, not by the name.
    WriteDataFile("dat/se/fuzz.wav", data, size);
    WriteDataFile("dat/bgm/fuzz_0.ogg", data, size);
    SoundHandle effect = KitLoadSound("dat/se/fuzz.wav", 3);
    KitSoundVolume(32, effect);
    KitPlaySound(effect, KitPlayOnce, 1);
    KitPlaySound(effect, KitPlayOnce, 1);
    KitSoundPlaying(effect);
    KitDeleteSound(effect);
    SoundHandle track = KitLoadSound("dat/bgm/fuzz_0.ogg", 3);
    KitSoundLoopPos(0, track);
    KitPlaySound(track, KitPlayLoop, 1);
    KitStopSound(track);
    KitDeleteSound(track);
    return 0;
}
