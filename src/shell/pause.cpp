#include "shell/pause.h"

ImageHandle FrozenFrame = KitInvalidHandle;

// The pause menus arrive with the story work; until then the pause key does nothing.
void HandlePause() {}
