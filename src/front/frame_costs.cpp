/*
 * Gathers what each frame cost in microseconds and prints medians, 99th percentiles and means.
 * NoteFrameCost appends to the lists in Noted, PrintFrameCosts summarises them without emptying
 * them, and ResetFrameCosts clears them for another run.
 */
#include "front/frame_costs.h"

#include "game_state/flow.h"
#include "kit/kit_host.h"
#include "numbers/spread.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Costs {
    // The first three lists grow together, and so do the last three, so one index means the same
    // frame within each group.
    std::vector<long long> cpu, wall, present, playCpu, playWall, playPresent;
};
Costs Noted;

void PrintCpu(const char* what, const std::vector<long long>& cpu,
              const std::vector<long long>& wall, const std::vector<long long>& present) {
    // A run without frames of play prints no line for them; testing one list is enough, as the
    // three have equal length.
    if (cpu.empty())
        return;
    Spread<long long> c = SpreadOf(cpu), w = SpreadOf(wall), p = SpreadOf(present);
    // Microseconds per frame times 60, over 1e4, is a percentage of one second: a mean of 2500
    // gives 15.0%, and with 500 of it spent on showing frames, the rest is 12.0%.
    printf("%s: processor time of the game's threads (us per frame): median %lld, p99 %lld, mean "
           "%.0f: %.1f%% of one core at 60 frames a second (showing the frames, the graphics "
           "driver's part: median %lld, mean %.0f; the rest %.1f%%); the work's wall time: median "
           "%lld, p99 %lld\n",
           what, c.median, c.p99, c.mean, c.mean * 60 / 1e4, p.median, p.mean,
           (c.mean - p.mean) * 60 / 1e4, w.median, w.p99);
}

} // namespace

void NoteFrameCost(const FrameReport& report) {
    Noted.cpu.push_back(report.cpuUs);
    Noted.wall.push_back(report.workUs);
    Noted.present.push_back(report.presentCpuUs);
    if (report.sceneRan == ScenePlay || report.sceneRan == SceneBossFight ||
        report.sceneRan == SceneFinalBossFight) {
        Noted.playCpu.push_back(report.cpuUs);
        Noted.playWall.push_back(report.workUs);
        Noted.playPresent.push_back(report.presentCpuUs);
    }
}

void PrintFrameCosts() {
    PrintCpu("all frames", Noted.cpu, Noted.wall, Noted.present);
    PrintCpu("frames of play and boss fights", Noted.playCpu, Noted.playWall, Noted.playPresent);
    static int latencies[8192];
    int n = KitHostInputLatencies(latencies, 8192);
    if (n == 0)
        return;
    std::vector<long long> ms(latencies, latencies + n);
    Spread<long long> s = SpreadOf(ms);
    printf("input to screen (ms, %d key and pad events): median %lld, p99 %lld, mean %.1f\n", n,
           s.median, s.p99, s.mean);
}

void ResetFrameCosts() {
    Noted = {};
}
