// The shared records of the keys and pad buttons as the frame reads them: defined here, below every
// part that reads and writes them.
#include "game_state/input.h"

int KeyState[KeyCount];
int PadState[PadButtonCount];
int ButtonMap[RoleCount];
int PadBitsRead;
bool PadUsedLast;
