// The sounds' and pictures' decoders (vorbis.cpp, samples.cpp, jpeg_decode.cpp): files in memory
// made into what the mixer plays and what the renderers draw from.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

struct Mix_Chunk;

// An Ogg Vorbis file's sound in the mixer's format (rate, format, channels), decoded no further
// than a little over maxMs (a stream longer than that is refused with tooLong, before anything is
// converted for the mixer); null with why not, or null with no problem where the kit leaves Ogg
// Vorbis to SDL_mixer (the web page). Locks nothing: safe on any thread.
Mix_Chunk* KitDecodeVorbis(const std::vector<unsigned char>& bytes, long long maxMs, int rate,
                           Uint16 format, int channels, const char* tooLong, const char** problem);
// Samples of a format, channels and rate of their own as a chunk in the mixer's; null when SDL
// cannot convert them.
Mix_Chunk* KitChunkFromSamples(const void* samples, size_t bytes, SDL_AudioFormat from,
                               int fromChannels, int fromRate, int rate, Uint16 format,
                               int channels);
// A WAV file read by KitReadWave (kit/sound_format.h), in the mixer's format; null when it does
// not decode or SDL cannot convert it.
struct KitWave;
Mix_Chunk* KitDecodeWave(const KitWave& wave, int rate, Uint16 format, int channels);
// A compressed WAV's samples (A-law, µ-law, ADPCM) decoded by libsndfile to 16 bits, channels
// interleaved, at the file's own rate; false when they do not decode.
bool KitDecodeWaveSamples(const KitWave& wave, std::vector<int16_t>* samples);
// A JPEG file (checked by KitPictureKind) decoded by libjpeg into a surface of SDL_image's layout;
// null when it does not decode, with KitJpegCutShort in *problem when its coded data ends before
// the picture does (libjpeg only warns of that and paints the rest grey).
SDL_Surface* KitDecodeJpeg(const unsigned char* data, unsigned long size, const char** problem);
extern const char* const KitJpegCutShort;
