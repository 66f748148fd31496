// Keyboard and pad hold counters, read once at the top of every frame.
#pragma once

#include "game_state/input.h"

// PC set-1 scan codes of the keys merged into the roles.
enum {
    ScanEsc = 1,
    ScanLeftCtrl = 29,
    ScanLeftShift = 42,
    ScanZ = 44,
    ScanX = 45,
    ScanUp = 200,
    ScanLeft = 203,
    ScanRight = 205,
    ScanDown = 208
};

void UpdateKeyState();
void UpdatePadState();
void SetDefaultButtonMap();
// The hold counter of logical button i; -1 (and a debug-log line) outside 0..15.
int CheckStatePad(int i);
// The hold counter of a role's button.
int RoleState(int role);
// Clears every counter (a fresh start for tests).
void ResetInputState();
