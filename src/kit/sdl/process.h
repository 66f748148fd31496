// The platform's process (process_posix.cpp, process_windows.cpp).
#pragma once

// The platform's process (process_posix.cpp, process_windows.cpp): the question asked where a
// signal to end the game also takes it down (1, 0, or -1 when no box can be shown), whether such
// a signal came, the question in the game's window up or not (a signal then ends the game as it
// does in play), the message loop's start (a signal before it ends the process at once), and the
// heap's large blocks given back.
int KitAskQuestion(const char* caption, const char* text);
void KitQuestionInWindow(int up);
bool KitSignalledToQuit();
void KitMarkLoopRunning();
void KitKeepLargeBlocksApart();
