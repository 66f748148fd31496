// The web page's frame clock: the page's animation callback comes at the display's rate (60,
// 120 or 144 times a second, or once a second in a background tab); the game steps exactly 60
// times a second of the display's time, whatever that rate.
#pragma once

struct FrameClock {
    bool started;
    double lastMs; // the display time of the last callback
    double owedMs; // display time not yet stepped, below one frame after each callback
};

// At most this many frames run in one callback; display time beyond them is dropped (after a
// stall or a hidden tab the game goes on where it was, slower for a moment, never faster).
constexpr int FrameClockMaxSteps = 3;

// Back to the state before the first callback.
void ResetFrameClock(FrameClock* clock);
// How many frames the game runs in the callback at display time nowMs (milliseconds, as the
// browser gives them). The first callback runs one. A callback within a millisecond of a
// whole number of frames counts as that number, so a 60 Hz display's jitter never gives a
// callback without a frame followed by one with two.
int FrameClockSteps(FrameClock* clock, double nowMs);
