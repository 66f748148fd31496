// The window, the renderer and its frame (window.cpp).
#pragma once

#include "kit/kit.h"
#include "kit/sdl/render.h"

#include <SDL.h>

// The window, the renderer and its frame (window.cpp): made as the renderer choice says, at
// KitInit, and ended at KitEnd (after the pictures); the frame read back into KitScreenPixels
// (0xAARRGGBB) for screenshots and the last frame's.
bool KitOpenWindow();
void KitCloseWindow();
// With no window manager to do it, the window is moved and sized to fill the screen or back to
// its place in a window (after each change of Kit.fullscreen; the place is remembered before).
void KitRememberWindowedPlace();
void KitPlaceWindowWithoutManager();
void KitReadBackBuffer();
extern Uint32 KitScreenPixels[KitScreenWidth * KitScreenHeight];
void KitToggleFullscreen();
