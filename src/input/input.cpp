#include "input/input.h"

#include "input/bindings.h"
#include "kit/kit.h"

#include <cstring>

int KeyState[KeyCount];
int PadState[PadButtonCount];
int ButtonMap[RoleCount];
int PadBitsRead;

namespace {

// The keys are merged in this order of roles.
const int MergeOrder[RoleCount] = {BtnLeft, BtnUp,   BtnRight, BtnDown,      BtnAttack,
                                   BtnJump, BtnBomb, BtnPause, BtnModeChange};

} // namespace

void UpdateKeyState() {
    char keys[KeyCount];
    KitKeyboardAll(keys);
    for (int i = 0; i < KeyCount; i++)
        KeyState[i] = keys[i] == 1 ? KeyState[i] + 1 : 0;
}

void UpdatePadState() {
    int bits = KitPadBits(1);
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

bool ConfirmPressed() {
    return RoleState(BtnAttack) == 1 || KeyState[ScanEnter] == 1 || KeyState[ScanPadEnter] == 1 ||
           KeyState[ScanSpace] == 1;
}

void ResetInputState() {
    memset(KeyState, 0, sizeof KeyState);
    memset(PadState, 0, sizeof PadState);
    PadBitsRead = 0;
    BindingsInForce = DefaultBindings();
}
