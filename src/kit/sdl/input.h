// The keyboard and the pads (input.cpp).
#pragma once

#include <SDL.h>

void KitInputInit();
void KitInputShutdown();
void KitInputHandleEvent(const SDL_Event& event);

// The platform's own touch controls (touch_web.cpp in a page, touch_none.cpp elsewhere): whether
// it draws them, and their look.
bool PlatformTouchControls();
void PlatformTouchLook(int sizePercent, int opacityPercent);
