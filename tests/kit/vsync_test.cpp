#include "kit/kit_host.h"
#include "kit/vsync.h"

#include <gtest/gtest.h>

#include <vector>

// Where the present waits for the blank, over the refresh rates screens report: auto only where
// each frame is shown a whole number of times, on wherever the blanks cannot slow the game.
TEST(Vsync, TheChoiceOverRefreshRates) {
    struct Case {
        int vsync, hz;
        bool on, locked;
        int blanks;
    } cases[] = {
        {KitHostVsyncAuto, 60, true, true, 1},
        {KitHostVsyncAuto, 59, true, true, 1}, // 59.94 Hz
        {KitHostVsyncAuto, 61, true, true, 1},
        {KitHostVsyncAuto, 120, true, true, 2},
        {KitHostVsyncAuto, 119, true, true, 2},
        {KitHostVsyncAuto, 240, true, true, 4},
        {KitHostVsyncAuto, 75, false, false, 0},
        {KitHostVsyncAuto, 144, false, false, 0},
        {KitHostVsyncAuto, 165, false, false, 0},
        {KitHostVsyncAuto, 50, false, false, 0},
        {KitHostVsyncAuto, 30, false, false, 0},
        {KitHostVsyncAuto, 0, false, false, 0}, // the system does not say
        {KitHostVsyncOn, 60, true, true, 1},
        {KitHostVsyncOn, 120, true, true, 2},
        {KitHostVsyncOn, 75, true, false, 0},
        {KitHostVsyncOn, 144, true, false, 0},
        {KitHostVsyncOn, 0, true, false, 0},
        {KitHostVsyncOn, 50, false, false, 0}, // 50 frames a second would slow the game
        {KitHostVsyncOn, 30, false, false, 0},
        {KitHostVsyncOff, 60, false, false, 0},
        {KitHostVsyncOff, 120, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "vsync " << c.vsync << " at " << c.hz << " Hz");
        KitVsyncChoice choice = KitChooseVsync(c.vsync, c.hz);
        EXPECT_EQ(choice.vsync, c.on);
        EXPECT_EQ(choice.lockToBlanks, c.locked);
        EXPECT_EQ(choice.blanksPerFrame, c.blanks);
    }
}

// The wait ends just before the blank nearest the game's own slot, never before the next blank
// after the last one shown.
TEST(Vsync, TheWaitEndsJustBeforeItsBlank) {
    constexpr double F = 1000.0 / 60.0;
    struct Case {
        double wanted, lastBlank, lead, end;
    } cases[] = {
        {1003, 1000, 2, 1000 + F - 2},         // soon after a blank: on to just before the next
        {1000 + F - 1, 1000, 2, 1000 + F - 2}, // a millisecond late by the game's clock
        {1000 + F - 3, 1000, 2, 1000 + F - 2},
        {1000 + 2 * F, 1000, 2, 1000 + 2 * F - 2}, // the game asks for a frame later
        {990, 1000, 2, 1000 + F - 2},              // a late frame: the next blank still
        {1000, 1000, 2, 1000 + F - 2},
        {1010, 1000, 14, 1000 + F - 14}, // a long frame's work
        {1003, -1, 2, 1003},             // no blank seen: as asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wanted " << c.wanted << ", blank " << c.lastBlank);
        EXPECT_NEAR(KitWaitEndBeforeBlank(c.wanted, c.lastBlank, F, c.lead), c.end, 1e-9);
    }
    EXPECT_NEAR(KitBlankLead(0.4, F), 1.9, 1e-9);
    EXPECT_NEAR(KitBlankLead(30, F), F * 0.75, 1e-9); // a frame that long keeps no blank anyway
    EXPECT_NEAR(KitBlankLead(30, F / 2), F / 2 * 0.75, 1e-9);
}

// The lock only where the presents are seen keeping to blanks: not where a driver takes the
// setting and shows each frame at once (the ends follow the game's 16 and 17 ms slots), and at
// the display's own period where it is not quite 60 Hz.
TEST(Vsync, ThePresentsAreSeenKeepingToBlanksOrNot) {
    constexpr double F = 1000.0 / 60.0;
    auto grid = [](double period, int n, double jitter, int skipEvery) {
        std::vector<double> ends;
        double t = 500;
        for (int i = 0; i < n; i++) {
            ends.push_back(t + (i % 3 == 1 ? jitter : 0));
            t += period * (skipEvery && i % skipEvery == skipEvery - 1 ? 2 : 1);
        }
        return ends;
    };
    std::vector<double> blanks = grid(F, 31, 0.05, 0);
    EXPECT_NEAR(KitBlankPeriodOfPresents(blanks.data(), 31, F), F, 0.01);
    std::vector<double> ntsc = grid(1000 / 59.94, 31, 0.05, 0);
    EXPECT_NEAR(KitBlankPeriodOfPresents(ntsc.data(), 31, F), 1000 / 59.94, 0.01);
    std::vector<double> missed = grid(F, 31, 0.05, 10); // now and then a blank missed
    EXPECT_NEAR(KitBlankPeriodOfPresents(missed.data(), 31, F), F, 0.01);
    // The game's own slots: 17, 17, 16 ms, and a little late out of each sleep.
    std::vector<double> slots;
    double t = 500;
    for (int i = 0; i < 31; i++) {
        slots.push_back(t + 0.1 * (i % 4));
        t += i % 3 == 2 ? 16 : 17;
    }
    EXPECT_EQ(KitBlankPeriodOfPresents(slots.data(), 31, F), 0);
    std::vector<double> fast = grid(1000 / 75.0, 31, 0, 0); // a 75 Hz display's blanks
    EXPECT_EQ(KitBlankPeriodOfPresents(fast.data(), 31, F), 0);
    EXPECT_EQ(KitBlankPeriodOfPresents(blanks.data(), 1, F), 0);
}
