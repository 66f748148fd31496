// Ogg Vorbis decoded by the kit itself (libvorbisfile, the library SDL_mixer uses for it), not
// by Mix_LoadWAV: SDL_mixer holds the audio device's lock for the whole of a music file's decode
// (about 0.1 s a track), so a track decoded ahead on a helper thread kept every sound call of the
// game's thread waiting that long. Decoded here, nothing is locked; the samples are the same. The
// decoding stops as soon as the sound passes its limit, whatever the headers said.
#include "kit/sdl/decoders.h"
#include "kit/sound_format.h"

#include <SDL_mixer.h>
#include <cstring>
#include <vorbis/vorbisfile.h>

#include <SDL.h>

namespace {

// The file's bytes as libvorbisfile reads them.
struct Source {
    const unsigned char* data;
    size_t size, at;
};

size_t ReadSource(void* out, size_t size, size_t count, void* from) {
    Source* s = (Source*)from;
    size_t want = size * count, left = s->size - s->at;
    size_t n = want < left ? want : left;
    if (n > 0)
        memcpy(out, s->data + s->at, n);
    s->at += n;
    return size ? n / size : 0;
}

int SeekSource(void* from, ogg_int64_t offset, int whence) {
    Source* s = (Source*)from;
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (ogg_int64_t)s->at : s->size;
    if (offset < -base || base + offset > (ogg_int64_t)s->size)
        return -1;
    s->at = (size_t)(base + offset);
    return 0;
}

long TellSource(void* from) {
    return (long)((Source*)from)->at;
}

// Decoded samples in a block of SDL's heap, which the mixer can take as they are.
struct Samples {
    unsigned char* data = nullptr;
    size_t size = 0, room = 0;
    ~Samples() {
        SDL_free(data);
    }
    bool Append(const char* bytes, size_t n) {
        if (size + n > room) {
            size_t grown = room ? room * 2 : 1 << 20;
            while (grown < size + n)
                grown *= 2;
            if (!Reserve(grown))
                return false;
        }
        memcpy(data + size, bytes, n);
        size += n;
        return true;
    }
    bool Reserve(size_t bytes) {
        unsigned char* more = (unsigned char*)SDL_realloc(data, bytes);
        if (!more)
            return false;
        data = more;
        room = bytes;
        return true;
    }
};

const char* const TooLong = "too long";

// 16-bit samples of every logical stream, as long as they all keep the first one's rate and
// channels, up to a little over maxBytes (then TooLong); null, or why the stream cannot be
// played. The headers may lie: the running total is what counts.
const char* ReadSamples(OggVorbis_File* vf, long long maxBytes, Samples* pcm, int* rate,
                        int* channels) {
    vorbis_info* info = ov_info(vf, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate < 4000 ||
        info->rate > 192000)
        return "its stream's rate or channels are none the mixer takes";
    *rate = (int)info->rate;
    *channels = info->channels;
    char buffer[8192];
    for (int holes = 0;;) {
        int section = 0;
        long n =
            ov_read(vf, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == OV_HOLE && ++holes < 1000)
            continue; // a gap in the data: the decoder goes on after it
        if (n < 0)
            return KitNotASound;
        if (n == 0)
            return nullptr;
        info = ov_info(vf, section);
        if (!info || (int)info->rate != *rate || info->channels != *channels)
            return "its streams change rate or channels part way";
        if (!pcm->Append(buffer, (size_t)n))
            return "there is no memory for its samples";
        if ((long long)pcm->size > maxBytes)
            return TooLong;
    }
}

} // namespace

Mix_Chunk* KitDecodeVorbis(const std::vector<unsigned char>& bytes, long long maxMs, int rate,
                           Uint16 format, int channels, const char* tooLong, const char** problem) {
    *problem = KitNotASound;
    Source source = {bytes.data(), bytes.size(), 0};
    const ov_callbacks calls = {ReadSource, SeekSource, nullptr, TellSource};
    OggVorbis_File vf;
    if (ov_open_callbacks(&source, &vf, nullptr, 0, calls) != 0)
        return nullptr;
    vorbis_info* info = ov_info(&vf, -1);
    // No more than maxMs (and a second) of the stream, nor more bytes than that much sound takes
    // in the mixer's format (a stream of many channels at a high rate would take far more).
    long long mixerBytes =
        (maxMs + 1000) * rate / 1000 * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    long long streamBytes =
        info ? (maxMs + 1000) * info->rate / 1000 * info->channels * 2 : mixerBytes;
    Samples pcm;
    // Room for the whole stream at once, as its length says (read, it may turn out otherwise):
    // grown by doubling, a track would take up to three times its size while it decodes.
    ogg_int64_t frames = ov_pcm_total(&vf, -1);
    long long told = info && frames > 0 ? (long long)frames * info->channels * 2 : 0;
    if (told > 0 && told <= streamBytes && told <= mixerBytes)
        pcm.Reserve((size_t)told);
    int fileRate = 0, fileChannels = 0;
    *problem = ReadSamples(&vf, streamBytes < mixerBytes ? streamBytes : mixerBytes, &pcm,
                           &fileRate, &fileChannels);
    ov_clear(&vf);
    if (*problem == TooLong)
        *problem = tooLong; // refused before anything is converted for the mixer
    if (*problem)
        return nullptr;
    if (pcm.size == 0) {
        *problem = "it decodes to no sound at all";
        return nullptr;
    }
    // Already in the mixer's format (the game's music is): the mixer takes the block itself.
    if (fileRate == rate && fileChannels == channels && format == AUDIO_S16SYS) {
        if (pcm.room > pcm.size + (64 << 10))
            pcm.Reserve(pcm.size); // no more than it holds (the headers said more, or it grew)
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.data, (Uint32)pcm.size);
        if (chunk) {
            chunk->allocated = 1; // Mix_FreeChunk frees the samples with it
            pcm.data = nullptr;
            *problem = nullptr;
            return chunk;
        }
    }
    Mix_Chunk* chunk = KitChunkFromSamples(pcm.data, pcm.size, AUDIO_S16SYS, fileChannels, fileRate,
                                           rate, format, channels);
    *problem = chunk ? nullptr : KitNotASound;
    return chunk;
}
