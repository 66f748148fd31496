// Files opened for SDL through the kit's own file opening (rw_file.cpp).
#pragma once

#include <SDL.h>

// A file opened for SDL to read (fonts, the icon) through the kit's own file opening; null when it
// cannot be opened (SDL_GetError says why). Closing it closes the file.
SDL_RWops* KitReadingRwops(const char* path);
SDL_RWops* KitWritingRwops(const char* path); // created or emptied
