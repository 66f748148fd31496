// The renderer race of pakuso-drawbench (src/kit/sdl/bench.cpp, a library of its own that the
// game's programs do not link).
#pragma once

// The side-by-side benchmark (CPU renderer only): keep the draw calls made from now on (a fresh
// list each time it is turned on), then replay them repeats times alternately through the CPU
// renderer on one thread, on its threads (when it has more than one) and through SDL's software
// renderer, each into a frame of its own. Texts are not kept. -1 when there is nothing to replay.
struct KitDrawBenchResult {
    int calls;
    double cpuMedianUs, cpuP99Us, sdlMedianUs, sdlP99Us;
    int threads;                    // of the CPU renderer in bands; 1: not raced
    double bandMedianUs, bandP99Us; // the CPU renderer on its threads, drawing in bands
    bool bandSame;                  // ... gave the one-thread picture, byte for byte
    double meanDifference;          // per channel, between the two renderers' pictures
    double differingShare;          // of pixels differing by more than 8 of 255 in a channel
    // Where the CPU renderer's one-thread time goes: the calls grouped by kind (how they place
    // the picture, how they write, the filter), each call timed alone.
    struct Kind {
        char name[48];
        int calls;
        double us;     // per frame, the kind's calls together
        double pixels; // per frame: the area of the drawn shapes within the screen's box
    } kinds[16];
    int kindCount;
};
void KitHostRecordDraws(int on);
int KitHostDrawBench(int repeats, KitDrawBenchResult* result);
