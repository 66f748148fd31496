// The renderer race of pakuso-drawbench (src/kit/sdl/bench.cpp, a library of its own that the
// game's programs do not link).
#pragma once

// The side-by-side benchmark (CPU renderer only): keep the draw calls made from now on (a fresh
// list each time it is turned on), then replay them repeats times alternately through the CPU
// renderer and through SDL's software renderer, each into a frame of its own. Texts are not
// kept. -1 when there is nothing to replay.
struct KitDrawBenchResult {
    int calls;
    double cpuMedianUs, cpuP99Us, sdlMedianUs, sdlP99Us;
    double meanDifference; // per channel, between the two renderers' pictures
    double differingShare; // of pixels differing by more than 8 of 255 in a channel
};
void KitHostRecordDraws(int on);
int KitHostDrawBench(int repeats, KitDrawBenchResult* result);
