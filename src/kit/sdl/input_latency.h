// The time from input to the screen, and the frame's wait for input (input_latency.cpp).
#pragma once

#include <SDL.h>

// Input events as they are taken (their times), the frame as it is presented (each event taken
// since then measured), and the frame's wait, which takes the first event that comes at once.
void KitNoteInputEvent(const SDL_Event& event);
void KitNoteFramePresented();
void KitWaitForInput(int ms);
