// Ogg Vorbis decoded by the kit itself (libvorbisfile, the library SDL_mixer uses for it), not
// by Mix_LoadWAV: SDL_mixer holds the audio device's lock for the whole of a music file's decode
// (about 0.1 s a track), so a track decoded ahead on a helper thread kept every sound call of the
// game's thread waiting that long. Decoded here, nothing is locked; the samples are the same.
#include "kit/sdl/internal.h"

#include <SDL_mixer.h>
#include <cstring>
#include <vorbis/vorbisfile.h>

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

// 16-bit samples of every logical stream, as long as they all keep the first one's rate and
// channels, up to a little over maxMs; false on anything else (SDL_mixer then decodes it as
// before).
bool ReadSamples(OggVorbis_File* vf, long long maxMs, std::vector<unsigned char>* pcm, int* rate,
                 int* channels) {
    vorbis_info* info = ov_info(vf, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1000 ||
        info->rate > 192000)
        return false;
    *rate = (int)info->rate;
    *channels = info->channels;
    long long maxBytes = (maxMs + 1000) * *rate / 1000 * *channels * 2;
    char buffer[8192];
    for (int holes = 0;;) {
        int section = 0;
        long n =
            ov_read(vf, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == OV_HOLE && ++holes < 1000)
            continue; // a gap in the data: the decoder goes on after it
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        info = ov_info(vf, section);
        if (!info || (int)info->rate != *rate || info->channels != *channels)
            return false;
        pcm->insert(pcm->end(), buffer, buffer + n);
        if ((long long)pcm->size() > maxBytes)
            return true; // too long to keep: the caller says so
    }
}

} // namespace

Mix_Chunk* KitDecodeVorbis(const std::vector<unsigned char>& bytes, long long maxMs, int rate,
                           Uint16 format, int channels) {
    Source source = {bytes.data(), bytes.size(), 0};
    const ov_callbacks calls = {ReadSource, SeekSource, nullptr, TellSource};
    OggVorbis_File vf;
    if (ov_open_callbacks(&source, &vf, nullptr, 0, calls) != 0)
        return nullptr;
    std::vector<unsigned char> pcm;
    int fileRate = 0, fileChannels = 0;
    bool read = ReadSamples(&vf, maxMs, &pcm, &fileRate, &fileChannels);
    ov_clear(&vf);
    if (!read || pcm.empty())
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, (Uint8)fileChannels, fileRate, format,
                          (Uint8)channels, rate) < 0)
        return nullptr;
    cvt.len = (int)pcm.size();
    cvt.buf = (Uint8*)SDL_malloc((size_t)cvt.len * (size_t)cvt.len_mult);
    if (!cvt.buf)
        return nullptr;
    memcpy(cvt.buf, pcm.data(), pcm.size());
    cvt.len_cvt = cvt.len;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, (Uint32)cvt.len_cvt);
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1; // Mix_FreeChunk frees the samples with it
    return chunk;
}
