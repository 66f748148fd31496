// The draws of a frame kept for the side-by-side benchmark (bench.cpp).
#pragma once

#include "kit/sdl/render.h"

// The draws of a frame, kept for the side-by-side benchmark (bench.cpp): set by it while it
// keeps them, null otherwise.
extern void (*KitDrawKeeper)(const KitDraw& d);
