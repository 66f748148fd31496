// The SDL kit in a web page: Ogg Vorbis is left to SDL_mixer's own reader. The desktop decodes it
// itself because SDL_mixer holds the audio lock through a whole decode, which blocked the game's
// sound calls while a helper thread decoded a track ahead; a page has no helper threads.
#include "kit/sdl/decoders.h"

#include <SDL.h>

Mix_Chunk* KitDecodeVorbis(const std::vector<unsigned char>&, long long, int, Uint16, int,
                           const char*, const char** problem) {
    *problem = nullptr; // not decoded here: SDL_mixer's
    return nullptr;
}
