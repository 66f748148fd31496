// The keyboard and the pads (input.cpp).
#pragma once

#include <SDL.h>

void KitInputInit();
void KitInputShutdown();
void KitInputHandleEvent(const SDL_Event& event);
