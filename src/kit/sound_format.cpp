// Sound files checked from their bytes before anything is decoded, and WAV files read. Free of any
// platform library, so the checks are tested and fuzzed without SDL.
#include "kit/sound_format.h"

#include <cstring>
#include <initializer_list>

namespace {

unsigned long LittleEndian32(const unsigned char* p) {
    return (unsigned long)p[0] | (unsigned long)p[1] << 8 | (unsigned long)p[2] << 16 |
           (unsigned long)p[3] << 24;
}

constexpr int MinRate = 4000, MaxRate = 192000, MaxChannels = 8;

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
    if (seconds * 1000 > KitMaxSoundMs)
        return "it lasts more than ten minutes";
    return nullptr;
}

// The format chunk's encoding, also in the extensible layout (whose sub-format's first two bytes
// are the plain tag): one the kit decodes, or 0.
unsigned WaveEncoding(const unsigned char* format, unsigned long length) {
    unsigned tag = LittleEndian16(format);
    if (tag == 0xFFFE && length >= 40)
        tag = LittleEndian16(format + 24);
    for (unsigned known :
         {KitWavePcm, KitWaveMsAdpcm, KitWaveFloat, KitWaveALaw, KitWaveMuLaw, KitWaveImaAdpcm})
        if (tag == known)
            return tag;
    return 0;
}

// The chunks of a RIFF/WAVE file: one "fmt " before one "data", every chunk within the file (an
// odd size is followed by a pad byte, which the last chunk may lack), any other chunk skipped. A
// data chunk that runs past the end (a copy that stopped, a recorder that never wrote its size)
// is taken as far as it goes, as the last chunk.
const char* WaveChunks(const std::vector<unsigned char>& bytes, KitWave* wave) {
    const unsigned char* data = bytes.data();
    unsigned long size = bytes.size();
    for (unsigned long at = 12; at < size;) {
        if (size - at < 8)
            return "it ends inside a chunk's header";
        unsigned long length = LittleEndian32(data + at + 4);
        const unsigned char* body = data + at + 8;
        bool isData = memcmp(data + at, "data", 4) == 0;
        if (length > size - at - 8) {
            if (!isData || wave->samples || !wave->format)
                return "a chunk runs past the end of the file";
            length = size - at - 8;
            wave->cutShort = true;
        }
        if (memcmp(data + at, "fmt ", 4) == 0) {
            if (wave->format)
                return "it has two format chunks";
            if (wave->samples)
                return "its data chunk comes before its format chunk";
            if (length < 16)
                return "its format chunk is too short";
            wave->format = body;
            wave->formatBytes = length;
        } else if (isData) {
            if (wave->samples)
                return "it has two data chunks";
            if (!wave->format)
                return "its data chunk comes before its format chunk";
            wave->samples = body;
            wave->bytes = length;
        }
        if (wave->cutShort)
            break;
        at += 8 + length + (length & 1);
    }
    if (!wave->format)
        return "it has no format chunk";
    if (!wave->samples)
        return "it has no data chunk";
    return nullptr;
}

// Why the samples' layout is none the kit decodes (a bit depth or block size that does not go
// with the encoding and channels), or null. Sets the frames the data holds.
const char* WaveLayoutProblem(KitWave* wave, unsigned long* frames) {
    int b = wave->bits;
    unsigned channels = (unsigned)wave->channels, block = wave->blockAlign;
    // An ADPCM block: a header of 4 (IMA) or 7 (Microsoft) bytes a channel holding the first
    // samples (one, or two), then two samples a byte.
    unsigned header = wave->encoding == KitWaveImaAdpcm ? 4 : 7;
    unsigned inHeader = wave->encoding == KitWaveImaAdpcm ? 1 : 2;
    switch (wave->encoding) {
    case KitWavePcm:
    case KitWaveFloat:
        if (wave->encoding == KitWavePcm ? !(b == 8 || b == 16 || b == 24 || b == 32)
                                         : !(b == 32 || b == 64))
            return "its bit depth is none the mixer converts";
        if (block != channels * (unsigned)b / 8)
            return "its block size does not match its channels and bit depth";
        wave->bytes -= wave->bytes % block; // a last frame cut short is left out
        *frames = wave->bytes / block;
        return nullptr;
    case KitWaveALaw:
    case KitWaveMuLaw:
        if (b != 8)
            return "its bit depth is none the mixer converts";
        if (block != channels)
            return "its block size does not match its channels and bit depth";
        wave->bytes -= wave->bytes % block;
        *frames = wave->bytes / block;
        return nullptr;
    default: // ADPCM
        if (b != 4)
            return "its bit depth is none the mixer converts";
        if (block <= header * channels)
            return "its block size does not match its channels and bit depth";
        if (wave->cutShort) // the block the file stopped in is left out
            wave->bytes -= wave->bytes % block;
        *frames = (wave->bytes + block - 1) / block *
                  ((block - header * channels) * 2 / channels + inHeader);
        return nullptr;
    }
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
        return KitNotASound;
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

} // namespace

bool KitWaveIsCompressed(const KitWave& wave) {
    return wave.encoding != KitWavePcm && wave.encoding != KitWaveFloat;
}

const char* KitReadWave(const std::vector<unsigned char>& bytes, KitWave* wave) {
    *wave = KitWave{};
    if (bytes.size() < 12 || memcmp(bytes.data(), "RIFF", 4) != 0 ||
        memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return KitNotASound;
    if (const char* problem = WaveChunks(bytes, wave))
        return problem;
    const unsigned char* format = wave->format;
    wave->encoding = WaveEncoding(format, wave->formatBytes);
    wave->channels = (int)LittleEndian16(format + 2);
    wave->rate = (long)LittleEndian32(format + 4);
    wave->blockAlign = LittleEndian16(format + 12);
    wave->bits = (int)LittleEndian16(format + 14);
    if (wave->encoding == 0)
        return "its encoding is none the game decodes (PCM, floating point, A-law, µ-law, ADPCM)";
    if (const char* problem = FormatProblem((unsigned long)wave->rate, wave->channels, 0))
        return problem;
    unsigned long frames = 0;
    if (const char* problem = WaveLayoutProblem(wave, &frames))
        return problem;
    if (frames == 0)
        return "its data chunk holds no sound";
    wave->frames = frames;
    return FormatProblem((unsigned long)wave->rate, wave->channels,
                         (double)frames / (double)wave->rate);
}

const char* KitSoundFileProblem(const std::vector<unsigned char>& bytes) {
    const unsigned char* data = bytes.data();
    if (bytes.size() >= 12 && memcmp(data, "RIFF", 4) == 0 && memcmp(data + 8, "WAVE", 4) == 0) {
        KitWave wave;
        return KitReadWave(bytes, &wave);
    }
    if (bytes.size() >= 12 && memcmp(data, "OggS", 4) == 0)
        return OggProblem(bytes);
    return KitNotASound;
}
