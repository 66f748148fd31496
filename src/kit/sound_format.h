// The sound files the kit takes, checked from their bytes before anything is decoded: WAV and
// Ogg Vorbis files whose rate, channels and length the mixer can take at a sane cost. A file's size
// says little of what it costs decoded for the mixer (44,100 Hz stereo, 16 bits: about 10 MB a
// minute): a 1 Hz WAV of a few kilobytes, or an Ogg of silence, decodes to gigabytes. Free of any
// platform library.
#pragma once

#include <vector>

constexpr long KitMaxSoundFileBytes = 64L << 20;
// What is said of a file that is no sound the kit can decode.
constexpr const char* KitNotASound = "not a WAV or Ogg Vorbis sound that decodes";
// One sound lasts at most ten minutes (about 100 MB decoded).
constexpr long long KitMaxSoundMs = 10LL * 60 * 1000;

// The encodings of a WAV file's samples the kit decodes (the format chunk's tags).
enum KitWaveEncoding : unsigned {
    KitWavePcm = 1,      // 8 bits unsigned, 16, 24 or 32 bits signed
    KitWaveMsAdpcm = 2,  // Microsoft's 4-bit ADPCM
    KitWaveFloat = 3,    // 32 or 64 bits
    KitWaveALaw = 6,     // 8-bit A-law
    KitWaveMuLaw = 7,    // 8-bit µ-law
    KitWaveImaAdpcm = 17 // IMA (DVI) 4-bit ADPCM
};

// A WAV file's samples as the file holds them, little-endian, channels interleaved (in blocks
// for the ADPCM encodings).
struct KitWave {
    unsigned encoding; // a KitWaveEncoding
    int channels;
    long rate;
    int bits;
    unsigned blockAlign;         // bytes of a frame, or of an ADPCM block
    const unsigned char* format; // the format chunk's body, inside the file's bytes
    unsigned long formatBytes;
    const unsigned char* samples; // inside the file's bytes
    unsigned long bytes;          // whole frames only (PCM, floating point)
    unsigned long frames;         // the sound's length in frames
    bool cutShort;                // the data chunk runs past the end: what is there is played
};

// Whether the encoding is one the kit leaves to the sound decoder (ADPCM, A-law, µ-law) rather
// than handing its samples to the mixer as they are.
bool KitWaveIsCompressed(const KitWave& wave);

// Reads a RIFF/WAVE file by its chunk rules: one "fmt " chunk before one "data" chunk, every
// chunk's size within the file (but the data chunk's, which may be cut short when nothing
// follows it), odd sizes padded to even, other chunks skipped; PCM, floating point (also in the
// extensible layout), A-law, µ-law, IMA or Microsoft ADPCM at a rate, channels and length the
// mixer takes. Null, or why the file is refused ("it has two data chunks", "a chunk runs past the
// end of the file", ...).
const char* KitReadWave(const std::vector<unsigned char>& bytes, KitWave* wave);

// Why the file cannot be played at a sane cost ("its sample rate is outside 4000 to 192000 Hz",
// "it lasts more than ten minutes", ...), or null. WAV files are read by KitReadWave; an Ogg
// Vorbis file's headers are checked (its decoding keeps to the limits besides).
const char* KitSoundFileProblem(const std::vector<unsigned char>& bytes);
