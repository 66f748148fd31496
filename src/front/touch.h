// A touch screen's hands on the game, as keys: the touch controls hold the keys of their roles
// (the first key each role has in the bindings in force), and a tap on the picture reaches what
// the frame drawn last shows under it (a menu's entry, a settings row, the story's box) by the
// keys a player would press: the cursor moved to it one press a frame, then confirm (or left and
// right on a row's value). Holding the story's box a third of a second fast-forwards it (the mode
// role's key) until it is let go. The game and its recordings see keys only.
#pragma once

// A control of a role pressed (down) or let go.
void TouchHoldRole(int role, bool down);
// A finger put on the picture and lifted, at a point of the 640 x 480 picture; a tap is both on
// the same entry.
void TouchDown(int x, int y);
void TouchUp(int x, int y);
// Before each frame: the keys of the tap being played out, held or let go.
void TouchFrame();
// Every key let go, nothing to play out.
void ResetTouch();
