// The autopilot: a test player that plays the whole game, from the splash through every stage,
// boss, story scene and the final fight to the ending and back to the title. It reads the game's
// records but acts only through the keys a player presses, so every run it makes is also a valid
// input recording.
#pragma once

#include "input/key_source.h"

void StartAutopilot();
// Bookkeeping after the game's frame (the frame's number from 0).
void AutopilotAfterFrame(int frame, int sceneRan);
// The keys to hold in the next frame (256 entries by PC set-1 scan code).
void AutopilotKeys(char* keys256);
// Back at the title after the ending.
bool AutopilotDone();
// The autopilot's keys, after StartAutopilot.
extern const KeySource AutopilotKeySource;

// Prints the route the run took, in order ("prologue", "stage 1", "boss 1 intro", "boss 1 phase
// 1", "boss 1 phase 2", "boss 1 outro", ..., "epilogue", "ending", "title": each milestone the
// first time it is reached, a "game over" every time) and a table of the sections; true when the
// ending was reached.
bool AutopilotReport();
