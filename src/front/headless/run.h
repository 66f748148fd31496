// The headless run both headless programs make: the game on SDL's dummy drivers with the CPU
// renderer, a virtual clock (frame n ends at n x 1000/60 ms, nothing sleeps), a fixed seed, and
// scripted input, a recording or a player of src/bots at the keys; screenshots, a per-frame
// trace, frame times and the soak's and the autopilot's verdicts.
#pragma once

#include "front/options.h"

// Runs the program from its command line; afterFrame (when not null) comes after each frame's
// own work. Returns the exit status.
int RunHeadless(int argc, char** argv, OptionProgram program, void (*afterFrame)(int frame));
// The options of the run.
const GameOptions& HeadlessOptions();
