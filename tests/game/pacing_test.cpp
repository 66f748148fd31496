#include "support/game_fixture.h"
#include "support/pipes.h"

#include <fstream>
#include <string>
#include <vector>

class PacingTest : public GameTest {
  protected:
    // Frames that each take workMs before PaceFrame; returns the waits asked for.
    std::vector<int> Run(int frames, int workMs, int slowFrame = -1, int slowMs = 0) {
        std::vector<int> waits;
        for (int i = 0; i < frames; i++) {
            FakeKit.nowMs += i == slowFrame ? slowMs : workMs;
            size_t before = FakeKit.sleeps.size();
            PaceFrame();
            waits.push_back(FakeKit.sleeps.size() > before ? FakeKit.sleeps.back() : 0);
        }
        return waits;
    }

    std::vector<std::string> LogLines() {
        ResetPacing(); // closes and flushes the log
        std::ifstream log("txt.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(PacingTest, FiveMillisecondFramesWaitOutTheirSlots) {
    std::vector<int> waits = Run(121, 5);
    EXPECT_EQ(waits[0], 0); // the very first frame does not wait
    for (int n = 1; n < 60; n++) {
        EXPECT_GE(waits[n], 11) << n;
        EXPECT_LE(waits[n], 12) << n;
    }
    // Frame 0 of each later cycle ends one second after the previous cycle's anchor.
    EXPECT_EQ(waits[60], 12); // 5 + 1000 - 993
    EXPECT_EQ(waits[120], 12);
    EXPECT_EQ(FakeKit.nowMs, 2005);
}

TEST_F(PacingTest, LogHoldsOneLinePerFrameStartingWithZeroZero) {
    Run(61, 5);
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 61u);
    EXPECT_EQ(lines[0], "0:0");
    EXPECT_EQ(lines[1], "1:11");  // trunc(16.67 + 5) - 10
    EXPECT_EQ(lines[2], "2:12");  // trunc(33.33 + 5) - 26
    EXPECT_EQ(lines[60], "0:12"); // closes the first cycle: 5 + 1000 - 993
}

TEST_F(PacingTest, SlowFrameGivesNegativeWaitsUntilCaughtUp) {
    Run(1, 5);
    std::vector<int> waits;
    FakeKit.nowMs += 50; // frame 1 takes 50 ms
    PaceFrame();
    for (int i = 0; i < 5; i++) {
        FakeKit.nowMs += 5;
        PaceFrame();
    }
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "1:-34"); // trunc(16.67 + 5) - 55
    EXPECT_EQ(lines[2], "2:-22"); // trunc(33.33 + 5) - 60
    EXPECT_EQ(lines[3], "3:-10"); // 55 - 65
    EXPECT_EQ(lines[4], "4:1");   // 71 - 70: caught up
}

TEST_F(PacingTest, AverageAppearsAfterTheSixtiethFrame) {
    Run(59, 5);
    EXPECT_EQ(AverageFrameMs, 0.0);
    Run(1, 5);
    EXPECT_GT(AverageFrameMs, 15.0);
    EXPECT_LT(AverageFrameMs, 18.0);
    Run(60, 5);
    EXPECT_NEAR(AverageFrameMs, 1000.0 / 60.0, 0.02); // a full second over 60 frames
}

TEST_F(PacingTest, GameGoesOnWithoutItsLog) {
    // A folder, or a pipe nobody reads, in place of the log file: the log is not opened (a pipe
    // is not waited on) and frames still pace.
    for (const char* make : {"folder", "pipe"}) {
        std::filesystem::remove_all("txt.txt");
        if (std::string(make) == "folder")
            std::filesystem::create_directory("txt.txt");
        else if (!MakeUnreadPipe("txt.txt"))
            continue; // Windows has no pipes among its files
        std::vector<int> waits = Run(3, 5);
        EXPECT_GE(waits[1], 11) << make;
        ResetPacing();
        std::filesystem::remove_all("txt.txt");
    }
}

// The log can go elsewhere (the state folder when started from the desktop menu).
TEST_F(PacingTest, TheLogGoesWhereItIsSent) {
    std::remove("elsewhere.txt");
    SetFrameLogPath("elsewhere.txt");
    Run(2, 5);
    ResetPacing(); // closes the log; the next goes to txt.txt again
    std::ifstream log("elsewhere.txt");
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first, "0:0");
    std::remove("elsewhere.txt");
}
