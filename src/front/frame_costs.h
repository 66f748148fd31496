// What the frames of a run cost, for --bench: the processor time of the game's threads (its own
// and the renderer's helpers) beside the wall time of each frame's work, in all and in play; and,
// in a window, how long keys and pad buttons took to reach the screen.
#pragma once

#include "game/game.h"

void NoteFrameCost(const FrameReport& report);
// One line each: the processor time per frame (and what share of a core that is at 60 frames a
// second), the work's wall time, and where there are any, the input latencies.
void PrintFrameCosts();
// Back to no frames noted.
void ResetFrameCosts();
