// Keyboard and pad hold counters, read once at the top of every frame.
#pragma once

#include "game_state/input.h"
#include "kit/scan_codes.h"

void UpdateKeyState();
void UpdatePadState();
// The button map from the bindings in force (input/bindings.h).
void SetButtonMap();
// The hold counter of logical button i; -1 (and a debug-log line) outside 0..15.
int CheckStatePad(int i);
// The hold counter of a role's button.
int RoleState(int role);
// The role's button went down in this frame.
bool RolePressed(int role);
// The pad's Back pressed this frame (PadButtonBack).
bool PadBackPressed();
// The confirm of the menus, the story player and the timed pictures: the attack button, Enter
// (either) and Space merged into one button that went down in this frame (players press those
// first). Play reads only the attack button. An Enter pressed with Alt held is never seen: it
// switches the screen mode.
bool ConfirmPressed();
// The window lost the focus or was minimised in this frame.
bool FocusLostNow();
// Clears every counter and puts the default bindings in force (a fresh start for tests).
void ResetInputState();
