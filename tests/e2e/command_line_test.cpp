// The game's command line as players and modders use it: help and version, bad options, runs
// recorded and played again (also one recorded in the window), and the data check.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string DemoData() {
    std::string driver = PAKUSO_HEADLESS;
    return driver.substr(0, driver.rfind('/')) + "/dat";
}

} // namespace

class CommandLine : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(PAKUSO_TEST_TMP) / "command_line" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    int Run(const std::string& program, const std::string& args) {
        std::string command = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy " +
                              "SDL_AUDIODRIVER=dummy '" + program + "' " + args +
                              " >out.txt 2>err.txt";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    static std::string Keys() {
        std::string keys = "0-1500 right\n";
        for (int f = 40; f < 1500; f += 45)
            keys += std::to_string(f) + "-" + std::to_string(f + 18) + " x\n";
        for (int f = 10; f < 1500; f += 12)
            keys += std::to_string(f) + " z\n";
        return keys;
    }
};

TEST_F(CommandLine, HelpVersionAndBadOptions) {
    for (const char* program : {PAKUSO_GAME, PAKUSO_HEADLESS}) {
        EXPECT_EQ(Run(program, "--help"), 0);
        EXPECT_NE(Read("out.txt").find("--check-data [DIR]"), std::string::npos) << program;
        EXPECT_EQ(Run(program, "--version"), 0);
        EXPECT_NE(Read("out.txt").find(" 1."), std::string::npos) << Read("out.txt");
        // One line saying what is wrong, then the usage; no window is opened.
        for (const char* bad : {"--wobble", "--start 9", "--data", "--start=x"}) {
            EXPECT_EQ(Run(program, bad), 2) << program << " " << bad;
            std::string err = Read("err.txt");
            EXPECT_EQ(
                err.rfind(std::string(program).substr(std::string(program).rfind('/') + 1) + ": ",
                          0),
                0u)
                << err;
            EXPECT_NE(err.find("\nusage: "), std::string::npos) << err;
        }
    }
    EXPECT_EQ(Run(PAKUSO_GAME, "--window --fullscreen --frames 3"), 2); // headless only
}

// A run through a stage and into a boss fight, recorded, plays again the same, frame by frame.
TEST_F(CommandLine, ARecordedRunPlaysTheSame) {
    if (!fs::exists(DemoData() + "/csv"))
        GTEST_SKIP() << "no demo data beside the driver";
    Write("keys.txt", Keys());
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--start-boss 2 --frames 900 --seed 9 --input keys.txt "
                                   "--trace a.jsonl --record run.txt"),
              0)
        << Read("err.txt");
    std::string run = Read("run.txt");
    EXPECT_EQ(run.rfind("# pakuso recording 1\n", 0), 0u) << run.substr(0, 200);
    EXPECT_NE(run.find("# seed 9\n# data "), std::string::npos);
    EXPECT_NE(run.find("# start-boss 2\n"), std::string::npos);
    EXPECT_NE(run.find("# frames 900\n"), std::string::npos);
    EXPECT_NE(run.find("\n0-9 right\n"), std::string::npos); // identical frames: one line
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--frames 900 --input run.txt --trace b.jsonl"), 0)
        << Read("err.txt");
    EXPECT_EQ(Read("a.jsonl"), Read("b.jsonl"));
    EXPECT_EQ(Read("err.txt"), ""); // the same data: no warning
    // Other data: a warning, and the run plays on.
    std::string other = run;
    other.replace(other.find("# data ") + 7, 4, "zzzz");
    Write("other.txt", other);
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--frames 900 --input other.txt --trace c.jsonl"), 0);
    EXPECT_NE(Read("err.txt").find("recorded with other data"), std::string::npos);
}

// The game in its window (SDL's dummy video driver), its input played from a script and kept
// with --record, ended by SIGTERM: the recording is whole up to the last frame and plays the
// same headless as the script did.
TEST_F(CommandLine, AWindowedRecordingPlaysTheSameHeadless) {
    if (!fs::exists(DemoData() + "/csv"))
        GTEST_SKIP() << "no demo data beside the driver";
    Write("keys.txt", Keys());
    std::string command = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy " +
                          "SDL_AUDIODRIVER=dummy exec '" PAKUSO_GAME "' --window --start 1 " +
                          "--replay keys.txt --record win.txt >out.txt 2>err.txt";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), (char*)nullptr);
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    kill(pid, SIGTERM);
    auto asked = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(1500));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << Read("err.txt");
    std::string win = Read("win.txt");
    size_t at = win.find("# frames ");
    ASSERT_NE(at, std::string::npos) << win;
    int frames = atoi(win.c_str() + at + 9);
    EXPECT_GT(frames, 60);
    size_t seedAt = win.find("# seed ");
    ASSERT_NE(seedAt, std::string::npos);
    std::string seed = std::to_string(strtoul(win.c_str() + seedAt + 7, nullptr, 10));
    std::string n = std::to_string(frames);
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--frames " + n + " --input win.txt --trace a.jsonl"), 0);
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--frames " + n + " --start 1 --seed " + seed +
                                       " --input keys.txt --trace b.jsonl"),
              0);
    EXPECT_EQ(Read("a.jsonl"), Read("b.jsonl"));
}

TEST_F(CommandLine, TheDataCheckFindsNothingInTheDemoData) {
    if (!fs::exists(DemoData() + "/csv"))
        GTEST_SKIP() << "no demo data beside the driver";
    EXPECT_EQ(Run(PAKUSO_GAME, "--check-data '" + DemoData() + "'"), 0) << Read("out.txt");
    EXPECT_NE(Read("out.txt").find("has no problem"), std::string::npos) << Read("out.txt");
}

// Damaged copies of the demo data: each damage named with its file and line.
TEST_F(CommandLine, TheDataCheckNamesEachDamage) {
    if (!fs::exists(DemoData() + "/csv"))
        GTEST_SKIP() << "no demo data beside the driver";
    fs::path data = dir / "dat";
    fs::copy(DemoData(), data, fs::copy_options::recursive);
    auto text = [&](const std::string& rel) {
        std::ifstream in(data / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto lines = [&](const std::string& rel) {
        std::string t = text(rel);
        return (int)std::count(t.begin(), t.end(), '\n');
    };
    struct Damage {
        std::string file;  // relative to dat/
        std::string bytes; // the file's new content ("" with remove: the file goes)
        bool remove;
        std::string expected; // in the report
    };
    std::string terrain = text("mapdat/stage2map.txt");
    size_t third = terrain.find("\r\n", terrain.find("\r\n") + 2) + 2;
    std::vector<Damage> damages = {
        {"mapdat/stage2map.txt", terrain.substr(0, third) + "12, x\r\n" + terrain.substr(third),
         false, "dat/mapdat/stage2map.txt:3: error: "},
        {"blockmat/stage1.txt", text("blockmat/stage1.txt").substr(0, 1000), false,
         "dat/blockmat/stage1.txt: error: it ends after"},
        {"csv/stage1.csv", text("csv/stage1.csv") + "1,1,1,30,nan,1000,5,40,40\n", false,
         "dat/csv/stage1.csv:" + std::to_string(lines("csv/stage1.csv") + 1) + ": error: "},
        {"csv/item0.csv", text("csv/item0.csv") + "5,100,900,24,9\n", false,
         "dat/csv/item0.csv:" + std::to_string(lines("csv/item0.csv") + 1) + ": error: "},
        {"csv/item2.csv", "", true, "dat/csv/item2.csv: error: missing"},
        {"csv/0_1.csv",
         text("csv/0_1.csv") + "a,0,1,1,0,150,250,1,1,0,2,-40,250,\xff\xfe\x80" + "C\r\n", false,
         "dat/csv/0_1.csv:" + std::to_string(lines("csv/0_1.csv") + 1) +
             ": error: text that is not Shift_JIS"},
        {"img/item/hp01.png", "hello", false, "dat/img/item/hp01.png: error: not a whole PNG"},
        {"img/enemy/enemy00.png", text("img/item/hp01.png"), false,
         "dat/img/enemy/enemy00.png: error: the picture is"},
        {"se/ch_jump.wav", "RIFF0000WAVEjunkjunkjunk", false,
         "dat/se/ch_jump.wav: error: not a WAV or Ogg Vorbis sound"},
    };
    for (const Damage& d : damages) {
        std::string kept = text(d.file);
        if (d.remove)
            fs::remove(data / d.file);
        else
            std::ofstream(data / d.file, std::ios::binary) << d.bytes;
        EXPECT_EQ(Run(PAKUSO_HEADLESS, "--check-data dat"), 1) << d.file;
        std::string out = Read("out.txt");
        EXPECT_NE(out.find(d.expected), std::string::npos) << d.expected << "\n" << out;
        std::ofstream(data / d.file, std::ios::binary) << kept;
    }
}

// A copy of the game with no data folder anywhere says where it looked and how to make one.
TEST_F(CommandLine, NoDataFolderIsExplained) {
    fs::copy_file(PAKUSO_HEADLESS, dir / "pakuso-headless");
    fs::copy_file(PAKUSO_GAME, dir / "pakuso");
    EXPECT_EQ(Run((dir / "pakuso-headless").string(), "--frames 10"), 2);
    std::string err = Read("err.txt");
    EXPECT_NE(err.find("No data folder was found"), std::string::npos) << err;
    EXPECT_NE(err.find((dir / "dat").string()), std::string::npos) << err;
    EXPECT_NE(err.find("share/pakuso/dat"), std::string::npos) << err;
    EXPECT_NE(err.find("pakuso-mkdat DIR"), std::string::npos) << err;
    EXPECT_EQ(Run((dir / "pakuso").string(), "--window"), 1);
    EXPECT_NE(Read("err.txt").find("No data folder was found"), std::string::npos);
}
