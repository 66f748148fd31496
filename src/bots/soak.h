// The soak player of the headless driver: plays the game over and over for as long as asked,
// the way a player who often starts again would, and checks that memory and the kit's tables
// stay flat.
#pragma once

#include "input/key_source.h"

#include <string>
#include <vector>

struct SoakReport {
    int cycle;
    int frame;
    int stageEntries;
    long residentKiB;
    long heapKiB; // allocated and not freed; 0 where the allocator does not say
    int pictures, sounds;
};

// Starts a soak of the given number of cycles. Each cycle is one whole route (every stage,
// every boss felled at once, the epilogue, the ending and back to the title) followed by fifteen
// short rounds (a new game, the stories, a moment of play, the pause menu back to the title).
// shotPath, when not empty, receives a screenshot of the play in the last short round.
void StartSoak(int cycles, const std::string& shotPath);
// The keys to hold in the next frame.
void SoakKeysForFrame(int frame, char* keys256);
// After each frame: places the player at each arena, fells the bosses, counts, reports.
void SoakAfterFrame(int frame, int sceneRan);
bool SoakDone();
// Prints the reports and the verdict; false when the tables grew after cycle 1, or when memory
// grows over the cycles (MemoryStaysFlat).
bool SoakVerdict();
// Whether memory in use, one figure a cycle, grows by no more than allowedKiB over the run, judged
// by its trend: the median of the slopes between every two cycles (Theil and Sen's estimate),
// carried over the run. The soak judges the heap in use, which stays within a megabyte from cycle
// to cycle; resident memory, shown beside it, swings by tens of megabytes with the pages touched,
// the helper threads' stacks and the machine's load.
bool MemoryStaysFlat(const std::vector<long>& usedKiB, long allowedKiB);
// The soak player's keys, after StartSoak.
extern const KeySource SoakKeySource;
