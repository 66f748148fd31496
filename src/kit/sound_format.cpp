// Sound files checked from their bytes before anything is decoded, and WAV files read. Free of any
// platform library, so the checks are tested and fuzzed without SDL.
#include "kit/sound_format.h"

#include <cstring>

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

// The format chunk's encoding: PCM or floating point, also in the extensible layout (whose
// sub-format's first two bytes are the plain tag); 0 for anything else.
unsigned WaveEncoding(const unsigned char* format, unsigned long length) {
    unsigned tag = LittleEndian16(format);
    if (tag == 0xFFFE && length >= 40)
        tag = LittleEndian16(format + 24);
    return tag == 1 || tag == 3 ? tag : 0;
}

// The chunks of a RIFF/WAVE file: one "fmt " before one "data", every chunk within the file (an
// odd size is followed by a pad byte, which the last chunk may lack), any other chunk skipped.
const char* WaveChunks(const std::vector<unsigned char>& bytes, const unsigned char** format,
                       unsigned long* formatLength, KitWave* wave) {
    const unsigned char* data = bytes.data();
    unsigned long size = bytes.size();
    *format = nullptr;
    wave->samples = nullptr;
    for (unsigned long at = 12; at < size;) {
        if (size - at < 8)
            return "it ends inside a chunk's header";
        unsigned long length = LittleEndian32(data + at + 4);
        if (length > size - at - 8)
            return "a chunk runs past the end of the file";
        const unsigned char* body = data + at + 8;
        if (memcmp(data + at, "fmt ", 4) == 0) {
            if (*format)
                return "it has two format chunks";
            if (wave->samples)
                return "its data chunk comes before its format chunk";
            if (length < 16)
                return "its format chunk is too short";
            *format = body;
            *formatLength = length;
        } else if (memcmp(data + at, "data", 4) == 0) {
            if (wave->samples)
                return "it has two data chunks";
            if (!*format)
                return "its data chunk comes before its format chunk";
            wave->samples = body;
            wave->bytes = length;
        }
        at += 8 + length + (length & 1);
    }
    if (!*format)
        return "it has no format chunk";
    if (!wave->samples)
        return "it has no data chunk";
    return nullptr;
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

const char* KitReadWave(const std::vector<unsigned char>& bytes, KitWave* wave) {
    *wave = KitWave{};
    if (bytes.size() < 12 || memcmp(bytes.data(), "RIFF", 4) != 0 ||
        memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return KitNotASound;
    const unsigned char* format = nullptr;
    unsigned long formatLength = 0;
    if (const char* problem = WaveChunks(bytes, &format, &formatLength, wave))
        return problem;
    wave->encoding = WaveEncoding(format, formatLength);
    wave->channels = (int)LittleEndian16(format + 2);
    wave->rate = (long)LittleEndian32(format + 4);
    unsigned blockAlign = LittleEndian16(format + 12);
    wave->bits = (int)LittleEndian16(format + 14);
    if (wave->encoding == 0)
        return "its encoding is neither PCM nor floating point";
    if (const char* problem = FormatProblem((unsigned long)wave->rate, wave->channels, 0))
        return problem;
    int b = wave->bits;
    bool pcm = wave->encoding == 1 && (b == 8 || b == 16 || b == 24 || b == 32);
    bool real = wave->encoding == 3 && (b == 32 || b == 64);
    if (!pcm && !real)
        return "its bit depth is none the mixer converts";
    if (blockAlign != (unsigned)(wave->channels * b / 8))
        return "its block size does not match its channels and bit depth";
    wave->bytes -= wave->bytes % blockAlign; // a last frame cut short is left out
    if (wave->bytes == 0)
        return "its data chunk holds no sound";
    return FormatProblem((unsigned long)wave->rate, wave->channels,
                         (double)(wave->bytes / blockAlign) / (double)wave->rate);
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
