// The keyboard and the pads (input.cpp).
#pragma once

#include <SDL.h>

void KitInputInit();
void KitInputShutdown();
void KitInputHandleEvent(const SDL_Event& event);
// KitPadLabels of a controller of SDL's type, its buttons read by label (SDL's hint, on by
// default) or by place.
int KitPadLabelsOfType(SDL_GameControllerType type, bool byLabel);

// The platform's own touch controls (touch_web.cpp in a page, touch_none.cpp elsewhere): whether
// it draws them, and their look.
bool PlatformTouchControls();
void PlatformTouchLook(int sizePercent, int opacityPercent);
