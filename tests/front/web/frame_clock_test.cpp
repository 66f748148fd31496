// The web page's frame clock: 60 game frames a second of display time at any display rate.
#include "front/web/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Display {
    const char* name;
    double hz;
    double jitterMs; // each callback this much early or late, alternately
};

class FrameClockRates : public testing::TestWithParam<Display> {};

TEST_P(FrameClockRates, TenSecondsOfDisplayStepSixHundredFramesEvenly) {
    const Display& d = GetParam();
    FrameClock clock;
    ResetFrameClock(&clock);
    int callbacks = (int)std::lround(10 * d.hz);
    int total = 0, most = 0, without = 0;
    double start = 123456.789;
    for (int i = 0; i <= callbacks; i++) {
        double jitter = (i % 2 == 0 ? 1 : -1) * d.jitterMs;
        int steps = FrameClockSteps(&clock, start + i * 1000.0 / d.hz + jitter);
        total += steps;
        most = std::max(most, steps);
        without += steps == 0 ? 1 : 0;
    }
    // The first callback runs the first frame; ten seconds later 600 more have run.
    EXPECT_NEAR(total, 601, 1) << d.name;
    // Each callback runs at most the frames its display time holds, rounded up.
    EXPECT_LE(most, (int)std::ceil(60.0 / d.hz)) << d.name;
    if (d.hz == 60.0) {
        EXPECT_EQ(without, 0) << d.name << ": a 60 Hz display runs one frame every callback";
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameClockRates,
                         testing::Values(Display{"60 Hz", 60.0, 0.0},
                                         Display{"60 Hz with jitter", 60.0, 0.4},
                                         Display{"59.94 Hz", 59.94, 0.0},
                                         Display{"75 Hz", 75.0, 0.2}, Display{"120 Hz", 120.0, 0.3},
                                         Display{"144 Hz", 144.0, 0.3},
                                         Display{"30 Hz", 30.0, 0.0}),
                         [](const testing::TestParamInfo<Display>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; c++)
                                 name += isalnum((unsigned char)*c) ? *c : '_';
                             return name;
                         });

TEST(FrameClock, AStallOrAHiddenTabNeverMakesTheGameRaceToCatchUp) {
    FrameClock clock;
    ResetFrameClock(&clock);
    double t = 1000.0;
    EXPECT_EQ(FrameClockSteps(&clock, t), 1);
    t += 1000.0 / 60;
    EXPECT_EQ(FrameClockSteps(&clock, t), 1);
    t += 250.0; // a quarter of a second without callbacks (a slow load, say)
    EXPECT_EQ(FrameClockSteps(&clock, t), FrameClockMaxSteps);
    t += 1000.0 / 60; // then the display's pace again, and the game's with it: nothing owed
    EXPECT_EQ(FrameClockSteps(&clock, t), 1);
    t += 60000.0; // a tab hidden for a minute
    EXPECT_EQ(FrameClockSteps(&clock, t), FrameClockMaxSteps);
    t += 1000.0 / 60;
    EXPECT_EQ(FrameClockSteps(&clock, t), 1);
}

TEST(FrameClock, TimeGoingBackOrStandingStillRunsNothing) {
    FrameClock clock;
    ResetFrameClock(&clock);
    EXPECT_EQ(FrameClockSteps(&clock, 500.0), 1);
    EXPECT_EQ(FrameClockSteps(&clock, 500.0), 0);
    EXPECT_EQ(FrameClockSteps(&clock, 400.0), 0);
    EXPECT_EQ(FrameClockSteps(&clock, 400.0 + 1000.0 / 60), 1);
}

} // namespace
