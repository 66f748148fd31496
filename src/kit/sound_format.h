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

// Why the file cannot be played at a sane cost ("its sample rate is outside 4000 to 192000 Hz",
// "it lasts more than ten minutes", ...), or null. A WAV file's chunk sizes are first held to
// what the file really has, in place: a damaged header that claims more would have the decoder
// allocate all it claims.
const char* KitSoundFileProblem(std::vector<unsigned char>* bytes);
