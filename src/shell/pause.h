// The pause menus over a frozen copy of the frame.
#pragma once

#include "kit/kit.h"

extern ImageHandle FrozenFrame;

void HandlePause();
