#include "input/input.h"

#include "kit/kit.h"

#include <cstring>

int KeyState[KeyCount];
int PadState[PadButtonCount];
int ButtonMap[RoleCount];
int PadBitsRead;

namespace {

struct RoleDefault {
    int button; // logical button
    int key;    // keyboard key merged into it
};

const RoleDefault RoleDefaults[RoleCount] = {
    {1, ScanLeft},      // BtnLeft: pad left
    {3, ScanUp},        // BtnUp: pad up
    {2, ScanRight},     // BtnRight: pad right
    {0, ScanDown},      // BtnDown: pad down
    {6, ScanX},         // BtnJump: pad button 3
    {4, ScanZ},         // BtnAttack: pad button 1
    {5, ScanLeftCtrl},  // BtnModeChange: pad button 2
    {10, ScanEsc},      // BtnPause: pad button 7
    {7, ScanLeftShift}, // BtnBomb: pad button 4
};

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
        int key = KeyState[RoleDefaults[role].key];
        if (key > PadState[m])
            PadState[m] = key;
    }
}

void SetDefaultButtonMap() {
    for (int role = 0; role < RoleCount; role++)
        ButtonMap[role] = RoleDefaults[role].button;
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
}
