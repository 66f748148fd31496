// The autopilot: a test player that plays the whole game, from the splash through every stage,
// boss, story scene and the final fight to the ending and back to the title. It reads the game's
// records but acts only through the keys a player presses, so every run it makes is also a valid
// input recording.
#pragma once

#include "input/key_source.h"

#include <string>
#include <vector>

// One part of the route: a stage (walked to its arena) or a boss fight.
struct AutopilotSection {
    std::string name; // "stage 1" .. "stage 4", "boss 1 dorvi" .. "boss 5 kelfia"
    int frames = 0;   // frames played in it, retries included
    int tries = 0;    // times it was entered
    int livesLost = 0;
    int bombsUsed = 0;
    int hits = 0;   // times the character was hurt
    int damage = 0; // life points lost to hits and falls
    bool cleared = false;
};

void StartAutopilot();
// Bookkeeping after the game's frame (the frame's number from 0).
void AutopilotAfterFrame(int frame, int sceneRan);
// The keys to hold in the next frame (256 entries by PC set-1 scan code).
void AutopilotKeys(char* keys256);
// Back at the title after the ending.
bool AutopilotDone();
// The autopilot's keys, after StartAutopilot.
extern const KeySource AutopilotKeySource;

// What the run reached, in order: "prologue", "stage 1", "boss 1 intro", "boss 1 phase 1",
// "boss 1 phase 2", "boss 1 outro", ..., "epilogue", "ending", "title". Each milestone is listed
// the first time it is reached; a "game over" is listed every time.
const std::vector<std::string>& AutopilotJournal();
const std::vector<AutopilotSection>& AutopilotSections();
// Prints the journal and a table of the sections; true when the ending was reached.
bool AutopilotReport();
