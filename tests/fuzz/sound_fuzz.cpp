// A sound effect or a music track, damaged as it may be: loaded through the SDL kit, played,
// looped and freed as the game does.
#include "kit/kit.h"
#include "kit/kit_host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

std::string Folder;

void StartKit() {
    char name[] = "/tmp/pakuso-fuzz-XXXXXX";
    if (!mkdtemp(name))
        abort();
    Folder = name;
    for (const char* sub : {"/dat", "/dat/se", "/dat/bgm"})
        mkdir((Folder + sub).c_str(), 0700);
    KitSetDataFolder((Folder + "/dat").c_str());
    // Real decoding on SDL's dummy audio device: the kit opens the mixer as the game does.
    KitHostSetHeadless(1);
    KitHostQuietDebugLog(1);
    if (KitInit() != 0)
        abort();
}

void Write(const char* path, const uint8_t* data, size_t size) {
    FILE* f = fopen((Folder + "/" + path).c_str(), "wb");
    if (!f || (size > 0 && fwrite(data, 1, size, f) != size))
        abort();
    fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (Folder.empty())
        StartKit();
    // The same bytes as an effect (WAV) and as a track (Ogg Vorbis): the decoder is chosen by
    // what the bytes are, not by the name.
    Write("dat/se/fuzz.wav", data, size);
    Write("dat/bgm/fuzz_0.ogg", data, size);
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
