// pakuso-drawbench: the headless run that races the renderers. The draw calls of the frames
// asked for with --draw-bench are kept as the game makes them, then replayed (200 times, or as
// --draw-bench-rounds says) through
// the kit's CPU renderer and through SDL's software renderer, each into a frame of its own.
#include "front/headless/run.h"
#include "kit/kit_bench.h"

#include <cstdio>

namespace {

bool WantsDrawBench(int frame) {
    for (int f : HeadlessOptions().drawBenchFrames)
        if (f == frame)
            return true;
    return false;
}

// Keeps the draw calls of the frames asked for and races the renderers on them.
void DrawBenchAfterFrame(int frame) {
    if (WantsDrawBench(frame)) {
        KitDrawBenchResult r;
        int rounds = HeadlessOptions().drawBenchRounds;
        if (KitHostDrawBench(rounds, &r) != 0) {
            printf("draw bench frame %d: nothing to replay (it needs the CPU renderer)\n", frame);
        } else {
            printf("draw bench frame %d: %d draw calls, %d rounds each; cpu median %.0f us, p99 "
                   "%.0f us; sdl median %.0f us, p99 %.0f us; sdl/cpu %.1fx median, %.1fx p99; "
                   "pictures differ by %.2f per channel, %.2f%% of pixels by more than 8\n",
                   frame, r.calls, rounds, r.cpuMedianUs, r.cpuP99Us, r.sdlMedianUs, r.sdlP99Us,
                   r.sdlMedianUs / r.cpuMedianUs, r.sdlP99Us / r.cpuP99Us, r.meanDifference,
                   100.0 * r.differingShare);
            if (r.threads > 1)
                printf("draw bench frame %d: cpu on %d threads, in bands: median %.0f us, p99 %.0f "
                       "us; %.1fx one thread, sdl/cpu %.1fx median, %.1fx p99; the picture %s\n",
                       frame, r.threads, r.bandMedianUs, r.bandP99Us,
                       r.cpuMedianUs / r.bandMedianUs, r.sdlMedianUs / r.bandMedianUs,
                       r.sdlP99Us / r.bandP99Us,
                       r.bandSame ? "the same, byte for byte" : "DIFFERS from one thread's");
            for (int k = 0; k < r.kindCount; k++) {
                const KitDrawBenchResult::Kind& kind = r.kinds[k];
                printf("  %-36s %4d calls %7.0f us %8.0f pixels %6.2f ns a pixel\n", kind.name,
                       kind.calls, kind.us, kind.pixels,
                       kind.pixels > 0 ? kind.us * 1000 / kind.pixels : 0.0);
            }
        }
        fflush(stdout);
    }
    KitHostRecordDraws(WantsDrawBench(frame + 1) ? 1 : 0);
}

} // namespace

int main(int argc, char** argv) {
    return RunHeadless(argc, argv, ProgramDrawBench, DrawBenchAfterFrame);
}
