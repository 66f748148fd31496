// Sounds decoded by the kit itself, handed to the mixer as samples in its own format: WAV files
// (SDL's WAV reader and the kit's checks once read different chunks of a damaged file, and SDL's
// corrupted the heap), and Ogg Vorbis on the desktop (vorbis.cpp). PCM and floating-point samples
// go to the mixer as the file holds them; A-law, µ-law and ADPCM are decoded by libsndfile.
#include "kit/sdl/decoders.h"
#include "kit/sound_format.h"

#include <SDL_mixer.h>
#include <cstdint>
#include <cstring>
#include <sndfile.h>
#include <vector>

#include <SDL.h>

Mix_Chunk* KitChunkFromSamples(const void* samples, size_t bytes, SDL_AudioFormat from,
                               int fromChannels, int fromRate, int rate, Uint16 format,
                               int channels) {
    if (bytes == 0 || bytes > (size_t)INT32_MAX)
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from, (Uint8)fromChannels, fromRate, format, (Uint8)channels,
                          rate) < 0)
        return nullptr;
    // SDL converts in one buffer of len_mult times the samples, its size an int.
    if ((unsigned long long)bytes * (unsigned long long)cvt.len_mult >
        (unsigned long long)INT32_MAX)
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
    // The buffer was made for the worst case of the conversion (several times the sound): the
    // chunk keeps only what the sound takes.
    if ((size_t)cvt.len_cvt < (size_t)cvt.len * (size_t)cvt.len_mult && cvt.len_cvt > 0)
        if (Uint8* fitted = (Uint8*)SDL_realloc(cvt.buf, (size_t)cvt.len_cvt))
            cvt.buf = fitted;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, (Uint32)cvt.len_cvt);
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1; // Mix_FreeChunk frees the samples with it
    return chunk;
}

namespace {

// A file in memory, read by libsndfile.
struct MemoryFile {
    const std::vector<unsigned char>* bytes;
    sf_count_t at;
};

sf_count_t MemoryLength(void* file) {
    return (sf_count_t) static_cast<MemoryFile*>(file)->bytes->size();
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* file) {
    MemoryFile* m = static_cast<MemoryFile*>(file);
    sf_count_t size = (sf_count_t)m->bytes->size();
    sf_count_t to = whence == SEEK_SET   ? offset
                    : whence == SEEK_CUR ? m->at + offset
                                         : size + offset;
    if (to < 0 || to > size)
        return -1;
    return m->at = to;
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* file) {
    MemoryFile* m = static_cast<MemoryFile*>(file);
    sf_count_t left = (sf_count_t)m->bytes->size() - m->at;
    count = count < 0 ? 0 : count > left ? left : count;
    memcpy(out, m->bytes->data() + m->at, (size_t)count);
    m->at += count;
    return count;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemoryTell(void* file) {
    return static_cast<MemoryFile*>(file)->at;
}

void PutLittleEndian32(unsigned char* at, unsigned long value) {
    for (int i = 0; i < 4; i++)
        at[i] = (unsigned char)(value >> (8 * i));
}

// The file as the kit's checks took it, and nothing else: its format chunk and its data (as far
// as the file holds it), under sizes that are right. The decoder never sees the rest.
std::vector<unsigned char> PlainWave(const KitWave& wave) {
    unsigned long formatBytes = wave.formatBytes + (wave.formatBytes & 1);
    std::vector<unsigned char> file(12 + 8 + formatBytes + 8 + wave.bytes, 0);
    unsigned char* at = file.data();
    memcpy(at, "RIFF", 4);
    PutLittleEndian32(at + 4, (unsigned long)file.size() - 8);
    memcpy(at + 8, "WAVEfmt ", 8);
    PutLittleEndian32(at + 16, wave.formatBytes);
    memcpy(at + 20, wave.format, wave.formatBytes);
    at += 20 + formatBytes;
    memcpy(at, "data", 4);
    PutLittleEndian32(at + 4, wave.bytes);
    memcpy(at + 8, wave.samples, wave.bytes);
    return file;
}

} // namespace

bool KitDecodeWaveSamples(const KitWave& wave, std::vector<int16_t>* samples) {
    samples->clear();
    std::vector<unsigned char> file = PlainWave(wave);
    MemoryFile memory = {&file, 0};
    SF_VIRTUAL_IO io = {MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info = {};
    SNDFILE* decoder = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!decoder)
        return false;
    bool fits = info.channels == wave.channels && info.samplerate == wave.rate;
    // However many frames its headers claim, no more than the longest sound the kit holds.
    const sf_count_t most = (sf_count_t)(KitMaxSoundMs / 1000 + 1) * wave.rate;
    sf_count_t frames = fits ? (info.frames < most ? info.frames : most) : 0;
    samples->resize((size_t)(frames > 0 ? frames : 0) * (size_t)wave.channels);
    sf_count_t got = frames > 0 ? sf_readf_short(decoder, samples->data(), frames) : 0;
    samples->resize((size_t)(got > 0 ? got : 0) * (size_t)wave.channels);
    sf_close(decoder);
    return fits && !samples->empty();
}

Mix_Chunk* KitDecodeWave(const KitWave& wave, int rate, Uint16 format, int channels) {
    if (KitWaveIsCompressed(wave)) {
        std::vector<int16_t> decoded;
        if (!KitDecodeWaveSamples(wave, &decoded))
            return nullptr;
        return KitChunkFromSamples(decoded.data(), decoded.size() * 2, AUDIO_S16SYS, wave.channels,
                                   (int)wave.rate, rate, format, channels);
    }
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
    if (wave.encoding == KitWaveFloat && wave.bits == 64) { // to single precision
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
    SDL_AudioFormat from = wave.encoding == KitWaveFloat ? AUDIO_F32LSB
                           : wave.bits == 8              ? AUDIO_U8
                           : wave.bits == 16             ? AUDIO_S16LSB
                                                         : AUDIO_S32LSB;
    return KitChunkFromSamples(wave.samples, wave.bytes, from, wave.channels, (int)wave.rate, rate,
                               format, channels);
}
