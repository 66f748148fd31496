// Crash reports: a real fault sent to the programs mid-game leaves a report in the state folder
// that plays the game back to the frame it broke in; at most ten are kept; a damaged one is
// refused.
#include "support/program_test.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CrashReport : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Where no --data is given the driver plays on a data folder here that holds nothing
        // (a build without demo data beside its programs finds no other).
        fs::create_directories(dir / "dat" / "img");
    }
    fs::path Crashes() {
        return dir / "state" / "pakuso" / "crashes";
    }
    std::vector<fs::path> Reports() {
        std::vector<fs::path> reports;
        if (fs::exists(Crashes()))
            for (const auto& entry : fs::directory_iterator(Crashes()))
                if (entry.path().extension() == ".txt" && entry.path().filename() != "told.txt")
                    reports.push_back(entry.path());
        std::sort(reports.begin(), reports.end());
        return reports;
    }
    // Starts the command in the test's folder (its state folder the test's); its process.
    pid_t Start(const std::string& command) {
        std::string line = "cd '" + dir.string() + "' && XDG_CONFIG_HOME='" + dir.string() +
                           "/config' XDG_STATE_HOME='" + dir.string() +
                           "/state' SDL_AUDIODRIVER=dummy exec " + command + " >out.txt 2>err.txt";
        pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", line.c_str(), (char*)nullptr);
            _exit(127);
        }
        return pid;
    }
    // Waits until the run's own recording holds so many bytes (it is written every second of
    // play), however busy the machine is.
    bool WaitForPlay(const std::string& recording, uintmax_t bytes) {
        auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (std::chrono::steady_clock::now() < until) {
            std::error_code e;
            uintmax_t size = fs::file_size(dir / recording, e);
            if (!e && size >= bytes)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The crash frame a report names, -1 when none.
    int CrashFrameOf(const std::string& text, std::string* how) {
        size_t at = text.find("\n# crash ");
        if (at == std::string::npos)
            return -1;
        size_t frame = text.find(" frame ", at + 9);
        *how = text.substr(at + 9, frame - at - 9);
        return atoi(text.c_str() + frame + 7);
    }
    // A report left by a fault is whole, and its replay reaches the crash frame with the trace
    // of the same game (its seed the report's) played there without a crash.
    void CheckReportReplays(int sig, const char* name, const std::string& sameGame) {
        std::vector<fs::path> reports = Reports();
        ASSERT_EQ(reports.size(), 1u) << Read("err.txt");
        std::string report = Read(fs::relative(reports[0], dir).string());
        std::string how;
        int frame = CrashFrameOf(report, &how);
        ASSERT_GT(frame, 60) << report.substr(0, 400);
        EXPECT_EQ(how, name);
        EXPECT_NE(report.find("\n# frames " + std::to_string(frame + 1) + "\n"), std::string::npos);
        for (const char* fact :
             {"# pakuso recording 1\n", "\n# game ", "\n# seed ", "\n# data ", "\n# map ",
              "\n# platform linux ", "\n# renderer ", "\n# threads "})
            EXPECT_NE(report.find(fact), std::string::npos) << fact;
        size_t backtrace = report.find("\n# backtrace\n");
        ASSERT_NE(backtrace, std::string::npos);
        EXPECT_GT(report.size(), backtrace + 20) << "a frame of the backtrace at least";
        ASSERT_EQ(RunProgram(PAKUSO_HEADLESS, "--data '" + DemoData() + "' --replay '" +
                                                  reports[0].string() + "' --trace replay.jsonl"),
                  0)
            << Read("err.txt");
        std::string said = Read("err.txt");
        EXPECT_NE(said.find("the game broke in frame " + std::to_string(frame)), std::string::npos)
            << said;
        // This start is the first since the crash: it says where the report is, once.
        EXPECT_NE(said.find("the game crashed (" + how + " at frame " + std::to_string(frame) +
                            "); its report is " + reports[0].string()),
                  std::string::npos)
            << said;
        size_t seed = report.find("\n# seed ");
        ASSERT_NE(seed, std::string::npos);
        std::string game = sameGame + " --seed " + std::to_string(atol(report.c_str() + seed + 8));
        // (The autopilot's verdict, its ending not reached, aside.)
        int status =
            RunProgram(PAKUSO_HEADLESS, "--data '" + DemoData() + "' " + game + " --frames " +
                                            std::to_string(frame + 1) + " --trace same.jsonl");
        ASSERT_TRUE(status == 0 || status == 3) << Read("err.txt");
        EXPECT_EQ(Read("err.txt").find("the game crashed"), std::string::npos);
        std::vector<std::string> replayed = Lines("replay.jsonl"), same = Lines("same.jsonl");
        EXPECT_EQ(replayed.size(), (size_t)frame + 1);
        EXPECT_TRUE(replayed == same) << "signal " << sig;
    }
};

} // namespace

// The sanitizers' own handlers take the faults in their builds (no report is made there).
#ifdef PAKUSO_SANITIZED
#define SKIP_WHERE_SANITIZED() GTEST_SKIP() << "the sanitizers take the faults"
#else
#define SKIP_WHERE_SANITIZED()
#endif

TEST_F(CrashReport, ARealFaultInTheDriverLeavesAReportThatReplaysToItsFrame) {
    SKIP_WHERE_SANITIZED();
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    const struct {
        int sig;
        const char* name;
    } faults[] = {{SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(dir / "state");
        fs::remove(dir / "live.txt");
        pid_t pid = Start("'" PAKUSO_HEADLESS "' --data '" + DemoData() +
                          "' --autopilot --seed 5 --frames 100000 --record live.txt");
        ASSERT_GT(pid, 0);
        bool playing = WaitForPlay("live.txt", 1500);
        kill(pid, fault.sig);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(playing) << Read("err.txt");
        // The fault ends the process as it would have without the report.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == fault.sig) << status;
        CheckReportReplays(fault.sig, fault.name, "--autopilot");
    }
}

// The game in a real window (under Xvfb), its keys played from a script: killed mid-game, its
// report replays headless to the crash frame as the same keys play there.
TEST_F(CrashReport, ARealFaultInTheGameLeavesAReportThatReplaysToItsFrame) {
    SKIP_WHERE_SANITIZED();
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    if (std::system("command -v Xvfb >/dev/null") != 0)
        GTEST_SKIP() << "no Xvfb";
    std::string keys = "0-3000 right\n";
    for (int f = 40; f < 3000; f += 45)
        keys += std::to_string(f) + "-" + std::to_string(f + 18) + " x\n";
    Write("keys.txt", keys);
    std::string live = (dir / "live.txt").string();
    pid_t pid = Start("'" PAKUSO_XVFB "' '" PAKUSO_GAME "' --window --start 1 --data '" +
                      DemoData() + "' --replay keys.txt --record '" + live + "'");
    ASSERT_GT(pid, 0);
    bool playing = WaitForPlay("live.txt", 600);
    // The game is the X server script's child (beside the server).
    FILE* found = popen(("pgrep -P " + std::to_string(pid) + " -f -- --record").c_str(), "r");
    int game = 0;
    if (found) {
        if (fscanf(found, "%d", &game) != 1)
            game = 0;
        pclose(found);
    }
    if (game > 0)
        kill(game, SIGSEGV);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(playing && game > 0) << Read("err.txt");
    CheckReportReplays(SIGSEGV, "SIGSEGV", "--start 1 --input keys.txt");
}

// A fault of the program's own at a chosen frame (a test build's driver): the report names that
// frame and how it broke, and replays to it.
TEST_F(CrashReport, AFaultAtAChosenFrameIsReportedAtThatFrame) {
    SKIP_WHERE_SANITIZED();
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    const struct {
        const char* kind;
        int sig;
        const char* name;
    } faults[] = {{"segv", SIGSEGV, "SIGSEGV"},
                  {"abort", SIGABRT, "SIGABRT"},
                  {"assert", SIGABRT, "SIGABRT"},
                  {"fpe", SIGFPE, "SIGFPE"}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.kind);
        fs::remove_all(dir / "state");
        pid_t pid = Start("env PAKUSO_FAULT=" + std::string(fault.kind) +
                          ":700 '" PAKUSO_FAULTY "' --data '" + DemoData() +
                          "' --autopilot --seed 5 --frames 5000");
        ASSERT_GT(pid, 0);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == fault.sig) << status;
        std::vector<fs::path> reports = Reports();
        ASSERT_EQ(reports.size(), 1u) << Read("err.txt");
        std::string how;
        EXPECT_EQ(CrashFrameOf(Read(fs::relative(reports[0], dir).string()), &how), 700);
        CheckReportReplays(fault.sig, fault.name, "--autopilot");
    }
}

TEST_F(CrashReport, AtMostTenAreKept) {
    fs::create_directories(Crashes());
    for (int i = 10; i < 22; i++)
        Write("state/pakuso/crashes/crash-202701" + std::to_string(i) + "-000000-1.txt",
              "# pakuso recording 1\n# frames 1\n# crash SIGSEGV frame 0\n");
    ASSERT_EQ(RunProgram(PAKUSO_HEADLESS, "--frames 1"), 0) << Read("err.txt");
    std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 9u); // this run's would make ten
    EXPECT_EQ(reports.front().filename(), "crash-20270113-000000-1.txt");
    EXPECT_EQ(reports.back().filename(), "crash-20270121-000000-1.txt");
    // Each told once, the removed ones not at all.
    std::string said = Read("err.txt");
    EXPECT_EQ(said.find("crash-20270112"), std::string::npos);
    EXPECT_NE(said.find("crash-20270113-000000-1.txt"), std::string::npos);
    ASSERT_EQ(RunProgram(PAKUSO_HEADLESS, "--frames 1"), 0);
    EXPECT_EQ(Read("err.txt").find("the game crashed"), std::string::npos) << Read("err.txt");
}

TEST_F(CrashReport, ACutOrDamagedReportIsRefused) {
    const std::string header =
        "# pakuso recording 1\n# game 1.0.0\n# seed 5\n# report crash\n0-40 right\n";
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {"# crash SIGSEGV frame 40\n", "cut short"}, // no "# frames"
        {"# frames 41\n# crash SIGSEGV frame 40\n# backtrace\nx(+0x1) [0x2]\n", ""}, // whole
        {"41-4", "cut short"},                                                       // a line cut
        {"# frames 41\n# crash SIGSEGV at 40\n", "expected \"crash SIGNAL frame N\""},
        {"# frames 90\n# crash SIGSEGV frame 40\n", "go past its crash frame 40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write("report.txt", header + c.text);
        int status = RunProgram(PAKUSO_HEADLESS, "--replay report.txt");
        if (!*c.said) {
            EXPECT_EQ(status, 0) << Read("err.txt");
            continue;
        }
        EXPECT_NE(status, 0);
        EXPECT_NE(Read("err.txt").find(c.said), std::string::npos) << Read("err.txt");
    }
}
