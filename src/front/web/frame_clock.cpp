/*
 * Turns display times into whole frames to run: each callback's elapsed time, snapped when near a
 * whole number of frames, is added to a debt, and whole frames are paid out of it.
 */
#include "front/web/frame_clock.h"

#include <cmath>

namespace {
constexpr double OneFrameMs = 1000.0 / 60.0;
constexpr double SnapMs = 1.0;
} // namespace

void ResetFrameClock(FrameClock* clock) {
    *clock = {};
}

int FrameClockSteps(FrameClock* clock, double nowMs) {
    if (!clock->started) {
        clock->started = true;
        clock->lastMs = nowMs;
        clock->owedMs = 0;
        return 1;
    }
    double elapsed = nowMs - clock->lastMs;
    clock->lastMs = nowMs;
    if (elapsed <= 0)
        return 0;
    double frames = std::round(elapsed / OneFrameMs);
    if (frames >= 1 && std::fabs(elapsed - frames * OneFrameMs) < SnapMs)
        elapsed = frames * OneFrameMs;
    clock->owedMs += elapsed;
    // A hair under a whole frame counts as one: sums of snapped frames are not exact in doubles.
    int steps = (int)std::floor(clock->owedMs / OneFrameMs + 1e-9);
    // At 144 Hz a callback adds about 6.94 ms; the third after the start brings 20.83 ms, so one
    // step runs and 4.17 ms stays owed.
    if (steps >= FrameClockMaxSteps) {
        clock->owedMs = 0;
        return FrameClockMaxSteps;
    }
    clock->owedMs -= steps * OneFrameMs;
    if (clock->owedMs < 0)
        clock->owedMs = 0;
    return steps;
}
