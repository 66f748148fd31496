// Runs the headless driver as a tester would and reads its trace.
#include "support/program_test.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class HeadlessRun : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Without the demo data (--data) the driver plays on a data folder here that holds
        // nothing, ./dat, the last place it looks.
        std::filesystem::create_directories(dir / "dat" / "img");
    }
    // Runs the driver in the test's folder; output in out.txt and err.txt.
    int Run(const std::string& args) {
        return RunProgram(PAKUSO_HEADLESS, args);
    }
    // The same on the demo data.
    int RunOnDemoData(const std::string& args) {
        return RunProgram(PAKUSO_HEADLESS, "--data '" + DemoData() + "' " + args);
    }
};

static bool Has(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

TEST_F(HeadlessRun, TracesEveryFrameOfTheStart) {
    Write("keys.txt", "3-4 z\n5 up,esc\n");
    ASSERT_EQ(Run("--frames 6 --trace trace.jsonl --input keys.txt --shot 2:splash.png "
                  "--frame-log txt.txt"),
              0)
        << Read("err.txt");
    std::vector<std::string> lines = Lines("trace.jsonl");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(Has(lines[0], "{\"frame\": 0, \"scene\": 0, \"GameScene\": 1,")) << lines[0];
    EXPECT_TRUE(Has(lines[1], "\"frame\": 1, \"scene\": 1, \"GameScene\": 2,")) << lines[1];
    EXPECT_TRUE(Has(lines[2], "\"frame\": 2, \"scene\": 2, \"GameScene\": 2,")) << lines[2];
    EXPECT_TRUE(Has(lines[1], "\"StageIndex\": 0, \"ScreenBrightness\": 0, \"SceneTimer\": 0"));
    // Z is the attack role, logical button 4; Esc is button 10; Up is button 3.
    EXPECT_TRUE(Has(lines[3], "\"PadState\": [0, 0, 0, 0, 1, 0,")) << lines[3];
    EXPECT_TRUE(Has(lines[4], "\"PadState\": [0, 0, 0, 0, 2, 0,")) << lines[4];
    EXPECT_TRUE(Has(lines[5], "\"PadState\": [0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0]"))
        << lines[5];
    EXPECT_TRUE(Has(lines[2], "\"debug\": []")); // the splash loads nothing
    // The splash's scene, written by the reset frame, loads the title track in that frame (no
    // data here, so it cannot play); the splash stays silent.
    EXPECT_TRUE(Has(lines[0], "\"MusicState\": 0, \"music\": null, \"sounds\": []")) << lines[1];
    EXPECT_TRUE(Has(lines[1], "\"MusicState\": 1, \"music\": {\"name\": \"ttl\", \"number\": 0, "
                              "\"playing\": false}"))
        << lines[1];
    EXPECT_TRUE(Has(lines[2], "\"FadeTimer\": 1"));
    std::string png = Read("splash.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The frame log, asked for: one line per frame, the first one 0:0. Unasked, none.
    std::vector<std::string> log = Lines("txt.txt");
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0], "0:0");
    std::filesystem::remove(dir / "txt.txt");
    ASSERT_EQ(Run("--frames 6 --input keys.txt"), 0) << Read("err.txt");
    EXPECT_FALSE(std::filesystem::exists(dir / "txt.txt"));
}

TEST_F(HeadlessRun, SameInputGivesTheSameTrace) {
    Write("keys.txt", "1-30 right\n40 z\n");
    ASSERT_EQ(Run("--frames 80 --trace a.jsonl --input keys.txt --seed 3"), 0);
    ASSERT_EQ(Run("--frames 80 --trace b.jsonl --input keys.txt --seed 3"), 0);
    EXPECT_EQ(Read("a.jsonl"), Read("b.jsonl"));
}

// The developer view only draws: a run traces the same with it on, turned off and on again by F3
// along the way, and its recording plays back the same.
TEST_F(HeadlessRun, TheDeveloperViewChangesNoFrameOfPlay) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    Write("keys.txt", "0-400 right\n40-55 x\n200-230 x\n300 z\n");
    Write("f3.txt", "0-400 right\n40-55 x\n200-230 x\n300 z\n100 f3\n250 f3\n");
    ASSERT_EQ(RunOnDemoData("--start 0 --frames 400 --trace plain.jsonl --input keys.txt"), 0);
    ASSERT_EQ(RunOnDemoData("--start 0 --frames 400 --trace dev.jsonl --input f3.txt --dev-view "
                            "--shot 150:off.png --shot 300:on.png"),
              0)
        << Read("err.txt");
    ASSERT_FALSE(Read("plain.jsonl").empty());
    EXPECT_TRUE(Read("plain.jsonl") == Read("dev.jsonl"));
    EXPECT_NE(Read("off.png"), Read("on.png")); // off from frame 100 to 249
}

// --watch: a stage file changed on disk while the stage plays is read again, and the stage goes
// on where the hero stands: the floor lowered under him, he falls onto it and stands there.
TEST_F(HeadlessRun, AStageFileChangedWhileItPlaysIsReadAgain) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    fs::create_directories(dir / "mod" / "mapdat");
    fs::copy_file(fs::path(DemoData()) / "mapdat" / "stage1map.txt",
                  dir / "mod" / "mapdat" / "stage1map.txt");
    ASSERT_NE(Read("mod/mapdat/stage1map.txt").find("0, 5411, 1120, 5411"), std::string::npos);
    // The driver runs on; once it has played 200 frames the floor under the start is lowered.
    std::string command =
        "cd '" + dir.string() + "' && { '" PAKUSO_HEADLESS "' --data '" + DemoData() +
        "' --mod mod --watch --start 0 --frames 6000 --trace t.jsonl >out.txt 2>err.txt & "
        "pid=$!; n=0; while [ \"$(wc -l < t.jsonl 2>/dev/null || echo 0)\" -lt 200 ] && "
        "[ $n -lt 3000 ]; do sleep 0.01; n=$((n+1)); done; "
        "sed -i 's/0, 5411, 1120, 5411/0, 5511, 1120, 5511/' mod/mapdat/stage1map.txt; "
        "wait $pid; }";
    ASSERT_EQ(std::system(command.c_str()), 0) << Read("err.txt");
    std::istringstream lines(Read("t.jsonl"));
    int reloadedAt = -1;
    double lastY = 0;
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json frame = nlohmann::json::parse(line);
        if (reloadedAt < 0 && frame["debug"].dump().find("read again") != std::string::npos)
            reloadedAt = frame["frame"];
        lastY = frame["PlayerState"]["y"];
    }
    EXPECT_GE(reloadedAt, 200);
    EXPECT_DOUBLE_EQ(lastY, 5511 - 56) << "he stands on the new floor";
}

// F5 with the developer view on reads the stage again at once; the hero stays where he was (F5
// without the view does nothing).
TEST_F(HeadlessRun, FiveReadsTheStageAgainWhereTheHeroStands) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    Write("keys.txt", "0-90 right\n60 f5\n100 f3\n120 f5\n");
    ASSERT_EQ(RunOnDemoData("--start 0 --frames 130 --trace t.jsonl --input keys.txt"), 0);
    std::istringstream lines(Read("t.jsonl"));
    std::vector<int> reloads;
    double xBefore = 0, xAfter = 0;
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json frame = nlohmann::json::parse(line);
        int f = frame["frame"];
        if (frame["debug"].dump().find("read again") != std::string::npos)
            reloads.push_back(f);
        if (f == 119)
            xBefore = frame["PlayerState"]["x"];
        if (f == 120)
            xAfter = frame["PlayerState"]["x"];
    }
    EXPECT_EQ(reloads, std::vector<int>{120});
    EXPECT_GT(xBefore, 300);
    EXPECT_NEAR(xAfter, xBefore, 1.0);
}

TEST_F(HeadlessRun, BenchReportsTimesAndMemory) {
    ASSERT_EQ(Run("--frames 30 --bench"), 0) << Read("err.txt");
    std::string out = Read("out.txt");
    EXPECT_TRUE(Has(out, "bench: 30 frames")) << out;
    EXPECT_TRUE(Has(out, "update (us per frame): median ")) << out;
    EXPECT_TRUE(Has(out, "draw (us per frame): median ")) << out;
    EXPECT_TRUE(Has(out, "peak resident memory: ")) << out;
}

TEST_F(HeadlessRun, BadOptionsAndInputFailClearly) {
    EXPECT_EQ(Run("--frames"), 2);
    EXPECT_TRUE(Has(Read("err.txt"), "--frames needs a value"));
    EXPECT_TRUE(Has(Read("err.txt"), "\nusage: "));
    EXPECT_EQ(Run("--renderer gpu --frames 1"), 2); // the driver's choices are cpu and sdl
    EXPECT_TRUE(Has(Read("err.txt"), "--renderer takes cpu or sdl")) << Read("err.txt");
    // Inputs that cannot be read and outputs that cannot be written: one line naming the file
    // and why, no usage, exit status 1, and nothing run.
    Write("bad.txt", "0 z\n1 jump\n");
    fs::create_directories(dir / "folder");
    const struct {
        const char* args;
        const char* said;
    } cases[] = {
        {"--input missing.txt", "pakuso-headless: cannot read missing.txt: No such file"},
        {"--input folder", "pakuso-headless: cannot read folder: Is a directory"},
        {"--input bad.txt", "pakuso-headless: bad.txt: line 2"},
        {"--trace no/t.jsonl", "pakuso-headless: cannot write no/t.jsonl: No such file"},
        {"--trace folder", "pakuso-headless: cannot write folder: Is a directory"},
        {"--record no/r.txt", "pakuso-headless: cannot write no/r.txt: No such file"},
        {"--shot 0:no/s.png", "pakuso-headless: cannot write no/s.png: No such file"},
        {"--shot 0:folder", "pakuso-headless: cannot write folder: Is a directory"},
        {"--data no-such-folder --language en", // said in the system's language
         "pakuso-headless: no-such-folder にデータフォルダがありません"},
    };
    for (const auto& c : cases) {
        fs::remove(dir / "out.jsonl");
        EXPECT_EQ(Run(std::string("--frames 1 ") + c.args), 1) << c.args;
        std::string err = Read("err.txt");
        EXPECT_EQ(err.rfind(c.said, 0), 0u) << c.args << ": " << err;
        EXPECT_FALSE(Has(err, "usage:")) << c.args;
    }
}

// Without --frames the run still ends: after the frames a recording holds, in the frame after
// an input script's last line, or after a minute of game time with no input at all.
TEST_F(HeadlessRun, RunsWithoutFramesEnd) {
    Write("rec.txt", "# pakuso recording 1\n# seed 5\n3-8 right\n# frames 40\n");
    Write("keys.txt", "3-8 right\n20 z\n");
    const struct {
        const char* args;
        size_t frames;
    } cases[] = {{"--input rec.txt", 40}, {"--input keys.txt", 22}, {"", 3600}};
    for (const auto& c : cases) {
        ASSERT_EQ(Run(std::string(c.args) + " --trace t.jsonl"), 0) << c.args << Read("err.txt");
        EXPECT_EQ(Lines("t.jsonl").size(), c.frames) << c.args;
    }
}

// Missing pictures and sounds: one line each, with the path and why, then a summary.
TEST_F(HeadlessRun, MissingDataFilesAreEachToldOnce) {
    fs::create_directories(dir / "empty" / "img");
    ASSERT_EQ(Run("--data empty --frames 3 --trace t.jsonl"), 0);
    std::string err = Read("err.txt");
    // Named where the user finds it, once on standard error (the debug log goes to the trace).
    const std::string missing = "pakuso-headless: empty/img/char/pakuso_stop.png: missing, or not "
                                "a plain file\n";
    size_t at = err.find(missing);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find("/pakuso_stop.png", at + missing.size()), std::string::npos) << err;
    // The hint checks the folder in use.
    EXPECT_TRUE(Has(err, "data files could not be loaded; \"pakuso-headless --check-data empty\" "
                         "lists every problem"))
        << err;
    EXPECT_NE(Lines("t.jsonl")[0].find("missing, or not a plain file"), std::string::npos);
}

TEST_F(HeadlessRun, StartJumpsToTheChosenStage) {
    ASSERT_EQ(Run("--frames 4 --trace t.jsonl --start 2"), 0) << Read("err.txt");
    std::vector<std::string> lines = Lines("t.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(Has(lines[0], "\"GameScene\": 5, \"StageIndex\": 2")) << lines[0];
    EXPECT_TRUE(Has(lines[1], "\"scene\": 5, \"GameScene\": 6")) << lines[1];
    EXPECT_TRUE(Has(lines[2], "\"scene\": 6, \"GameScene\": 6")) << lines[2];
}

// On the demo data: the character walks, dashes and jumps through stage 1.
TEST_F(HeadlessRun, WalksDashesAndJumpsThroughTheFirstStage) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    // Frames 0-1 load and place; play starts at frame 2. The first press of right after a new
    // game counts as the second of a pair (the counter starts at 0), so it dashes.
    Write("keys.txt", "2-60 right\n80-200 right\n100-120 x\n140 right\n");
    ASSERT_EQ(RunOnDemoData(
                  "--start 0 --frames 260 --input keys.txt --trace t.jsonl --shot 110:jump.png"),
              0)
        << Read("err.txt");
    std::vector<std::string> lines = Lines("t.jsonl");
    ASSERT_EQ(lines.size(), 260u);
    auto number = [](const std::string& line, const std::string& key) {
        size_t at = line.find("\"" + key + "\": ", line.find("\"PlayerState\""));
        return std::stod(line.substr(at + key.size() + 4));
    };
    EXPECT_EQ(number(lines[2], "x"), 100 + 9.0); // dashing from the first play frame
    EXPECT_EQ(number(lines[2], "action"), 2);
    EXPECT_EQ(number(lines[70], "action"), 0);  // stopped after letting go
    EXPECT_EQ(number(lines[101], "action"), 3); // in the air
    EXPECT_LT(number(lines[110], "y"), number(lines[99], "y") - 50);
    EXPECT_GT(number(lines[259], "x"), 900);
    EXPECT_EQ(number(lines[259], "state"), 1);
    EXPECT_EQ(number(lines[259], "life"), 30);
    EXPECT_TRUE(Has(lines[5], "\"scene\": 6")) << lines[5];
}

// From the title through the prologue and the stage intro into play, then the pause menu: resume,
// pause again and go back to the title.
TEST_F(HeadlessRun, TitleStoryPlayPauseAndBackToTheTitle) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    std::vector<int> presses = {10, 30};
    for (int f = 45; f < 1400; f += 12)
        presses.push_back(f);
    auto script = [](const std::vector<int>& frames, int until) {
        std::string text;
        for (int f : frames)
            if (f < until) {
                text += std::to_string(f);
                text += " z\n";
            }
        return text;
    };
    Write("story.txt", script(presses, 1400));
    ASSERT_EQ(RunOnDemoData("--frames 1400 --input story.txt --trace a.jsonl"), 0)
        << Read("err.txt");
    auto scenes = [&](const std::string& trace) {
        std::vector<int> ran;
        for (const std::string& line : Lines(trace)) {
            size_t at = line.find("\"scene\": ");
            ran.push_back(std::stoi(line.substr(at + 9)));
        }
        return ran;
    };
    std::vector<int> ran = scenes("a.jsonl");
    auto first = [&](int scene) {
        return (int)(std::find(ran.begin(), ran.end(), scene) - ran.begin());
    };
    int prologue = first(8), intro = first(10), play = first(6);
    ASSERT_LT(prologue, intro);
    ASSERT_LT(intro, play);
    ASSERT_LT(play, 1400) << "play never began";
    EXPECT_EQ(first(3), 11); // the title right after the splash was skipped
    // The same run, with the pause button in play: pause, resume, pause, down, down... the title.
    int p = play + 5;
    std::string pauseKeys = script(presses, play);
    const std::pair<int, const char*> pauses[] = {
        {p, "esc"}, {p + 10, "esc"}, {p + 20, "esc"}, {p + 30, "down"}, {p + 40, "z"}};
    for (const auto& [frame, key] : pauses) {
        pauseKeys += std::to_string(frame);
        pauseKeys += " ";
        pauseKeys += key;
        pauseKeys += "\n";
    }
    Write("pause.txt", pauseKeys);
    ASSERT_EQ(RunOnDemoData("--frames " + std::to_string(p + 60) +
                            " --input pause.txt --trace b.jsonl --shot " + std::to_string(p + 5) +
                            ":pause.png"),
              0);
    std::vector<int> again = scenes("b.jsonl");
    EXPECT_EQ(again[p], 6);
    EXPECT_EQ(again[p + 1], 26); // paused
    EXPECT_EQ(again[p + 11], 6); // resumed
    EXPECT_EQ(again[p + 21], 26);
    EXPECT_EQ(again[p + 41], 1); // back to the title: reset, then the splash
    EXPECT_EQ(again[p + 42], 2);
    std::string shot = Read("pause.png");
    EXPECT_GT(shot.size(), 1000u);
}

// A replay: the same input on the same data plays the same, frame by frame, through enemies,
// bullets, items and a boss fight.
TEST_F(HeadlessRun, ReplaysPlayTheSame) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    std::string keys = "0-1500 right\n";
    for (int f = 40; f < 1500; f += 45) {
        keys += std::to_string(f) + "-" + std::to_string(f + 18) + " x\n";
        keys += std::to_string(f + 20) + "-" + std::to_string(f + 36) + " x\n";
    }
    for (int f = 10; f < 1500; f += 12) {
        keys += std::to_string(f);
        keys += " z\n";
    }
    Write("keys.txt", keys);
    for (const char* name : {"a", "b"}) {
        std::string args = "--start 1 --frames 1500 --seed 9 --input keys.txt --trace ";
        ASSERT_EQ(RunOnDemoData(args + name + ".jsonl"), 0);
        ASSERT_EQ(
            RunOnDemoData(
                std::string("--start-boss 2 --frames 900 --seed 9 --input keys.txt --trace boss_") +
                name + ".jsonl"),
            0);
    }
    EXPECT_EQ(Read("a.jsonl"), Read("b.jsonl"));
    EXPECT_EQ(Read("boss_a.jsonl"), Read("boss_b.jsonl"));
    EXPECT_NE(Read("a.jsonl").find("\"EnemyTable\": [{"), std::string::npos); // enemies met
    int mostBossBullets = 0;
    for (const std::string& line : Lines("boss_a.jsonl")) {
        nlohmann::json frame = nlohmann::json::parse(line);
        mostBossBullets = std::max(mostBossBullets, frame["BossBulletPool"]["alive"].get<int>());
    }
    EXPECT_GT(mostBossBullets, 0); // boss bullets flew
}

// Quitting from the title: the quit frame has a trace row of its own and its screenshot.
TEST_F(HeadlessRun, TheQuitFrameIsTracedAndShot) {
    Write("keys.txt", "10 z\n20 up\n30 z\n"); // skip the splash, choose "quit" (the last)
    ASSERT_EQ(Run("--input keys.txt --trace t.jsonl --shot 31:last.png"), 0) << Read("err.txt");
    std::vector<std::string> lines = Lines("t.jsonl");
    ASSERT_EQ(lines.size(), 32u);
    for (size_t f = 0; f < lines.size(); f++)
        EXPECT_EQ(nlohmann::json::parse(lines[f])["frame"].get<size_t>(), f);
    EXPECT_EQ(nlohmann::json::parse(lines.back())["scene"], 28);
    EXPECT_EQ(Read("last.png").substr(1, 3), "PNG") << Read("err.txt");
}

// The chosen boss life holds also for a fight paused in the frame it begins.
TEST_F(HeadlessRun, BossLifeAppliesToAFightPausedAtOnce) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    // Pages of the boss's opening dialogue turn every 10 frames; find the frame that begins
    // the fight, then press pause in that very frame and resume 20 frames later.
    std::string pages;
    for (int f = 0; f < 400; f += 10)
        pages += std::to_string(f) + " z\n";
    Write("pages.txt", pages);
    ASSERT_EQ(RunOnDemoData("--start-boss 0 --frames 400 --input pages.txt --trace a.jsonl"), 0);
    int begins = -1;
    for (const std::string& line : Lines("a.jsonl")) {
        nlohmann::json frame = nlohmann::json::parse(line);
        if (frame["GameScene"] == 18) {
            begins = frame["frame"];
            break;
        }
    }
    ASSERT_GT(begins, 0);
    Write("pause.txt",
          pages + std::to_string(begins) + " esc\n" + std::to_string(begins + 20) + " esc\n");
    ASSERT_EQ(RunOnDemoData("--start-boss 0 --boss-life 5 --frames " + std::to_string(begins + 40) +
                            " --input pause.txt --trace b.jsonl"),
              0);
    std::vector<std::string> lines = Lines("b.jsonl");
    nlohmann::json paused = nlohmann::json::parse(lines[begins + 1]);
    nlohmann::json resumed = nlohmann::json::parse(lines.back());
    EXPECT_EQ(paused["scene"], 27);
    EXPECT_EQ(resumed["scene"], 18);
    EXPECT_EQ(resumed["BossState"]["life"], 5);
}

// A long evening of play: ten cycles of the whole route and fifteen short rounds each, 200 stage
// entries in all. Memory and the kit's picture and sound tables stay as they were after the first
// cycle, and the last stage entry still draws its scenery.
TEST_F(HeadlessRun, SoakHoldsMemoryFlatOverTwoHundredStageEntries) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
#ifdef PAKUSO_SANITIZED
    GTEST_SKIP() << "50,000 frames are the release build's work";
#endif
    EXPECT_EQ(RunOnDemoData("--soak 10 --soak-shot late.png"), 0)
        << Read("out.txt") << Read("err.txt");
    std::string out = Read("out.txt");
    EXPECT_TRUE(Has(out, "200 stage entries")) << out;
    EXPECT_TRUE(Has(out, "; flat")) << out;
    EXPECT_TRUE(Has(out, "scenery behind the character: whole")) << out;
    EXPECT_EQ(Read("late.png").substr(1, 3), "PNG");
}

// A player's first minute, played by the driver: Alt+Enter on the title (cursor on quit) switches
// the screen and quits nothing; Enter alone then quits. Looking away in play opens the pause menu.
TEST_F(HeadlessRun, AltEnterQuitsNothingAndLookingAwayPauses) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data";
    Write("title.txt", "10 enter\n15 up\n18-25 lalt\n20 enter\n40 enter\n"); // up: quit
    ASSERT_EQ(RunOnDemoData("--input title.txt --frames 60 --trace trace.jsonl"), 0)
        << Read("err.txt");
    std::vector<std::string> lines = Lines("trace.jsonl");
    ASSERT_EQ(lines.size(), 42u) << "the quit comes with the plain Enter of frame 40";
    EXPECT_TRUE(Has(lines[30], "\"GameScene\": 3,")) << lines[30];
    EXPECT_TRUE(Has(lines[40], "\"GameScene\": 28,")) << lines[40];
    Write("away.txt", "100-130 right\n120 focuslost\n");
    ASSERT_EQ(RunOnDemoData("--start 0 --input away.txt --frames 140 --trace trace.jsonl"), 0)
        << Read("err.txt");
    lines = Lines("trace.jsonl");
    ASSERT_EQ(lines.size(), 140u);
    EXPECT_TRUE(Has(lines[119], "\"GameScene\": 6,")) << lines[119];
    EXPECT_TRUE(Has(lines[120], "\"GameScene\": 26,")) << lines[120];
    EXPECT_TRUE(Has(lines[139], "\"GameScene\": 26,")) << lines[139];
}
