// The SDL kit: sound effects and music over SDL_mixer. Each sound is decoded once into memory
// and may sound up to three times at once; a looping sound repeats the whole buffer, so a track
// made to loop plays without a gap. The headless kit keeps the same bookkeeping in virtual time
// and sends nothing to the (dummy) device, so runs are the same every time.
#include "kit/kit.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_host.h"
#include "kit/kit_sdl_internal.h"

#include <SDL_mixer.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int MaxSounds = 256;
constexpr int MaxVoices = 3;
constexpr int MixChannels = 64;

struct Voice {
    int channel;  // mixer channel, -1 when none
    int startMs;  // headless: when it started
    bool looping; // headless: plays until stopped
    bool active;  // headless: started and not stopped
};

struct SoundSlot {
    Mix_Chunk* chunk;
    int lengthMs;
    int buffers;
    int nextVoice;
    int loopMs;
    Voice voices[MaxVoices];
    char path[128];      // as the game named it
    char full[PATH_MAX]; // the file it was read from
    KitFileStamp stamp;
    int loads; // loads of the same unchanged file share the slot; each delete gives one back
};

SoundSlot Sounds[MaxSounds];
bool AudioOpen;
bool SoundTableFullSaid;
int AudioRate = 44100;
Uint16 AudioFormat = AUDIO_S16SYS;
int AudioChannels = 2;

SoundSlot* SoundOf(SoundHandle sound) {
    if (sound < 0 || sound >= MaxSounds || !Sounds[sound].chunk)
        return nullptr;
    return &Sounds[sound];
}

bool VoicePlaying(const SoundSlot* slot, const Voice& voice) {
    if (Kit.headless) {
        if (!voice.active)
            return false;
        return voice.looping || KitNowMs() < voice.startMs + slot->lengthMs;
    }
    return voice.channel >= 0 && Mix_Playing(voice.channel) &&
           Mix_GetChunk(voice.channel) == slot->chunk;
}

void StopVoice(SoundSlot* slot, Voice* voice) {
    if (!Kit.headless && VoicePlaying(slot, *voice))
        Mix_HaltChannel(voice->channel);
    voice->channel = -1;
    voice->active = false;
}

int ChunkLengthMs(const Mix_Chunk* chunk) {
    int bytesPerFrame = (SDL_AUDIO_BITSIZE(AudioFormat) / 8) * AudioChannels;
    if (bytesPerFrame <= 0 || AudioRate <= 0)
        return 0;
    return (int)((long long)chunk->alen / bytesPerFrame * 1000 / AudioRate);
}

constexpr long MaxSoundFileBytes = 64L << 20;

unsigned long LittleEndian32(const unsigned char* p) {
    return (unsigned long)p[0] | (unsigned long)p[1] << 8 | (unsigned long)p[2] << 16 |
           (unsigned long)p[3] << 24;
}

void PutLittleEndian32(unsigned char* p, unsigned long v) {
    for (int i = 0; i < 4; i++)
        p[i] = (unsigned char)(v >> (8 * i));
}

// A WAV file's chunk sizes held to what the file really has: a damaged header that claims more
// would have the decoder allocate all it claims (gigabytes from a file of a few hundred bytes).
void TrimWaveChunks(std::vector<unsigned char>* bytes) {
    unsigned char* data = bytes->data();
    unsigned long size = bytes->size();
    if (LittleEndian32(data + 4) > size - 8)
        PutLittleEndian32(data + 4, size - 8);
    for (unsigned long at = 12; at + 8 <= size;) {
        unsigned long length = LittleEndian32(data + at + 4);
        unsigned long room = size - at - 8;
        if (length > room) {
            PutLittleEndian32(data + at + 4, room);
            return;
        }
        at += 8 + length + (length & 1);
    }
}

// What a sound may cost once decoded for the mixer (44,100 Hz stereo, 16 bits: about 10 MB a
// minute): a file's size says little (a 1 Hz WAV of a few kilobytes, or an Ogg of silence, decodes
// to gigabytes). One sound may last at most ten minutes (about 100 MB); the sounds held together
// at most fifteen (the game holds its effects and one track at a time).
constexpr int MinRate = 4000, MaxRate = 192000, MaxChannels = 8;
constexpr long long MaxSoundMs = 10LL * 60 * 1000;
constexpr long long MaxHeldMs = 15LL * 60 * 1000;
long long HeldBytes; // decoded bytes of the sounds held

long long BytesForMs(long long ms) {
    return ms * AudioRate / 1000 * AudioChannels * (SDL_AUDIO_BITSIZE(AudioFormat) / 8);
}

unsigned LittleEndian16(const unsigned char* p) {
    return (unsigned)p[0] | (unsigned)p[1] << 8;
}

// Why the format of a sound's stream cannot be played: a rate, a channel count or a length the
// mixer cannot convert, or that would cost more than a sound may. Null when it is fine.
const char* FormatProblem(unsigned long rate, unsigned channels, double seconds) {
    if (rate < MinRate || rate > MaxRate)
        return "its sample rate is outside 4000 to 192000 Hz";
    if (channels < 1 || channels > MaxChannels)
        return "it has no channels or more than 8";
    if (seconds * 1000 > MaxSoundMs)
        return "it lasts more than ten minutes";
    return nullptr;
}

// A WAV file's format chunk, and its length from the data chunk, before anything is decoded.
const char* WaveProblem(const std::vector<unsigned char>& bytes) {
    const unsigned char* data = bytes.data();
    unsigned long size = bytes.size();
    const unsigned char* format = nullptr;
    unsigned long dataBytes = 0;
    for (unsigned long at = 12; at + 8 <= size;) {
        unsigned long length = LittleEndian32(data + at + 4); // trimmed to the file already
        if (memcmp(data + at, "fmt ", 4) == 0 && length >= 16)
            format = data + at + 8;
        if (memcmp(data + at, "data", 4) == 0)
            dataBytes = length;
        at += 8 + length + (length & 1);
    }
    if (!format)
        return "not a WAV or Ogg Vorbis sound that decodes";
    unsigned tag = LittleEndian16(format), channels = LittleEndian16(format + 2);
    unsigned long rate = LittleEndian32(format + 4);
    unsigned blockAlign = LittleEndian16(format + 12), bits = LittleEndian16(format + 14);
    if (const char* problem = FormatProblem(rate, channels, 0))
        return problem;
    bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool real = tag == 3 && (bits == 32 || bits == 64);
    if ((tag == 1 || tag == 3) && !pcm && !real)
        return "its bit depth is none the mixer converts";
    if ((pcm || real) && blockAlign != channels * bits / 8)
        return "its block size does not match its channels and bit depth";
    // Compressed formats (ADPCM) take at least four bits a sample: at most two samples a byte.
    double frames = pcm || real ? (double)dataBytes / (blockAlign ? blockAlign : 1)
                                : dataBytes * 2.0 / channels;
    return FormatProblem(rate, channels, frames / rate);
}

// An Ogg Vorbis file's identification header (its rate and channels) and its last page's
// position (the samples it holds), before anything is decoded.
const char* OggProblem(const std::vector<unsigned char>& bytes) {
    const unsigned char* data = bytes.data();
    size_t size = bytes.size();
    const unsigned char* id = nullptr;
    for (size_t at = 0; at + 23 <= size && at < 4096 && !id; at++)
        if (memcmp(data + at, "\x01vorbis", 7) == 0)
            id = data + at + 7;
    if (!id || id + 9 > data + size)
        return "not a WAV or Ogg Vorbis sound that decodes";
    unsigned channels = id[4];
    unsigned long rate = LittleEndian32(id + 5);
    unsigned long long samples = 0;
    for (size_t at = size >= 27 ? size - 27 : 0;; at--) {
        if (memcmp(data + at, "OggS", 4) == 0) {
            for (int i = 7; i >= 0; i--)
                samples = samples << 8 | data[at + 6 + i];
            break;
        }
        if (at == 0)
            break;
    }
    if (samples == ~0ULL) // no position on the last page: the decoded length is checked after
        samples = 0;
    return FormatProblem(rate, channels, rate ? (double)samples / rate : 0);
}

// The whole file in memory when it is a WAV or an Ogg Vorbis file (the two kinds the game's data
// uses) whose format the mixer can play at a sane cost, ready for the decoder; otherwise why not.
const char* ReadSoundFile(const char* full, std::vector<unsigned char>* bytes) {
    if (!KitReadWholeFile(full, 12, MaxSoundFileBytes, bytes))
        return "not a WAV or Ogg Vorbis sound that decodes";
    const unsigned char* data = bytes->data();
    if (memcmp(data, "RIFF", 4) == 0 && memcmp(data + 8, "WAVE", 4) == 0) {
        TrimWaveChunks(bytes);
        return WaveProblem(*bytes);
    }
    if (memcmp(data, "OggS", 4) == 0)
        return OggProblem(*bytes);
    return "not a WAV or Ogg Vorbis sound that decodes";
}

// The decoded sound, or null with why not.
Mix_Chunk* DecodeSoundFile(const char* full, const char** problem) {
    std::vector<unsigned char> bytes;
    *problem = ReadSoundFile(full, &bytes);
    if (*problem)
        return nullptr;
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    *problem = "not a WAV or Ogg Vorbis sound that decodes";
    if (chunk && chunk->alen == 0)
        *problem = "it decodes to no sound at all";
    else if (chunk && (long long)chunk->alen > BytesForMs(MaxSoundMs))
        *problem = "it lasts more than ten minutes";
    else if (chunk && HeldBytes + (long long)chunk->alen > BytesForMs(MaxHeldMs))
        *problem = "the sounds held already take all the room for sound (15 minutes)";
    else if (chunk)
        *problem = nullptr;
    if (*problem && chunk) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    return chunk;
}

} // namespace

void KitSoundInit() {
    AudioOpen = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "pakuso: no sound (%s)\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        fprintf(stderr, "pakuso: no sound (%s)\n", Mix_GetError());
        return;
    }
    Mix_QuerySpec(&AudioRate, &AudioFormat, &AudioChannels);
    Mix_AllocateChannels(MixChannels);
    AudioOpen = true;
}

void KitSoundShutdown() {
    for (int i = 0; i < MaxSounds; i++) {
        if (Sounds[i].chunk)
            Sounds[i].loads = 1;
        KitDeleteSound(i);
    }
    SoundTableFullSaid = false;
    if (AudioOpen)
        Mix_CloseAudio();
    AudioOpen = false;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundHandle KitLoadSound(const char* path, int buffers, int unused) {
    (void)unused;
    if (!AudioOpen)
        return KitInvalidHandle;
    char full[PATH_MAX];
    KitFileStamp stamp;
    if (!KitDataPath(path, full, sizeof full) || !KitStampFile(full, &stamp)) {
        KitTellLoadProblem(path, "missing, or not a plain file");
        return KitInvalidHandle;
    }
    // The same file, unchanged, loaded again shares the sound already held.
    for (int i = 0; i < MaxSounds; i++) {
        SoundSlot& slot = Sounds[i];
        if (slot.chunk && strcmp(slot.full, full) == 0 && KitSameStamp(slot.stamp, stamp)) {
            slot.loads++;
            return i;
        }
    }
    for (int i = 0; i < MaxSounds; i++) {
        if (Sounds[i].chunk)
            continue;
        const char* problem = nullptr;
        Mix_Chunk* chunk = DecodeSoundFile(full, &problem);
        if (!chunk) {
            KitTellLoadProblem(path, "%s", problem);
            return KitInvalidHandle;
        }
        HeldBytes += chunk->alen;
        SoundSlot& slot = Sounds[i];
        slot = {};
        slot.chunk = chunk;
        slot.lengthMs = ChunkLengthMs(chunk);
        slot.buffers = buffers < 1 ? 1 : buffers > MaxVoices ? MaxVoices : buffers;
        for (Voice& voice : slot.voices)
            voice.channel = -1;
        snprintf(slot.path, sizeof slot.path, "%s", path);
        snprintf(slot.full, sizeof slot.full, "%s", full);
        slot.stamp = stamp;
        slot.loads = 1;
        return i;
    }
    if (!SoundTableFullSaid)
        KitDebugPrint("sound table full (%d sounds): %s not loaded\n", MaxSounds, path);
    SoundTableFullSaid = true;
    return KitInvalidHandle;
}

void KitPlaySound(SoundHandle sound, int playType, int fromTop) {
    (void)fromTop; // a sound always starts from its beginning
    SoundSlot* slot = SoundOf(sound);
    if (!slot)
        return;
    // A free voice of this sound, else the one started longest ago.
    int pick = -1;
    for (int i = 0; i < slot->buffers && pick < 0; i++)
        if (!VoicePlaying(slot, slot->voices[i]))
            pick = i;
    if (pick < 0) {
        pick = slot->nextVoice;
        StopVoice(slot, &slot->voices[pick]);
    }
    slot->nextVoice = (pick + 1) % slot->buffers;
    Voice& voice = slot->voices[pick];
    bool loop = playType == KitPlayLoop;
    voice.startMs = KitNowMs();
    voice.looping = loop;
    voice.active = true;
    voice.channel = -1;
    if (!Kit.headless)
        voice.channel = Mix_PlayChannel(-1, slot->chunk, loop ? -1 : 0);
}

void KitStopSound(SoundHandle sound) {
    SoundSlot* slot = SoundOf(sound);
    if (!slot)
        return;
    for (int i = 0; i < MaxVoices; i++)
        StopVoice(slot, &slot->voices[i]);
}

int KitSoundPlaying(SoundHandle sound) {
    SoundSlot* slot = SoundOf(sound);
    if (!slot)
        return 0;
    for (int i = 0; i < MaxVoices; i++)
        if (VoicePlaying(slot, slot->voices[i]))
            return 1;
    return 0;
}

void KitDeleteSound(SoundHandle sound) {
    SoundSlot* slot = SoundOf(sound);
    if (!slot)
        return;
    KitStopSound(sound);
    if (--slot->loads > 0)
        return;
    HeldBytes -= slot->chunk->alen;
    Mix_FreeChunk(slot->chunk);
    *slot = {};
}

int KitHostLiveSounds() {
    int live = 0;
    for (const SoundSlot& slot : Sounds)
        live += slot.chunk != nullptr;
    return live;
}

void KitSoundVolume(int volume, SoundHandle sound) {
    SoundSlot* slot = SoundOf(sound);
    if (!slot)
        return;
    // v plays at 10 * log10(v / 255) dB: an amplitude of sqrt(v / 255).
    double v = volume < 0 ? 0.0 : volume > 255 ? 1.0 : volume / 255.0;
    Mix_VolumeChunk(slot->chunk, (int)lround(MIX_MAX_VOLUME * sqrt(v)));
}

void KitSoundLoopPos(int ms, SoundHandle sound) {
    SoundSlot* slot = SoundOf(sound);
    if (!slot)
        return;
    // The game loops its tracks from the top (0 ms); another point is kept but the whole buffer
    // still repeats.
    slot->loopMs = ms < 0 ? 0 : ms;
}

const char* KitHostSoundPath(int sound) {
    SoundSlot* slot = SoundOf(sound);
    return slot ? slot->path : nullptr;
}
