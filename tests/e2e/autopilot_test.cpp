// The whole game played by the autopilot on the demo data, from the splash to the ending and back
// to the title: every stage, boss phase and story scene in order, within a budget of lives.
#include "support/program_test.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

class AutopilotRun : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (!DemoDataThere())
            GTEST_SKIP() << "no demo data at " << DemoData();
    }
    int Run(const std::string& args) {
        return RunProgram(PAKUSO_HEADLESS, "--data '" + DemoData() + "' " + args);
    }
};

namespace {

// The milestones of the report's route line: "autopilot: route: [a] [b] ...".
std::vector<std::string> Route(const std::string& out) {
    std::vector<std::string> route;
    size_t at = out.find("autopilot: route:");
    if (at == std::string::npos)
        return route;
    std::string line = out.substr(at, out.find('\n', at) - at);
    for (size_t open = line.find('['); open != std::string::npos; open = line.find('[', open)) {
        size_t close = line.find(']', open);
        route.push_back(line.substr(open + 1, close - open - 1));
        open = close;
    }
    return route;
}

struct SectionLine {
    int frames = -1, livesLost = -1;
    bool cleared = false;
};

SectionLine Section(const std::string& out, const std::string& name) {
    SectionLine s;
    size_t at = out.find("autopilot: " + name + " ");
    if (at == std::string::npos)
        return s;
    std::string line = out.substr(at, out.find('\n', at) - at);
    std::istringstream in(line.substr(line.find("  ")));
    std::string word;
    in >> s.frames >> word >> word >> word >> s.livesLost;
    s.cleared = line.find("not cleared") == std::string::npos;
    return s;
}

} // namespace

class Autopilot : public AutopilotRun, public ::testing::WithParamInterface<int> {};

TEST_P(Autopilot, PlaysTheWholeGameToTheEnding) {
    int seed = GetParam();
    // About 50,000 frames make the whole game; the cap only stops a run that went wrong.
    ASSERT_EQ(Run("--autopilot --frames 150000 --seed " + std::to_string(seed)), 0)
        << Read("out.txt") << Read("err.txt");
    std::string out = Read("out.txt");
    std::vector<std::string> expected = {"prologue"};
    for (int stage = 1; stage <= 4; stage++) {
        std::string boss = "boss " + std::to_string(stage);
        for (std::string m : {"stage " + std::to_string(stage), boss + " intro", boss + " phase 1",
                              boss + " phase 2", boss + " outro"})
            expected.push_back(m);
    }
    // The final boss follows the fourth at once, without a scroll or an introduction.
    for (const char* m :
         {"boss 5 phase 1", "boss 5 phase 2", "boss 5 outro", "epilogue", "ending", "title"})
        expected.push_back(m);
    std::vector<std::string> route = Route(out);
    // A lost life can add the final boss's introduction (its fight tried again from the arena's
    // entrance); nothing else may come in between, and no game over.
    std::vector<std::string> seen;
    for (const std::string& m : route)
        if (m != "boss 5 intro")
            seen.push_back(m);
    EXPECT_EQ(seen, expected) << out;

    // Lives: a stage may cost one, a boss one, the final boss two; the whole game at most three,
    // which is every spare life the game gives.
    const char* sections[] = {"stage 1",    "stage 2",        "stage 3",
                              "stage 4",    "boss 1 dorvi",   "boss 2 bixo",
                              "boss 3 pim", "boss 4 mosenda", "boss 5 kelfia"};
    int lost = 0;
    for (const char* name : sections) {
        SectionLine s = Section(out, name);
        ASSERT_GE(s.frames, 1) << name << "\n" << out;
        EXPECT_TRUE(s.cleared) << name;
        int budget = std::string(name) == "boss 5 kelfia" ? 2 : 1;
        EXPECT_LE(s.livesLost, budget) << name << "\n" << out;
        lost += s.livesLost;
    }
    EXPECT_LE(lost, 3) << out;
    EXPECT_NE(out.find("the ending was reached"), std::string::npos);
    EXPECT_EQ(Read("err.txt").find("runtime error"), std::string::npos) << Read("err.txt");
}

// Under the sanitizers the whole route is played once; otherwise with a few seeds.
#ifdef PAKUSO_SANITIZED
INSTANTIATE_TEST_SUITE_P(Seeds, Autopilot, ::testing::Values(1));
#else
INSTANTIATE_TEST_SUITE_P(Seeds, Autopilot, ::testing::Values(1, 2, 3));
#endif

// The autopilot acts only through the keys: its run, recorded, plays again the same frame by
// frame (here the first stage and into the first boss fight).
TEST_F(AutopilotRun, ARecordedRunPlaysAgainTheSame) {
    ASSERT_EQ(Run("--autopilot --frames 7000 --seed 5 --record run.txt --trace a.jsonl"), 3)
        << Read("err.txt"); // the ending is not reached in 7000 frames
    std::string out = Read("out.txt");
    EXPECT_NE(out.find("[boss 1 phase 1]"), std::string::npos) << out;
    ASSERT_EQ(Run("--frames 7000 --input run.txt --trace b.jsonl"), 0) << Read("err.txt");
    std::string a = Read("a.jsonl"), b = Read("b.jsonl");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the replay went its own way";
}
