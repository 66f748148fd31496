// Sounds decoded by the kit itself, handed to the mixer as samples in its own format: WAV files
// (SDL's WAV reader and the kit's checks once read different chunks of a damaged file, and SDL's
// corrupted the heap), and Ogg Vorbis on the desktop (vorbis.cpp).
#include "kit/sdl/internal.h"
#include "kit/sound_format.h"

#include <SDL_mixer.h>
#include <cstdint>
#include <cstring>
#include <vector>

Mix_Chunk* KitChunkFromSamples(const void* samples, size_t bytes, SDL_AudioFormat from,
                               int fromChannels, int fromRate, int rate, Uint16 format,
                               int channels) {
    if (bytes == 0 || bytes > (size_t)INT32_MAX / 32)
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from, (Uint8)fromChannels, fromRate, format, (Uint8)channels,
                          rate) < 0)
        return nullptr;
    cvt.len = (int)bytes;
    cvt.buf = (Uint8*)SDL_malloc((size_t)cvt.len * (size_t)cvt.len_mult);
    if (!cvt.buf)
        return nullptr;
    memcpy(cvt.buf, samples, bytes);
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

Mix_Chunk* KitDecodeWave(const KitWave& wave, int rate, Uint16 format, int channels) {
    const unsigned char* in = wave.samples;
    size_t count = wave.bytes / (size_t)(wave.bits / 8); // samples, all channels
    if (wave.bits == 24) { // no such format in SDL: to 32 bits, the low byte 0
        std::vector<int32_t> wide(count);
        for (size_t i = 0; i < count; i++, in += 3)
            wide[i] =
                (int32_t)((uint32_t)in[0] << 8 | (uint32_t)in[1] << 16 | (uint32_t)in[2] << 24);
        return KitChunkFromSamples(wide.data(), count * 4, AUDIO_S32SYS, wave.channels,
                                   (int)wave.rate, rate, format, channels);
    }
    if (wave.encoding == 3 && wave.bits == 64) { // to single precision
        std::vector<float> single(count);
        for (size_t i = 0; i < count; i++, in += 8) {
            uint64_t bits = 0;
            for (int k = 7; k >= 0; k--)
                bits = bits << 8 | in[k];
            double value;
            memcpy(&value, &bits, sizeof value);
            single[i] = value != value ? 0.0f
                                       : (float)(value > 1.0    ? 1.0
                                                 : value < -1.0 ? -1.0
                                                                : value);
        }
        return KitChunkFromSamples(single.data(), count * 4, AUDIO_F32SYS, wave.channels,
                                   (int)wave.rate, rate, format, channels);
    }
    SDL_AudioFormat from = wave.encoding == 3 ? AUDIO_F32LSB
                           : wave.bits == 8   ? AUDIO_U8
                           : wave.bits == 16  ? AUDIO_S16LSB
                                              : AUDIO_S32LSB;
    return KitChunkFromSamples(wave.samples, wave.bytes, from, wave.channels, (int)wave.rate, rate,
                               format, channels);
}
