// Input hold counters and the button map: 0 up, 1 pressed this frame, more than 1 held.
#pragma once

enum {
    BtnLeft = 0,
    BtnUp = 1,
    BtnRight = 2,
    BtnDown = 3,
    BtnJump = 4,
    BtnAttack = 5,
    BtnModeChange = 6,
    BtnPause = 7,
    BtnBomb = 8,
    RoleCount = 9
};

constexpr int KeyCount = 256;
constexpr int PadButtonCount = 16;
// The pad's Back (Select, View) alone, beside Start's button 10 that it is to the game too: it
// opens the settings in the pause menus.
constexpr int PadButtonBack = 11;

extern int KeyState[KeyCount];       // hold counter per PC set-1 scan code
extern int PadState[PadButtonCount]; // hold counter per logical button, keys merged in
extern int ButtonMap[RoleCount];     // role -> logical button
extern int PadBitsRead;              // the pad's buttons as read this frame (bit k: button k)
extern bool PadUsedLast;             // the last button pressed was a pad's, not a key
