// Sound files checked from their bytes before anything is decoded. Free of any platform library,
// so the checks are tested and fuzzed without SDL.
#include "kit/sound_format.h"

#include <cstring>

namespace {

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
        return KitNotASound;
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

const char* KitSoundFileProblem(std::vector<unsigned char>* bytes) {
    const unsigned char* data = bytes->data();
    if (bytes->size() >= 12 && memcmp(data, "RIFF", 4) == 0 && memcmp(data + 8, "WAVE", 4) == 0) {
        TrimWaveChunks(bytes);
        return WaveProblem(*bytes);
    }
    if (bytes->size() >= 12 && memcmp(data, "OggS", 4) == 0)
        return OggProblem(*bytes);
    return KitNotASound;
}
