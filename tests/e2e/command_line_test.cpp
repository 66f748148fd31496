// The game's command line as players and modders use it: help and version, bad options, runs
// recorded and played again (also one recorded in the window), and the data check.
#include "support/program_test.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

class CommandLine : public ProgramTest {
  protected:
    int Run(const std::string& program, const std::string& args) {
        return RunProgram(program, args);
    }
    // Waits (at most a minute) until the recording at the path holds a frame: the game is
    // playing and has flushed it once. A shell's loop, for a script to run before its signal.
    static std::string WaitForRecordedFrames(const std::string& path) {
        return "for i in $(seq 1200); do grep -qs '^[0-9]' '" + path +
               "' && break; sleep 0.05; done; ";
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
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    const std::string demo = "--data '" + DemoData() + "' ";
    Write("keys.txt", Keys());
    ASSERT_EQ(Run(PAKUSO_HEADLESS, demo + "--start-boss 2 --frames 900 --seed 9 --input keys.txt "
                                          "--trace a.jsonl --record run.txt"),
              0)
        << Read("err.txt");
    std::string run = Read("run.txt");
    EXPECT_EQ(run.rfind("# pakuso recording 1\n", 0), 0u) << run.substr(0, 200);
    EXPECT_NE(run.find("# seed 9\n# data "), std::string::npos);
    EXPECT_NE(run.find("# start-boss 2\n"), std::string::npos);
    EXPECT_NE(run.find("# frames 900\n"), std::string::npos);
    EXPECT_NE(run.find("\n0-9 right\n"), std::string::npos); // identical frames: one line
    ASSERT_EQ(Run(PAKUSO_HEADLESS, demo + "--frames 900 --input run.txt --trace b.jsonl"), 0)
        << Read("err.txt");
    EXPECT_EQ(Read("a.jsonl"), Read("b.jsonl"));
    EXPECT_EQ(Read("err.txt"), ""); // the same data: no warning
    // Other data: a warning, and the run plays on.
    std::string other = run;
    other.replace(other.find("# data ") + 7, 4, "zzzz");
    Write("other.txt", other);
    ASSERT_EQ(Run(PAKUSO_HEADLESS, demo + "--frames 900 --input other.txt --trace c.jsonl"), 0);
    EXPECT_NE(Read("err.txt").find("recorded with other data"), std::string::npos);
}

// The game in its window (SDL's dummy video driver), its input played from a script and kept
// with --record, ended by SIGTERM: the recording is whole up to the last frame and plays the
// same headless as the script did.
TEST_F(CommandLine, AWindowedRecordingPlaysTheSameHeadless) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    const std::string demo = "--data '" + DemoData() + "' ";
    Write("keys.txt", Keys());
    std::string command = "cd '" + dir.string() + "' && XDG_CONFIG_HOME='" + dir.string() +
                          "/config' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec '" PAKUSO_GAME
                          "' --window --start 1 " +
                          demo + "--replay keys.txt --record win.txt >out.txt 2>err.txt";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), (char*)nullptr);
        _exit(127);
    }
    // A second of play or more, once the game is playing (however busy the machine is).
    std::system(("cd '" + dir.string() + "' && " + WaitForRecordedFrames("win.txt")).c_str());
    std::this_thread::sleep_for(std::chrono::seconds(1));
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
    ASSERT_EQ(Run(PAKUSO_HEADLESS, demo + "--frames " + n + " --input win.txt --trace a.jsonl"), 0);
    ASSERT_EQ(Run(PAKUSO_HEADLESS, demo + "--frames " + n + " --start 1 --seed " + seed +
                                       " --input keys.txt --trace b.jsonl"),
              0);
    EXPECT_EQ(Read("a.jsonl"), Read("b.jsonl"));
}

TEST_F(CommandLine, TheDataCheckFindsNothingInTheDemoData) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    for (const char* language : {"ja", "en"}) { // the English layer too
        EXPECT_EQ(Run(PAKUSO_GAME,
                      "--check-data '" + DemoData() + "' --language " + std::string(language)),
                  0)
            << Read("out.txt");
        EXPECT_NE(Read("out.txt").find("has no problem"), std::string::npos) << Read("out.txt");
    }
}

// Damaged copies of the demo data: each damage named with its file and line.
TEST_F(CommandLine, TheDataCheckNamesEachDamage) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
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
         "dat/se/ch_jump.wav: error: a chunk runs past the end of the file"},
        // Cut short: the JPEG decoder would paint the rest grey, the sounds hold nothing.
        {"img/title/main.jpg",
         text("img/title/main.jpg").substr(0, text("img/title/main.jpg").size() / 2), false,
         "dat/img/title/main.jpg: error: not a whole PNG or JPEG"},
        // Cut, and given its end marker again: the markers are whole, the picture is not.
        {"img/title/main.jpg",
         text("img/title/main.jpg").substr(0, text("img/title/main.jpg").size() / 2) + "\xFF\xD9",
         false, "dat/img/title/main.jpg: error: a JPEG whose picture data ends before the picture"},
        {"bgm/ttl_0.ogg", text("bgm/ttl_0.ogg").substr(0, 4096), false,
         "dat/bgm/ttl_0.ogg: error: "},
        {"se/ch_dash.wav", text("se/ch_dash.wav").substr(0, 44), false,
         "dat/se/ch_dash.wav: error: its data chunk holds no sound"},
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

// A story script as a translator may write it: each line whose page does not end where it seems
// to, that is wider than the text box, that makes a page of more rows than the box shows or that
// holds a character the font cannot draw is told with its line.
TEST_F(CommandLine, TheDataCheckTellsATranslatorWhereAPageGoesWrong) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    fs::path data = dir / "dat";
    fs::copy(DemoData(), data, fs::copy_options::recursive);
    std::string speaker = "Wumo,0,1,0,3,150,250,1,1,1,2,490,250,";
    std::string wide(80, 'W'); // 80 capital letters: far past 550 pixels
    std::vector<std::string> lines = {
        speaker + "Cats live here. C", // 1: a "C" at byte 0 hides the line
        speaker + "An odd mark C",     // 2: the mark at byte 12... even: fine
        speaker + "An odd mark!C",     // 3: at byte 12 after 12 letters: fine
        speaker + "Odd mark C",        // 4: at byte 9: typed as a letter
        speaker + wide + "C",          // 5: too wide
        speaker + "One",               // 6-9: a page of four lines
        speaker + "Two ",
        speaker + "Three ",
        speaker + "Four! C",
        speaker + "\xF0\x40" + "C",    // 10: a user-defined character (U+E000): no glyph
        speaker + "Un caf\xc3\xa9! C", // 11: saved as UTF-8
    };
    std::string script;
    for (size_t i = 0; i < lines.size(); i++)
        script += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
    std::ofstream(data / "csv" / "0_1.csv", std::ios::binary) << script;
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--check-data dat"), 1);
    std::string out = Read("out.txt");
    for (const char* expected :
         {"dat/csv/0_1.csv:1: error: a \"C\" at byte 0 ends the page there",
          "dat/csv/0_1.csv:4: error: the page mark \"C\" stands at an odd byte offset",
          "dat/csv/0_1.csv:5: warning: the line is ",
          "dat/csv/0_1.csv:9: warning: a page of 4 lines: the text box shows 3 whole",
          "dat/csv/0_1.csv:10: warning: the game's font has no glyph for U+E000",
          "dat/csv/0_1.csv:11: error: text in UTF-8: story scripts are Shift_JIS"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    for (const char* fine : {"0_1.csv:2:", "0_1.csv:3:", "0_1.csv:6:", "0_1.csv:7:", "0_1.csv:8:"})
        EXPECT_EQ(out.find(fine), std::string::npos) << fine << "\n" << out;
}

// A stage as a modder may get it wrong: an entry written on a header line (never read), a tile
// letter that is no tile, a terrain point beyond the world's side, an enemy below the world and
// an item beyond its end, each told with its file (and line where it has one).
TEST_F(CommandLine, TheDataCheckTellsAModderWhatAStageCannotDo) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    fs::path data = dir / "dat";
    fs::copy(DemoData(), data, fs::copy_options::recursive);
    auto edit = [&](const char* file, const std::string& from, const std::string& to) {
        std::string text = Read("dat/" + std::string(file));
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        text.replace(at, from.size(), to);
        Write("dat/" + std::string(file), text);
    };
    edit("csv/stage0.csv", "// enemies of this stage\r\n", "130,0,0,28.0,3000,4621,16,44,44\r\n");
    edit("csv/stage0.csv", "129,2,2,44.0,2640,4931", "129,2,2,44.0,2640,7000");
    edit("csv/item0.csv", "1,7280,3771", "1,21000,3771");
    edit("blockmat/stage1.txt", "aaaa", "aa~a");
    edit("mapdat/stage1map.txt", "0, 5411, 1120, 5411", "-50, 5411, 1120, 5411");
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--check-data dat"), 0) << "warnings only";
    std::string out = Read("out.txt");
    for (const char* expected :
         {"dat/csv/stage0.csv:2: warning: the line looks like an entry, but the first two lines",
          "dat/csv/stage0.csv:4: warning: entry 1 stands at (2640, 7000), outside the stage",
          "dat/csv/item0.csv: warning: entry 1 lies at (21000, 3771), outside the stage",
          "dat/blockmat/stage1.txt: warning: row 1, column 3 is \"~\", no tile",
          "dat/mapdat/stage1map.txt:2: warning: the point (-50, 5411) is outside the world"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}

// A UTF-8 script (its folder's language.ini says so) as the game lays it out: a paragraph that lays
// into more rows than the box shows, one in Shift_JIS in a UTF-8 folder, a character without a
// glyph, a last page without its mark, and what is wrong in the language.ini, each with its line;
// a paragraph with a "C" inside, or beginning with "X", is fine.
TEST_F(CommandLine, TheDataCheckTellsATranslatorWhatAUtf8ScriptDoes) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    fs::path data = dir / "dat";
    fs::copy(DemoData(), data, fs::copy_options::recursive);
    fs::path fr = data / "lang" / "fr";
    std::ofstream(fr / "language.ini", std::ios::binary)
        << "name = Fran\xc3\xa7"
           "ais\nencoding = utf-8\nfont = IPAPGothic\nsize = 12\n";
    std::string speaker = "Wumo,0,1,0,3,150,250,1,1,1,2,490,250,";
    std::string words;
    for (int i = 0; i < 60; i++)
        words += "encore ";
    std::vector<std::string> lines = {
        speaker + "Xavier dit : Cela va. Ce C est du texte.C", // 1: fine
        speaker + words + "C",                                 // 2: a page of many rows
        speaker + "\x82\xa0\x82\xa2" + "C",                    // 3: Shift_JIS
        speaker + "\xee\x80\x80" + "C",                        // 4: U+E000: no glyph
        speaker + "la fin sans marque",                        // 5: no page mark
    };
    std::string script;
    for (size_t i = 0; i < lines.size(); i++)
        script += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    std::ofstream(fr / "csv" / "0_1.csv", std::ios::binary) << script;
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--check-data dat --language fr"), 1);
    std::string out = Read("out.txt");
    for (const char* expected :
         {"dat/lang/fr/language.ini:4: error: there is no setting \"size\"",
          "dat/lang/fr/csv/0_1.csv:2: warning: a page of 4 rows as the box lays it out",
          "dat/lang/fr/csv/0_1.csv:3: error: text that is not UTF-8",
          "dat/lang/fr/csv/0_1.csv:4: warning: the game's font has no glyph for U+E000",
          "dat/lang/fr/csv/0_1.csv:5: error: the last page has no page mark"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    EXPECT_EQ(out.find("0_1.csv:1:"), std::string::npos) << out;
}

// A copy of the game with no data folder anywhere says where it looked and how to make one;
// so does a folder given that holds no data, for play and for the data check alike, in the
// system's language (English where it is not Japanese), whatever the game's language.
TEST_F(CommandLine, NoDataFolderIsExplained) {
    fs::copy_file(PAKUSO_HEADLESS, dir / "pakuso-headless");
    fs::copy_file(PAKUSO_GAME, dir / "pakuso");
    fs::create_directories(dir / "empty");
    const std::string headless = (dir / "pakuso-headless").string();
    for (const char* args : {"--frames 10", "--check-data", "--check-data --language ja"}) {
        EXPECT_EQ(RunProgram(headless, args, "C"), 1) << args;
        std::string err = Read("err.txt");
        EXPECT_NE(err.find("No data folder was found. The game looked in:\n"), std::string::npos)
            << err;
        EXPECT_NE(err.find("  " + (dir / "dat").string() + "\n"), std::string::npos) << err;
        EXPECT_NE(err.find("  " + (dir.parent_path() / "share/pakuso/dat").string() + "\n"),
                  std::string::npos)
            << err; // beside the program, folded: no "/../"
        EXPECT_EQ(err.find("/../"), std::string::npos) << err;
        EXPECT_NE(err.find("pakuso-mkdat DIR"), std::string::npos) << err;
        EXPECT_EQ(Read("out.txt"), "") << args; // no list of missing files
    }
    for (const char* args : {"--data empty --frames 10", "--check-data empty"}) {
        EXPECT_EQ(RunProgram(headless, args, "en_GB.UTF-8"), 1) << args;
        EXPECT_EQ(Read("err.txt").rfind("pakuso-headless: No data folder was found at empty: it "
                                        "holds none of the game's folders",
                                        0),
                  0u)
            << Read("err.txt");
    }
    EXPECT_EQ(Run(headless, "--frames 10 --language en"), 1); // a Japanese system
    EXPECT_NE(Read("err.txt").find("データフォルダが見つかりません。探した場所:\n"),
              std::string::npos)
        << Read("err.txt");
    EXPECT_NE(Read("err.txt").find("「pakuso-mkdat DIR」でデータを作り"), std::string::npos);
    EXPECT_EQ(RunProgram((dir / "pakuso").string(), "--window", "C"), 1);
    EXPECT_NE(Read("err.txt").find("No data folder was found"), std::string::npos);
}

// The data check names each file where the user finds it: inside the folder given, which need
// not be called dat.
TEST_F(CommandLine, TheDataCheckNamesFilesWhereTheyAre) {
    fs::create_directories(dir / "mine" / "se");
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--check-data mine"), 1);
    std::string out = Read("out.txt");
    EXPECT_NE(out.find("\nmine/se/b_zan.wav: error: missing"), std::string::npos) << out;
    EXPECT_EQ(out.find("\ndat/"), std::string::npos) << out;
    // A picture that two stages share is told once.
    EXPECT_EQ(out.find("manji.png"), out.rfind("manji.png")) << out;
}

// Quitting from the title or the pause menu ends the game at once: the quit frame waits no
// longer than a frame's slot (the pacing once waited for the whole time the game had run).
// The frame log goes beside the program where that folder takes it, and to the state folder when
// started from the desktop entry; never into the working folder.
TEST_F(CommandLine, QuittingFromAMenuEndsAtOnce) {
    fs::create_directories(dir / "data" / "img");
    Write("title.txt", "5 z\n15-20 down\n40 enter\n");
    Write("pause.txt", "60 esc\n70 down\n80 down\n90 space\n");
    const struct {
        const char* script;
        const char* extra;
        int frames; // the quit frame is the last
    } cases[] = {{"title.txt", "", 42}, {"pause.txt", " --start 0", 92}};
    for (const auto& c : cases) {
        fs::remove(dir / "txt.txt");
        std::string args =
            std::string("--window --data data --frame-log txt.txt --replay ") + c.script + c.extra;
        ASSERT_EQ(Run(PAKUSO_GAME, args), 0) << c.script << Read("err.txt");
        std::vector<std::string> log;
        std::ifstream in(dir / "txt.txt");
        for (std::string line; std::getline(in, line);)
            log.push_back(line);
        ASSERT_EQ((int)log.size(), c.frames) << c.script;
        int wait = atoi(log.back().substr(log.back().find(':') + 1).c_str());
        EXPECT_LE(wait, 17) << c.script << ": the quit frame waited " << wait << " ms";
    }
    fs::remove(dir / "txt.txt");
    fs::create_directories(dir / "bin");
    fs::copy_file(PAKUSO_GAME, dir / "bin" / "pakuso");
    ASSERT_EQ(Run((dir / "bin" / "pakuso").string(), "--window --data data --replay title.txt"), 0);
    EXPECT_TRUE(fs::is_regular_file(dir / "bin" / "txt.txt"));
    EXPECT_FALSE(fs::exists(dir / "txt.txt"));
    std::string command = "cd '" + dir.string() + "' && XDG_STATE_HOME='" + dir.string() +
                          "/state' XDG_CONFIG_HOME='" + dir.string() +
                          "/config' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" PAKUSO_GAME
                          "' --desktop --window --data data --replay title.txt 2>err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << Read("err.txt");
    EXPECT_TRUE(fs::is_regular_file(dir / "state" / "pakuso" / "txt.txt"));
    EXPECT_FALSE(fs::exists(dir / "txt.txt"));
}

// Without a display (started over ssh, from a console), or with one that cannot be reached (a
// broken ssh -X, an old tmux environment, Wayland without its runtime folder), the game says so
// and ends at once; SDL's off-screen driver would otherwise run it unseen for ever.
TEST_F(CommandLine, WithoutADisplayTheGameSaysSo) {
    fs::create_directories(dir / "runtime");
    struct Case {
        const char* environment;
        const char* told;
    } cases[] = {
        {"", "pakuso: no display to open a window on (neither DISPLAY"},
        {"DISPLAY=:97", "pakuso: no display to open a window on (DISPLAY=:97 cannot be reached)"},
        {"WAYLAND_DISPLAY=wayland-97 XDG_RUNTIME_DIR=runtime",
         "pakuso: no display to open a window on (WAYLAND_DISPLAY=wayland-97 cannot be reached)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        std::string command = "cd '" + dir.string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                              "XDG_CONFIG_HOME='" +
                              dir.string() + "/config' " + c.environment +
                              " timeout 20 '" PAKUSO_GAME "' --window --data '" + DemoData() +
                              "' >out.txt 2>err.txt";
        int status = std::system(command.c_str()); // 124 had the time limit ended it
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_NE(Read("err.txt").find(c.told), std::string::npos) << Read("err.txt");
    }
}

// The game's renderer choice is cpu or gpu, in the help and in the error alike.
TEST_F(CommandLine, TheRendererIsCpuOrGpu) {
    EXPECT_EQ(Run(PAKUSO_GAME, "--renderer sdl"), 2);
    EXPECT_EQ(Read("err.txt").rfind("pakuso: --renderer takes cpu or gpu\n", 0), 0u)
        << Read("err.txt");
    EXPECT_EQ(Run(PAKUSO_GAME, "--help"), 0);
    EXPECT_NE(Read("out.txt").find("--renderer cpu|gpu"), std::string::npos);
}

// A recording that cannot be written in full is said at once and in the exit status.
TEST_F(CommandLine, ARecordingToAFullDiskIsTold) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    fs::create_directories(dir / "data" / "img");
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--data data --frames 130 --record /dev/full"), 1);
    std::string err = Read("err.txt");
    EXPECT_NE(err.find("pakuso-headless: cannot write the recording /dev/full: No space left"),
              std::string::npos)
        << err;
}

// The demo data generator answers --help and --version, and makes only the folder it is given.
TEST_F(CommandLine, TheGeneratorMakesOnlyItsOwnFolder) {
    EXPECT_EQ(Run(PAKUSO_MKDAT, "--help"), 0);
    EXPECT_EQ(Read("out.txt").rfind("usage: pakuso-mkdat DIR", 0), 0u);
    EXPECT_EQ(Run(PAKUSO_MKDAT, "--version"), 0);
    EXPECT_EQ(Read("out.txt").rfind("pakuso-mkdat 1.", 0), 0u);
    EXPECT_EQ(Run(PAKUSO_MKDAT, "no/such/place"), 1);
    EXPECT_FALSE(fs::exists(dir / "no"));
    EXPECT_NE(Read("err.txt").find("cannot make the folder no/such/place"), std::string::npos)
        << Read("err.txt");
}

// A pipe named like the frame log in the working folder is neither waited on nor written.
TEST_F(CommandLine, APipeNamedLikeTheFrameLogIsLeftAlone) {
    fs::create_directories(dir / "data" / "img");
    ASSERT_EQ(mkfifo((dir / "txt.txt").c_str(), 0600), 0);
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--data data --frames 5 --frame-log txt.txt"), 0);
    EXPECT_TRUE(fs::is_fifo(dir / "txt.txt"));
}

// A closed terminal (SIGHUP) or a closed pipe on standard error (SIGPIPE) ends the game as
// SIGTERM does: status 0 and the recording's footer written. Started with standard error closed,
// the game's messages do not land in the recording.
TEST_F(CommandLine, HangupsAndClosedOutputsEndTheRecordingWhole) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    Write("keys.txt", Keys());
    for (const char* signal : {"HUP", "PIPE"}) {
        SCOPED_TRACE(signal);
        fs::remove(dir / "rec.txt");
        std::string script = "cd '" + dir.string() + "' && (XDG_CONFIG_HOME='" + dir.string() +
                             "/config' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" PAKUSO_GAME
                             "' --window --start 1 --data '" +
                             DemoData() +
                             "' --replay keys.txt --record rec.txt >out.txt 2>&- & g=$!; " +
                             WaitForRecordedFrames("rec.txt") + "kill -" + signal +
                             " $g; wait $g; echo $? >status.txt)";
        std::system(script.c_str());
        EXPECT_EQ(Read("status.txt"), "0\n");
        std::string rec = Read("rec.txt");
        EXPECT_EQ(rec.rfind("# pakuso recording 1\n", 0), 0u) << rec.substr(0, 200);
        EXPECT_NE(rec.find("# frames "), std::string::npos) << rec.substr(rec.size() - 100);
        EXPECT_EQ(rec.find("pakuso:"), std::string::npos) << "a message in the recording";
    }
}

// What a script or recording may ask is bounded, and what cannot be done is said: a recording
// cut in the middle of a line plays to its last whole line; a frame past a day of play, an input
// too large to be one and a screenshot of a frame never reached are refused.
TEST_F(CommandLine, InputsAreBoundedAndToldWhenCut) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    fs::create_directory_symlink(DemoData(), dir / "data");
    Write("cut.txt", "# pakuso recording 1\n# seed 3\n0-9 right\n10-19 z\n20-29 x,lef");
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--data data --input cut.txt --trace t.jsonl"), 0)
        << Read("err.txt");
    EXPECT_NE(Read("err.txt").find("cut.txt ends in the middle of a line"), std::string::npos)
        << Read("err.txt");
    EXPECT_EQ(Lines("t.jsonl").size(), 21u) << "played to its last whole line (to frame 19)";
    Write("plain.txt", "0-9 right\n10-19 z"); // a script's last line need not end its line
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--data data --input plain.txt --trace t.jsonl"), 0);
    EXPECT_EQ(Read("err.txt"), "");
    EXPECT_EQ(Lines("t.jsonl").size(), 21u);
    const struct {
        const char* script;
        const char* told;
    } refused[] = {
        {"0-999999999 right\n", "line 1: expected FIRST[-LAST] KEY[,KEY...] (frames from 0 to "
                                "5184000)"},
        {"# pakuso recording 1\n# frames 1000000000\n", "line 2: a recording holds at most a day"},
    };
    for (const auto& c : refused) {
        Write("bad.txt", c.script);
        EXPECT_EQ(Run(PAKUSO_HEADLESS, "--data data --input bad.txt"), 1) << c.script;
        EXPECT_NE(Read("err.txt").find(c.told), std::string::npos) << Read("err.txt");
    }
    std::ofstream(dir / "huge.txt") << std::string((64 << 20) + 1, '#');
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--data data --input huge.txt"), 1);
    EXPECT_NE(Read("err.txt").find("huge.txt: it is larger than 64 MB"), std::string::npos)
        << Read("err.txt");
    ASSERT_EQ(mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--data data --input pipe.txt"), 1);
    EXPECT_NE(Read("err.txt").find("pipe.txt: it is not a plain file"), std::string::npos)
        << Read("err.txt");
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--data data --frames 5 --shot 9:late.png"), 1);
    EXPECT_NE(Read("err.txt").find("frame 9 was never drawn"), std::string::npos)
        << Read("err.txt");
    EXPECT_FALSE(fs::exists(dir / "late.png"));
}

// The data check sees what the game will: a mod's damaged files are named in the mod, a mod that
// cannot be laid is an error, one that holds none of the game's folders a warning.
TEST_F(CommandLine, TheDataCheckNamesTheModsDamage) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    fs::create_directory_symlink(DemoData(), dir / "data");
    fs::create_directories(dir / "mod" / "img" / "item");
    fs::create_directories(dir / "mod" / "csv");
    fs::create_directories(dir / "empty" / "notes");
    Write("mod/img/item/hp01.png", "hello");
    Write("mod/csv/0_1.csv", "a,0,1,1,0,150,250,1,1,0,2,-40,250,\xff\xfe\x80"
                             "C\r\n");
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--check-data data --mod mod --mod empty --mod gone"), 1);
    std::string out = Read("out.txt");
    for (const char* expected : {"mod/img/item/hp01.png: error: not a whole PNG",
                                 "mod/csv/0_1.csv:1: error: text that is not Shift_JIS",
                                 "empty: warning: the mod folder holds none of the game's folders",
                                 "gone: error: the mod folder cannot be used"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    EXPECT_EQ(out.find("data/img/item/hp01.png"), std::string::npos) << "the data's own is fine";
}

// A mod is a stranger's files: each hostile one is told for what it is, in bounded time, and what
// the game passes over leaves the data's own file in play (not told as the data's fault). A
// folder named with a terminal's escapes is shown with them escaped.
TEST_F(CommandLine, TheDataCheckTellsWhatAHostileModHolds) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    fs::create_directory_symlink(DemoData(), dir / "data");
    const fs::path mod = dir / "mod\x1b]0;owned\x07";
    for (const char* folder : {"img/item", "img/title", "img/enemy", "se", "bgm", "csv"})
        fs::create_directories(mod / folder);
    fs::copy_file(DemoData() + "/img/item/hp01.png", dir / "outside.png");
    fs::create_symlink(dir / "outside.png", mod / "img/item/hp01.png");
    ASSERT_EQ(mkfifo((mod / "se/ch_jump.wav").c_str(), 0600), 0);
    fs::create_symlink(dir / "nowhere.wav", mod / "se/ch_dash.wav");
    fs::create_symlink("ttl_0.ogg", mod / "bgm/ttl_0.ogg"); // a loop of one link
    std::string jpeg = "\xFF\xD8";
    jpeg += std::string("\xFF\xC2\x00\x0B\x08\x00\x10\x00\x10\x01\x01\x11\x00", 13);
    for (int i = 0; i < 2000; i++)
        jpeg += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\x55", 11);
    std::ofstream(mod / "img/title/main.jpg", std::ios::binary) << jpeg + "\xFF\xD9";
    std::ifstream in(DemoData() + "/img/enemy/enemy00.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), {});
    size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    png[idat + 4] ^= 1; // the first byte of its data: its check sum is wrong
    std::ofstream(mod / "img/enemy/enemy00.png", std::ios::binary) << png;
    std::ofstream(mod / "csv/0_0.csv", std::ios::binary) << "";
    fs::resize_file(mod / "csv/0_0.csv", 2ULL << 30); // sparse
    bool root = geteuid() == 0;                       // the superuser reads anything
    if (!root) {
        std::ofstream(mod / "img/item/bom.png", std::ios::binary) << png;
        fs::permissions(mod / "img/item/bom.png", fs::perms::none);
        fs::create_directories(mod / "img/adv");
        fs::permissions(mod / "img/adv", fs::perms::none);
    }
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(PAKUSO_HEADLESS, "--check-data data --mod 'mod\x1b]0;owned\x07'"), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    if (!root) {
        fs::permissions(mod / "img/adv", fs::perms::owner_all);
        fs::permissions(mod / "img/item/bom.png", fs::perms::owner_all);
    }
    std::string out = Read("out.txt");
    const std::string shown = "mod\\x1B]0;owned\\x07";
    std::vector<std::string> expected = {
        shown + "/img/item/hp01.png: error: a link that leads out of its folder",
        shown + "/se/ch_jump.wav: error: a pipe, a device or a socket",
        shown + "/se/ch_dash.wav: error: a link to nothing",
        shown + "/bgm/ttl_0.ogg: error: a link to nothing (or a loop of links)",
        shown + "/img/title/main.jpg: error: a progressive JPEG of more than 100 scans",
        shown + "/img/enemy/enemy00.png: error: a PNG with a damaged chunk of picture data",
        shown + "/csv/0_0.csv: error: larger than 16 MB",
    };
    if (!root) {
        expected.push_back(shown + "/img/item/bom.png: error: it may not be read (permission "
                                   "denied)");
        expected.push_back(shown + "/img/adv: error: a folder whose files may not be listed");
    }
    for (const std::string& e : expected)
        EXPECT_NE(out.find(e), std::string::npos) << e << "\n" << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "no terminal escape reaches the terminal";
    EXPECT_EQ(out.find("data/img/item/hp01.png"), std::string::npos) << "the data's own is drawn";
    EXPECT_EQ(out.find("data/se/ch_jump.wav"), std::string::npos) << out;
}

// A recording made in a translation plays back in it: the story page it showed is the one it
// shows again.
TEST_F(CommandLine, ARecordingInATranslationPlaysBackInIt) {
    if (!DemoDataThere() || !fs::exists(fs::path(DemoData()) / "lang" / "fr"))
        GTEST_SKIP() << "no French in the demo data at " << DemoData();
    Write("keys.txt", "3-4 z\n40-41 z\n");
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--data '" + std::string(DemoData()) +
                                       "' --language fr --frames 181 --input keys.txt --record "
                                       "r.txt --shot 180:made.png"),
              0)
        << Read("err.txt");
    EXPECT_NE(Read("r.txt").find("\n# language fr\n"), std::string::npos) << Read("r.txt");
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--data '" + std::string(DemoData()) +
                                       "' --input r.txt --frames 181 --shot 180:again.png"),
              0)
        << Read("err.txt");
    EXPECT_TRUE(Read("made.png") == Read("again.png"));
}

// A recording names the language and the mods it was made with; played without the mod it says
// so and plays on.
TEST_F(CommandLine, ARecordingNamesItsLanguageAndMods) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data at " << DemoData();
    fs::create_directory_symlink(DemoData(), dir / "data");
    fs::create_directories(dir / "mod" / "csv");
    Write("mod/csv/0_0.csv", "Mod,0,1,1,0,100,200,1,0,0,0,500,200,ABCD"
                             "C\r\n");
    ASSERT_EQ(Run(PAKUSO_HEADLESS,
                  "--data data --mod mod --mod gone --language en --frames 30 --record r.txt"),
              0)
        << Read("err.txt");
    EXPECT_NE(Read("err.txt").find("the mod folder gone cannot be used"), std::string::npos)
        << Read("err.txt");
    std::string header = Read("r.txt");
    EXPECT_NE(header.find("\n# language en\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\n# mods mod\n"), std::string::npos) << header;
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--data data --input r.txt"), 0) << Read("err.txt");
    EXPECT_NE(Read("err.txt").find("r.txt was recorded with other data"), std::string::npos)
        << Read("err.txt");
    ASSERT_EQ(Run(PAKUSO_HEADLESS, "--data data --mod mod --input r.txt"), 0);
    EXPECT_EQ(Read("err.txt").find("other data"), std::string::npos) << Read("err.txt");
}
