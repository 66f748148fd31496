// The SDL kit: sound effects and music over SDL_mixer. Each sound is decoded once into memory
// and may sound up to three times at once; a looping sound repeats the whole buffer, so a track
// made to loop plays without a gap. The headless kit keeps the same bookkeeping in virtual time
// and sends nothing to the (dummy) device, so runs are the same every time.
#include "kit/sdl/sound.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_host.h"
#include "kit/sdl/coming_files.h"
#include "kit/sdl/decoders.h"
#include "kit/sdl/state.h"
#include "kit/sdl/system.h"
#include "kit/sound_format.h"

#include <SDL_mixer.h>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <SDL.h>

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
    Voice voices[MaxVoices];
    char path[128];          // as the game named it
    char full[KitPathBytes]; // the file it was read from
    KitFileStamp stamp;
    int loads;   // loads of the same unchanged file share the slot; each delete gives one back
    bool coming; // its file is still on its way (no chunk yet): silent until it comes
    int volume;  // while coming, the volume last set (-1: none)
};

SoundSlot Sounds[MaxSounds];
bool AudioOpen;
bool SoundTableFullSaid;
int AudioRate = 44100;
Uint16 AudioFormat = AUDIO_S16SYS;
int AudioChannels = 2;

SoundSlot* SoundOf(SoundHandle sound) {
    if (sound < 0 || sound >= MaxSounds || (!Sounds[sound].chunk && !Sounds[sound].coming))
        return nullptr;
    return &Sounds[sound];
}

bool VoicePlaying(const SoundSlot* slot, const Voice& voice) {
    if (slot->coming) // plays, silent, until its file comes
        return voice.active;
    if (Kit.headless) {
        if (!voice.active)
            return false;
        return voice.looping || KitNowMs() < voice.startMs + slot->lengthMs;
    }
    return voice.channel >= 0 && Mix_Playing(voice.channel) &&
           Mix_GetChunk(voice.channel) == slot->chunk;
}

void StopVoice(SoundSlot* slot, Voice* voice) {
    if (!Kit.headless && !slot->coming && VoicePlaying(slot, *voice))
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

// What the sounds held may cost together once decoded for the mixer (44,100 Hz stereo, 16 bits:
// about 10 MB a minute): fifteen minutes (the game holds its effects and one track at a time).
constexpr long long MaxHeldMs = 15LL * 60 * 1000;
long long HeldBytes; // decoded bytes of the sounds held

long long BytesForMs(long long ms) {
    return ms * AudioRate / 1000 * AudioChannels * (SDL_AUDIO_BITSIZE(AudioFormat) / 8);
}

const char* const TenMinutes = "it lasts more than ten minutes";
const char* const NoRoomForSound = "the sounds held already take all the room for sound (15 "
                                   "minutes)";

// The room left for sound, in milliseconds of the mixer's format: no decode goes much further
// than that, whatever the file's length (a sound decoded past it would only be refused).
long long RoomMs() {
    long long perSecond = BytesForMs(1000);
    long long left = perSecond > 0 ? (BytesForMs(MaxHeldMs) - HeldBytes) * 1000 / perSecond : 0;
    return left < 0 ? 0 : left;
}

// The whole file in memory when it is a WAV or an Ogg Vorbis file (the two kinds the game's data
// uses) whose format the mixer can play at a sane cost, ready for the decoder; otherwise why not.
const char* ReadSoundFile(const char* full, const char* folder, std::vector<unsigned char>* bytes) {
    KitReadOutcome read = KitReadWholeDataFile(full, folder, 12, KitMaxSoundFileBytes, bytes);
    if (read == KitReadTooLarge)
        return "larger than 64 MB, the most a sound file may have";
    static_assert(KitMaxSoundFileBytes == 64L << 20, "the words above");
    if (read == KitReadTooSmall)
        return KitNotASound;
    if (read != KitReadWhole)
        return KitReadOutcomeWords(read);
    return KitSoundFileProblem(*bytes);
}

// The decoded sound, no longer than roomMs (and a second), or null with why not; whether it is a
// WAV whose data chunk was cut short. Touches nothing but the file and what it returns, so it may
// run on another thread.
Mix_Chunk* DecodeSoundFile(const char* full, const char* folder, long long roomMs,
                           const char** problem, bool* cutShort) {
    std::vector<unsigned char> bytes;
    *cutShort = false;
    *problem = ReadSoundFile(full, folder, &bytes);
    if (*problem)
        return nullptr;
    Mix_Chunk* chunk = nullptr;
    if (memcmp(bytes.data(), "OggS", 4) != 0) { // a WAV file: the kit reads it, not SDL
        KitWave wave;
        *problem = KitReadWave(bytes, &wave);
        *cutShort = wave.cutShort;
        if (!*problem && (long long)wave.frames * 1000 / wave.rate > roomMs)
            *problem = NoRoomForSound; // its length is known before it is decoded
        chunk = *problem ? nullptr : KitDecodeWave(wave, AudioRate, AudioFormat, AudioChannels);
        *problem = chunk || *problem ? *problem : KitNotASound;
        return chunk;
    }
    bool roomFirst = roomMs < KitMaxSoundMs;
    chunk = KitDecodeVorbis(bytes, roomFirst ? roomMs : KitMaxSoundMs, AudioRate, AudioFormat,
                            AudioChannels, roomFirst ? NoRoomForSound : TenMinutes, problem);
    if (chunk || *problem)
        return chunk;
    // Where the kit leaves Ogg Vorbis to SDL_mixer (a web page).
    if (SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), (int)bytes.size()))
        chunk = Mix_LoadWAV_RW(file, 1);
    *problem = chunk ? nullptr : KitNotASound;
    return chunk;
}

// The decoded sound if it may be held, or null with why not (freed).
Mix_Chunk* CheckDecodedSound(Mix_Chunk* chunk, const char** problem) {
    if (!chunk)
        return nullptr;
    *problem = nullptr;
    if (chunk->alen == 0)
        *problem = "it decodes to no sound at all";
    else if ((long long)chunk->alen > BytesForMs(KitMaxSoundMs))
        *problem = TenMinutes;
    else if (HeldBytes + (long long)chunk->alen > BytesForMs(MaxHeldMs))
        *problem = NoRoomForSound;
    if (!*problem)
        return chunk;
    Mix_FreeChunk(chunk);
    return nullptr;
}

// The sounds decoded ahead (KitPrefetchSound), each by a helper thread of its own: the next
// track and the one a moment of play may ask for at any time (the super form's). A load that
// wants one waits for its helper; a hint beyond the table's room abandons the oldest without
// waiting, and its helper then frees what it decoded and itself. The helper writes only its job's
// chunk and problem, read once it is joined. The decoded sound counts towards the sounds held once
// a load takes it.
struct PrefetchJob {
    char full[KitPathBytes];
    char folder[KitPathBytes]; // the layer or data folder it lies in
    long long roomMs;          // the room for sound when it was asked for
    KitFileStamp stamp;
    std::thread* decoder;
    Mix_Chunk* chunk;
    const char* problem;
    bool cutShort;
    std::atomic<int> state; // JobRunning, JobDone (the helper has finished), JobAbandoned
};
enum { JobRunning, JobDone, JobAbandoned };
constexpr int MaxAhead = 3;
PrefetchJob* Ahead[MaxAhead]; // oldest first; null when none
// The helpers still at work: the mixer stays open until they are all done.
int DecodersAtWork;
std::mutex DecodersLock;
std::condition_variable DecodersDone;

void DecoderStarts() {
    std::lock_guard<std::mutex> hold(DecodersLock);
    DecodersAtWork++;
}

void DecoderEnds() {
    std::lock_guard<std::mutex> hold(DecodersLock);
    if (--DecodersAtWork == 0)
        DecodersDone.notify_all();
}

void WaitForDecoders() {
    std::unique_lock<std::mutex> hold(DecodersLock);
    DecodersDone.wait(hold, [] { return DecodersAtWork == 0; });
}

void Decode(PrefetchJob* job) {
    job->chunk =
        DecodeSoundFile(job->full, job->folder, job->roomMs, &job->problem, &job->cutShort);
    if (job->state.exchange(JobDone) == JobAbandoned) { // nobody wants it any more
        if (job->chunk)
            Mix_FreeChunk(job->chunk);
        delete job;
    }
    // SDL keeps per-thread data (its error text) for a thread it did not start until told.
    SDL_TLSCleanup();
    DecoderEnds();
}

// Takes job k out of the table, the younger ones moving up.
PrefetchJob* TakeOut(int k) {
    PrefetchJob* job = Ahead[k];
    for (int i = k; i + 1 < MaxAhead; i++)
        Ahead[i] = Ahead[i + 1];
    Ahead[MaxAhead - 1] = nullptr;
    return job;
}

// Forgets sound k decoded ahead; its helper, if still at work, cleans up after itself.
void DropPrefetch(int k) {
    PrefetchJob* job = TakeOut(k);
    if (!job)
        return;
    job->decoder->detach();
    delete job->decoder;
    job->decoder = nullptr;
    if (job->state.exchange(JobAbandoned) == JobDone) {
        if (job->chunk)
            Mix_FreeChunk(job->chunk);
        delete job;
    }
}

// The place in the table of the job decoding this file, unchanged; -1 for none.
int AheadIndex(const char* full, const KitFileStamp& stamp) {
    for (int k = 0; k < MaxAhead; k++)
        if (Ahead[k] && strcmp(Ahead[k]->full, full) == 0 && KitSameStamp(Ahead[k]->stamp, stamp))
            return k;
    return -1;
}

// The sound decoded ahead for this file, unchanged, taken over (waiting for its helper); else
// null with problem unset.
Mix_Chunk* TakePrefetched(const char* full, const KitFileStamp& stamp, const char** problem,
                          bool* cutShort) {
    int k = AheadIndex(full, stamp);
    if (k < 0)
        return nullptr;
    PrefetchJob* job = TakeOut(k);
    job->decoder->join();
    delete job->decoder;
    Mix_Chunk* chunk = job->chunk;
    *problem = job->problem;
    *cutShort = job->cutShort;
    delete job;
    return chunk;
}

// The WAV files whose data chunk was found cut short, told once each on the debug log (a sound
// loaded again, by a later stage or after a language change, is not told again).
constexpr int MaxToldCutShort = 64;
unsigned ToldCutShort[MaxToldCutShort];
int ToldCutShortCount;

void TellCutShortOnce(const char* path) {
    unsigned h = KitHashText(path);
    for (int i = 0; i < ToldCutShortCount; i++)
        if (ToldCutShort[i] == h)
            return;
    if (ToldCutShortCount < MaxToldCutShort)
        ToldCutShort[ToldCutShortCount++] = h;
    KitDebugPrint("%s: its data chunk is cut short; played as far as it goes\n", path);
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
    for (int k = 0; k < MaxAhead; k++)
        DropPrefetch(0);
    WaitForDecoders();
    for (int i = 0; i < MaxSounds; i++) {
        if (Sounds[i].chunk || Sounds[i].coming)
            Sounds[i].loads = 1;
        KitDeleteSound(i);
    }
    SoundTableFullSaid = false;
    ToldCutShortCount = 0;
    if (AudioOpen)
        Mix_CloseAudio();
    AudioOpen = false;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

void NewSlot(SoundSlot* slot, const char* path, int buffers) {
    *slot = {};
    slot->buffers = buffers < 1 ? 1 : buffers > MaxVoices ? MaxVoices : buffers;
    for (Voice& voice : slot->voices)
        voice.channel = -1;
    snprintf(slot->path, sizeof slot->path, "%s", path);
    slot->loads = 1;
    slot->volume = -1;
}

void TakeChunk(SoundSlot* slot, Mix_Chunk* chunk, const char* full, const KitFileStamp& stamp) {
    HeldBytes += chunk->alen;
    slot->chunk = chunk;
    slot->lengthMs = ChunkLengthMs(chunk);
    snprintf(slot->full, sizeof slot->full, "%s", full);
    slot->stamp = stamp;
}

SoundHandle TableFull(const char* path) {
    if (!SoundTableFullSaid)
        KitDebugPrint("sound table full (%d sounds): %s not loaded\n", MaxSounds, path);
    SoundTableFullSaid = true;
    return KitInvalidHandle;
}

// A sound whose file is still coming: held silent in a slot of its own (shared by its loads) until
// the file comes.
SoundHandle ComingSound(const char* path, int buffers) {
    KitWantFile(path);
    for (int i = 0; i < MaxSounds; i++)
        if (Sounds[i].coming && strcmp(Sounds[i].path, path) == 0) {
            Sounds[i].loads++;
            return i;
        }
    for (int i = 0; i < MaxSounds; i++)
        if (!Sounds[i].chunk && !Sounds[i].coming) {
            NewSlot(&Sounds[i], path, buffers);
            Sounds[i].coming = true;
            return i;
        }
    return TableFull(path);
}

// v plays at 10 * log10(v / 255) dB: an amplitude of sqrt(v / 255).
void SetChunkVolume(Mix_Chunk* chunk, int volume) {
    double v = volume < 0 ? 0.0 : volume > 255 ? 1.0 : volume / 255.0;
    Mix_VolumeChunk(chunk, (int)lround(MIX_MAX_VOLUME * sqrt(v)));
}

} // namespace

SoundHandle KitLoadSound(const char* path, int buffers, int unused) {
    (void)unused;
    if (!AudioOpen)
        return KitInvalidHandle;
    char full[KitPathBytes];
    KitFileStamp stamp;
    if (!KitDataPath(path, full, sizeof full) || !KitStampFile(full, &stamp)) {
        if (KitFileComing(path))
            return ComingSound(path, buffers);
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
        if (Sounds[i].chunk || Sounds[i].coming)
            continue;
        const char* problem = nullptr;
        bool cutShort = false;
        Mix_Chunk* chunk = TakePrefetched(full, stamp, &problem, &cutShort);
        // Decoded ahead with the room there was then: a track since let go may have made room.
        if (!chunk && problem == NoRoomForSound)
            problem = nullptr;
        if (!chunk && !problem)
            chunk = DecodeSoundFile(full, KitFolderOfDataPath(full), RoomMs(), &problem, &cutShort);
        chunk = CheckDecodedSound(chunk, &problem);
        if (!chunk) {
            KitTellLoadProblem(path, "%s", problem);
            return KitInvalidHandle;
        }
        if (cutShort)
            TellCutShortOnce(path);
        SoundSlot& slot = Sounds[i];
        NewSlot(&slot, path, buffers);
        TakeChunk(&slot, chunk, full, stamp);
        return i;
    }
    return TableFull(path);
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
    if (!Kit.headless && !slot->coming)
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
    if (slot->chunk) {
        HeldBytes -= slot->chunk->alen;
        Mix_FreeChunk(slot->chunk);
    }
    *slot = {};
}

int KitHostLiveSounds() {
    int live = 0;
    for (const SoundSlot& slot : Sounds)
        live += slot.chunk || slot.coming;
    return live;
}

void KitSoundVolume(int volume, SoundHandle sound) {
    SoundSlot* slot = SoundOf(sound);
    if (!slot)
        return;
    if (slot->coming)
        slot->volume = volume; // set on it when it comes
    else
        SetChunkVolume(slot->chunk, volume);
}

void KitSoundFileCame(const char* path) {
    for (SoundSlot& slot : Sounds) {
        if (!slot.coming || strcmp(slot.path, path) != 0)
            continue;
        char full[KitPathBytes];
        KitFileStamp stamp;
        const char* problem = "missing, or not a plain file";
        bool cutShort = false;
        Mix_Chunk* chunk = nullptr;
        if (KitDataPath(path, full, sizeof full) && KitStampFile(full, &stamp)) {
            problem = nullptr;
            chunk = DecodeSoundFile(full, KitFolderOfDataPath(full), RoomMs(), &problem, &cutShort);
            chunk = CheckDecodedSound(chunk, &problem);
        }
        if (!chunk) {
            // The game's handle keeps its silent slot, no longer playing, until the game lets it
            // go.
            KitTellLoadProblem(path, "%s", problem);
            for (Voice& voice : slot.voices)
                voice.active = false;
            continue;
        }
        if (cutShort)
            TellCutShortOnce(path);
        slot.coming = false;
        TakeChunk(&slot, chunk, full, stamp);
        if (slot.volume >= 0)
            SetChunkVolume(chunk, slot.volume);
        // What was playing starts now, from its beginning.
        for (Voice& voice : slot.voices) {
            if (!voice.active)
                continue;
            voice.startMs = KitNowMs();
            if (!Kit.headless)
                voice.channel = Mix_PlayChannel(-1, chunk, voice.looping ? -1 : 0);
        }
    }
}

// The game loops its tracks from the top (0 ms), which is how every looping sound repeats: the
// whole buffer. Another point is not taken.
void KitSoundLoopPos(int, SoundHandle) {}

void KitForgetPrefetch(const char* path) {
    char full[KitPathBytes];
    KitFileStamp stamp;
    if (!KitDataPath(path, full, sizeof full) || !KitStampFile(full, &stamp))
        return;
    int k = AheadIndex(full, stamp);
    if (k >= 0)
        DropPrefetch(k);
}

void KitPrefetchSound(const char* path) {
    KitWantFile(path); // the next to bring, where it is still coming
    char full[KitPathBytes];
    KitFileStamp stamp;
    if (!KitHasThreads || !AudioOpen || !KitDataPath(path, full, sizeof full) ||
        !KitStampFile(full, &stamp))
        return;
    if (AheadIndex(full, stamp) >= 0)
        return; // on its way, or done
    for (const SoundSlot& slot : Sounds)
        if (slot.chunk && strcmp(slot.full, full) == 0 && KitSameStamp(slot.stamp, stamp))
            return; // held already
    if (Ahead[MaxAhead - 1])
        DropPrefetch(0);
    PrefetchJob* job = new PrefetchJob();
    snprintf(job->full, sizeof job->full, "%s", full);
    snprintf(job->folder, sizeof job->folder, "%s", KitFolderOfDataPath(full));
    job->roomMs = RoomMs();
    job->stamp = stamp;
    job->state = JobRunning;
    DecoderStarts();
    try {
        job->decoder = new std::thread(Decode, job);
    } catch (const std::system_error&) {
        DecoderEnds();
        delete job; // no thread: the load decodes it as ever
        return;
    }
    for (PrefetchJob*& slot : Ahead)
        if (!slot) {
            slot = job;
            break;
        }
}

long long KitSoundBytes() {
    return HeldBytes;
}

long long KitSoundAheadBytes() {
    long long bytes = 0;
    for (PrefetchJob* job : Ahead)
        if (job && job->state == JobDone && job->chunk)
            bytes += job->chunk->alen;
    return bytes;
}
