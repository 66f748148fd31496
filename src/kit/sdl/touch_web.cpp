// The page's touch controls: the page draws them on a touch screen (it says so at start-up), in
// the size and opacity the settings give.
#include "kit/sdl/input.h"

#include <emscripten.h>

bool PlatformTouchControls() {
    static int answer = -1; // a screen is a touch screen or not for the whole visit
    if (answer < 0)
        answer =
            EM_ASM_INT({ return Module.pakusoTouchScreen && Module.pakusoTouchScreen() ? 1 : 0; });
    return answer != 0;
}

void PlatformTouchLook(int sizePercent, int opacityPercent) {
    EM_ASM(
        {
            if (Module.pakusoTouchLook)
                Module.pakusoTouchLook($0, $1);
        },
        sizePercent, opacityPercent);
}
