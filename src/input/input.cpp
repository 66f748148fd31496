#include "input/input.h"

#include "input/bindings.h"
#include "kit/kit.h"

#include <cstring>

namespace {

// The keys are merged in this order of roles.
const int MergeOrder[RoleCount] = {BtnLeft, BtnUp,   BtnRight, BtnDown,      BtnAttack,
                                   BtnJump, BtnBomb, BtnPause, BtnModeChange};

// Alt+Enter switches between the window and full screen: an Enter that goes down while either
// Alt key is held belongs to the window, and the game does not see it until it is let go.
const int EnterKeys[2] = {ScanEnter, ScanPadEnter};
bool EnterTakenByAlt[2];

void HideAltEnter(char* keys) {
    bool alt = keys[ScanLeftAlt] == 1 || keys[ScanRightAlt] == 1;
    for (int i = 0; i < 2; i++) {
        int k = EnterKeys[i];
        if (keys[k] != 1)
            EnterTakenByAlt[i] = false;
        else if (KeyState[k] == 0 && alt)
            EnterTakenByAlt[i] = true;
        if (EnterTakenByAlt[i])
            keys[k] = 0;
    }
}

} // namespace

void UpdateKeyState() {
    char keys[KeyCount];
    KitKeyboardAll(keys);
    HideAltEnter(keys);
    for (int i = 0; i < KeyCount; i++) {
        KeyState[i] = keys[i] == 1 ? KeyState[i] + 1 : 0;
        if (KeyState[i] == 1 && i != ScanFocusLost)
            PadUsedLast = false;
    }
}

void UpdatePadState() {
    int bits = KitPadBits(1);
    if (bits & ~PadBitsRead)
        PadUsedLast = true;
    PadBitsRead = bits;
    for (int i = 0; i < PadButtonCount; i++)
        PadState[i] = (bits >> i) & 1 ? PadState[i] + 1 : 0;
    for (int role : MergeOrder) {
        int m = ButtonMap[role];
        if ((unsigned)m >= PadButtonCount)
            continue;
        for (int code : BindingsInForce.keys[role]) {
            int key = code > 0 && code < KeyCount ? KeyState[code] : 0;
            if (key > PadState[m])
                PadState[m] = key;
        }
    }
}

void SetButtonMap() {
    for (int role = 0; role < RoleCount; role++)
        ButtonMap[role] = BindingsInForce.padButton[role];
}

int CheckStatePad(int i) {
    if ((unsigned)i >= PadButtonCount) {
        KitDebugPrint("CheckStatePadに渡した値が不正です\n");
        return -1;
    }
    return PadState[i];
}

int RoleState(int role) {
    if ((unsigned)role >= RoleCount)
        return CheckStatePad(-1);
    return CheckStatePad(ButtonMap[role]);
}

bool RolePressed(int role) {
    return RoleState(role) == 1;
}

bool PadBackPressed() {
    return PadState[PadButtonBack] == 1;
}

bool ConfirmPressed() {
    // One merged button, as the keys and the pad are merged into a role: a confirm key held
    // already (Z, say) makes another one's press no new press.
    int held = RoleState(BtnAttack);
    for (int key : MenuConfirmKeys)
        if (KeyState[key] > held)
            held = KeyState[key];
    return held == 1;
}

bool FocusLostNow() {
    return KeyState[ScanFocusLost] == 1;
}

void ResetInputState() {
    memset(KeyState, 0, sizeof KeyState);
    memset(PadState, 0, sizeof PadState);
    PadBitsRead = 0;
    PadUsedLast = false;
    EnterTakenByAlt[0] = EnterTakenByAlt[1] = false;
    BindingsInForce = DefaultBindings();
}
