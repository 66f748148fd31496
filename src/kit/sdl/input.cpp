// The SDL kit: keyboard (as PC set-1 scan codes) and the first game controller.
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/sdl/internal.h"

#include <cstring>

namespace {

SDL_GameController* Pad;
SDL_JoystickID PadId = -1;
char ScriptedKeys[256];
int ScriptedPadBits;
bool InputScripted; // a replay in the window: the keyboard and pads are not read
unsigned char SetOneOf[SDL_NUM_SCANCODES];

struct ScanPair {
    SDL_Scancode sdl;
    unsigned char setOne;
};

const ScanPair ScanTable[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_KP_ENTER, 156},
    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
};

void OpenFirstPad() {
    if (Pad)
        return;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (!SDL_IsGameController(i))
            continue;
        Pad = SDL_GameControllerOpen(i);
        if (Pad) {
            PadId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Pad));
            return;
        }
    }
}

void ClosePad() {
    if (Pad)
        SDL_GameControllerClose(Pad);
    Pad = nullptr;
    PadId = -1;
}

} // namespace

void KitInputInit() {
    memset(SetOneOf, 0, sizeof SetOneOf);
    for (const ScanPair& pair : ScanTable)
        SetOneOf[pair.sdl] = pair.setOne;
    if (Kit.headless)
        return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        OpenFirstPad();
}

void KitInputShutdown() {
    ClosePad();
    if (!Kit.headless)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void KitInputHandleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        OpenFirstPad();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && event.cdevice.which == PadId) {
        ClosePad();
        OpenFirstPad();
    }
}

void KitHostSetKeys(const char* keys256) {
    memcpy(ScriptedKeys, keys256, sizeof ScriptedKeys);
}

void KitHostSetPadBits(int bits) {
    ScriptedPadBits = bits;
}

void KitHostScriptInput(int scripted) {
    InputScripted = scripted != 0;
}

void KitKeyboardAll(char* keys256) {
    if (Kit.headless || InputScripted) {
        memcpy(keys256, ScriptedKeys, 256);
        return;
    }
    memset(keys256, 0, 256);
    if (!Kit.alive)
        return;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int i = 0; i < count && i < SDL_NUM_SCANCODES; i++)
        if (state[i] && SetOneOf[i])
            keys256[SetOneOf[i]] = 1;
}

int KitPadBits(int pad) {
    if (pad != 1)
        return 0;
    if (Kit.headless || InputScripted)
        return ScriptedPadBits;
    if (!Pad)
        return 0;
    auto held = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(Pad, b) != 0; };
    const int dead = 16000;
    int sx = SDL_GameControllerGetAxis(Pad, SDL_CONTROLLER_AXIS_LEFTX);
    int sy = SDL_GameControllerGetAxis(Pad, SDL_CONTROLLER_AXIS_LEFTY);
    int bits = 0;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || sy > dead)
        bits |= 1 << 0;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || sx < -dead)
        bits |= 1 << 1;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || sx > dead)
        bits |= 1 << 2;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_UP) || sy < -dead)
        bits |= 1 << 3;
    // Button k + 1 is bit 4 + k: A, B, X, Y, the shoulders, then Back and Start together.
    const SDL_GameControllerButton buttons[] = {
        SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    };
    for (int k = 0; k < 6; k++)
        if (held(buttons[k]))
            bits |= 1 << (4 + k);
    if (held(SDL_CONTROLLER_BUTTON_BACK) || held(SDL_CONTROLLER_BUTTON_START))
        bits |= 1 << 10;
    return bits;
}
