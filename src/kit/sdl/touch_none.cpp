// A platform without touch controls of its own (the desktop, Windows).
#include "kit/sdl/input.h"

bool PlatformTouchControls() {
    return false;
}

void PlatformTouchLook(int, int) {}
