// The pause menus over a frozen copy of the frame.
#pragma once

#include "kit/kit.h"

extern ImageHandle FrozenFrame;
extern int IntroPauseCursor;
extern int PlayPauseCursor;

void HandlePause();
// Back to the start of a run: no frozen frame, both cursors on their first entry.
void ResetPause();
// Draws a menu of n entries over the screen and moves its cursor.
void RunMenu(const char* const* entries, int n, int* cursor);
