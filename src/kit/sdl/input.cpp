// The SDL kit: keyboard (as PC set-1 scan codes) and the first game controller.
#include "kit/sdl/input.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/scan_codes.h"
#include "kit/sdl/state.h"

#include <cstring>

#include <SDL.h>

namespace {

// Turns SDL's keyboard and one game controller into the 256-entry key table and the pad bit mask
// the kit hands out. KitInputInit builds the scan code lookup and may open a pad, device events
// then keep that pad current, and KitKeyboardAll and KitPadBits sample the state when called. Host
// calls feed the same readers: scripted keys and bits replace the devices, while keys held by the
// platform's controls are added to the real keyboard. All of it shares the plain globals below,
// without locks.
SDL_GameController* Pad;
// SDL's instance id of the open pad, or -1 with none; removal events name a pad by this id, not by
// its device index.
SDL_JoystickID PadId = -1;
char ScriptedKeys[256];
int ScriptedPadBits;
bool InputScripted;  // a replay in the window: the keyboard and pads are not read
// KitInputInit reads this to decide whether to start the pads, so it has to be set before then to
// have its full effect in a headless run.
bool PadsInHeadless; // a headless run reads the pads all the same (tests)
bool PadSystemUp;    // SDL's game controller part was started by the kit
// Indexed by SDL scan code; 0 marks a key with no set-1 code, which KitKeyboardAll skips.
unsigned char SetOneOf[SDL_NUM_SCANCODES];
// Counts rather than flags, so two controls can hold one key and releasing the first does not let
// it go.
int HeldByControls[256]; // by PC set-1 scan code: the platform's controls holding it

struct ScanPair {
    SDL_Scancode sdl;
    unsigned char setOne;
};

const ScanPair ScanTable[] = {
    {SDL_SCANCODE_ESCAPE, ScanEsc},
    {SDL_SCANCODE_1, ScanDigit1},
    {SDL_SCANCODE_2, ScanDigit2},
    {SDL_SCANCODE_3, ScanDigit3},
    {SDL_SCANCODE_4, ScanDigit4},
    {SDL_SCANCODE_5, ScanDigit5},
    {SDL_SCANCODE_6, ScanDigit6},
    {SDL_SCANCODE_7, ScanDigit7},
    {SDL_SCANCODE_8, ScanDigit8},
    {SDL_SCANCODE_9, ScanDigit9},
    {SDL_SCANCODE_0, ScanDigit0},
    {SDL_SCANCODE_MINUS, ScanMinus},
    {SDL_SCANCODE_EQUALS, ScanEquals},
    {SDL_SCANCODE_BACKSPACE, ScanBackspace},
    {SDL_SCANCODE_TAB, ScanTab},
    {SDL_SCANCODE_Q, ScanQ},
    {SDL_SCANCODE_W, ScanW},
    {SDL_SCANCODE_E, ScanE},
    {SDL_SCANCODE_R, ScanR},
    {SDL_SCANCODE_T, ScanT},
    {SDL_SCANCODE_Y, ScanY},
    {SDL_SCANCODE_U, ScanU},
    {SDL_SCANCODE_I, ScanI},
    {SDL_SCANCODE_O, ScanO},
    {SDL_SCANCODE_P, ScanP},
    {SDL_SCANCODE_LEFTBRACKET, ScanLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, ScanRightBracket},
    {SDL_SCANCODE_RETURN, ScanEnter},
    {SDL_SCANCODE_LCTRL, ScanLeftCtrl},
    {SDL_SCANCODE_A, ScanA},
    {SDL_SCANCODE_S, ScanS},
    {SDL_SCANCODE_D, ScanD},
    {SDL_SCANCODE_F, ScanF},
    {SDL_SCANCODE_G, ScanG},
    {SDL_SCANCODE_H, ScanH},
    {SDL_SCANCODE_J, ScanJ},
    {SDL_SCANCODE_K, ScanK},
    {SDL_SCANCODE_L, ScanL},
    {SDL_SCANCODE_SEMICOLON, ScanSemicolon},
    {SDL_SCANCODE_APOSTROPHE, ScanApostrophe},
    {SDL_SCANCODE_GRAVE, ScanGrave},
    {SDL_SCANCODE_LSHIFT, ScanLeftShift},
    {SDL_SCANCODE_BACKSLASH, ScanBackslash},
    {SDL_SCANCODE_Z, ScanZ},
    {SDL_SCANCODE_X, ScanX},
    {SDL_SCANCODE_C, ScanC},
    {SDL_SCANCODE_V, ScanV},
    {SDL_SCANCODE_B, ScanB},
    {SDL_SCANCODE_N, ScanN},
    {SDL_SCANCODE_M, ScanM},
    {SDL_SCANCODE_COMMA, ScanComma},
    {SDL_SCANCODE_PERIOD, ScanPeriod},
    {SDL_SCANCODE_SLASH, ScanSlash},
    {SDL_SCANCODE_RSHIFT, ScanRightShift},
    {SDL_SCANCODE_KP_MULTIPLY, ScanPadMultiply},
    {SDL_SCANCODE_LALT, ScanLeftAlt},
    {SDL_SCANCODE_SPACE, ScanSpace},
    {SDL_SCANCODE_CAPSLOCK, ScanCapsLock},
    {SDL_SCANCODE_F1, ScanF1},
    {SDL_SCANCODE_F2, ScanF2},
    {SDL_SCANCODE_F3, ScanF3},
    {SDL_SCANCODE_F4, ScanF4},
    {SDL_SCANCODE_F5, ScanF5},
    {SDL_SCANCODE_F6, ScanF6},
    {SDL_SCANCODE_F7, ScanF7},
    {SDL_SCANCODE_F8, ScanF8},
    {SDL_SCANCODE_F9, ScanF9},
    {SDL_SCANCODE_F10, ScanF10},
    {SDL_SCANCODE_F11, ScanF11},
    {SDL_SCANCODE_F12, ScanF12},
    {SDL_SCANCODE_KP_ENTER, ScanPadEnter},
    {SDL_SCANCODE_RCTRL, ScanRightCtrl},
    {SDL_SCANCODE_RALT, ScanRightAlt},
    {SDL_SCANCODE_HOME, ScanHome},
    {SDL_SCANCODE_UP, ScanUp},
    {SDL_SCANCODE_PAGEUP, ScanPageUp},
    {SDL_SCANCODE_LEFT, ScanLeft},
    {SDL_SCANCODE_RIGHT, ScanRight},
    {SDL_SCANCODE_END, ScanEnd},
    {SDL_SCANCODE_DOWN, ScanDown},
    {SDL_SCANCODE_PAGEDOWN, ScanPageDown},
    {SDL_SCANCODE_INSERT, ScanInsert},
    {SDL_SCANCODE_DELETE, ScanDelete},
};

// Keeps a pad that is already open, so calling it on each added device never switches pads in the
// middle of play.
void OpenFirstPad() {
    if (Pad)
        return;
    // SDL's list also holds joysticks without a controller mapping, which are passed over; a
    // controller that fails to open is passed over too and the next one tried.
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
    // Cleared so that OpenFirstPad, which returns early while a pad is set, can open another.
    Pad = nullptr;
    PadId = -1;
}

} // namespace

void KitInputInit() {
    memset(SetOneOf, 0, sizeof SetOneOf);
    for (const ScanPair& pair : ScanTable)
        SetOneOf[pair.sdl] = pair.setOne;
    // The lookup table is built before this return, but a headless run without pads never starts
    // SDL's controller part, and Pad stays null.
    if (Kit.headless && !PadsInHeadless)
        return;
    if (PadsInHeadless) // the tests' virtual pads send their events with no window in focus
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    PadSystemUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (PadSystemUp)
        OpenFirstPad();
}

// The pad is closed while SDL's controller part is still up, and that part is ended only if
// KitInputInit started it, since SDL counts each start and stop.
void KitInputShutdown() {
    ClosePad();
    if (PadSystemUp)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    PadSystemUp = false;
}

void KitInputHandleEvent(const SDL_Event& event) {
    // An added event starts no second pad: with one open, OpenFirstPad does nothing.
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        OpenFirstPad();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && event.cdevice.which == PadId) {
        // Only the loss of the pad in use gets here; closing it first lets another one still
        // connected take over.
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

void KitHostHoldKey(int scan, int down) {
    // Code 0 is refused as well as those past the table, since 0 stands for no key in SetOneOf.
    if (scan <= 0 || scan >= 256)
        return;
    int& held = HeldByControls[scan];
    // Down, down, up leaves 1 and the key stays held; a further up gives 0, and a stray one after
    // that stays at 0 instead of going negative.
    held = down ? held + 1 : held > 0 ? held - 1 : 0;
}

int KitHostTouchControls() {
    return PlatformTouchControls() ? 1 : 0;
}

void KitHostSetTouchLook(int sizePercent, int opacityPercent) {
    PlatformTouchLook(sizePercent, opacityPercent);
}

void KitHostReadPads(int read) {
    PadsInHeadless = read != 0;
}

void KitHostScriptInput(int scripted) {
    InputScripted = scripted != 0;
}

void KitHostTellFocusLoss(int tell) {
    Kit.tellFocusLoss = tell != 0;
}

void KitHostWindowLeft() {
    // With the telling turned off this also drops a loss noted earlier and not yet read.
    Kit.focusLeft = Kit.tellFocusLoss;
}

// Fills all 256 entries of the caller's buffer, 1 for a key that is down. Headless runs take the
// scripted keys even when PadsInHeadless is set, as that flag concerns pads only.
void KitKeyboardAll(char* keys256) {
    if (Kit.headless || InputScripted) {
        memcpy(keys256, ScriptedKeys, 256);
        Kit.focusLeft = false; // a replay in the window plays what was recorded
        return;
    }
    memset(keys256, 0, 256);
    if (!Kit.alive)
        return;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // Bounded by SDL's count and by the size of SetOneOf, whichever is smaller.
    for (int i = 0; i < count && i < SDL_NUM_SCANCODES; i++)
        if (state[i] && SetOneOf[i])
            keys256[SetOneOf[i]] = 1;
    for (int i = 0; i < 256; i++)
        if (HeldByControls[i] > 0)
            keys256[i] = 1;
    // The loss appears as a pressed key in one read only, because the flag is cleared just after.
    if (Kit.focusLeft)
        keys256[ScanFocusLost] = 1;
    Kit.focusLeft = false;
}

// Only pad 1 exists; other numbers read as nothing held. Bits 0 to 3 are down, left, right and up,
// from the D-pad or the left stick.
int KitPadBits(int pad) {
    if (pad != 1)
        return 0;
    if ((Kit.headless && !PadsInHeadless) || InputScripted)
        return ScriptedPadBits;
    if (!Pad)
        return 0;
    auto held = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(Pad, b) != 0; };
    // Nearly half of the axis range of 32767. SDL's y grows downwards, so a stick at x 20000, y
    // -17000 sets right (4) and up (8), giving 12.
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
    // The order of the array fixes the bits: A is k = 0 and bit 4, the right shoulder k = 5 and
    // bit 9.
    for (int k = 0; k < 6; k++)
        if (held(buttons[k]))
            bits |= 1 << (4 + k);
    if (held(SDL_CONTROLLER_BUTTON_BACK) || held(SDL_CONTROLLER_BUTTON_START))
        bits |= 1 << 10;
    // Start alone gives 1024, while Back gives 1024 + 2048 = 3072, so a caller can tell them
    // apart.
    if (held(SDL_CONTROLLER_BUTTON_BACK)) // and Back alone (the settings from a pause menu)
        bits |= 1 << 11;
    return bits;
}

// Depends only on its arguments, so it needs no controller open; byLabel matters for the Nintendo
// types alone.
int KitPadLabelsOfType(SDL_GameControllerType type, bool byLabel) {
    switch (type) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return KitPadLabelsPlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
#if SDL_VERSION_ATLEAST(2, 24, 0)
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
#endif
        return byLabel ? KitPadLabelsNintendoByLabel : KitPadLabelsNintendoByPlace;
    default: // Xbox's, and those that follow them (Luna, Stadia, Shield, SDL's virtual pads)
        return KitPadLabelsXbox;
    }
}

// Follows the pad that is open now, so the answer can change after a device event; with none open
// it falls back to Xbox labels.
int KitPadLabels() {
    if (!Pad)
        return KitPadLabelsXbox;
    return KitPadLabelsOfType(
        SDL_GameControllerGetType(Pad),
        SDL_GetHintBoolean(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, SDL_TRUE) == SDL_TRUE);
}
