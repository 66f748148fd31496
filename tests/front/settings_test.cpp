#include "front/settings.h"
#include "front/text_file.h"
#include "kit/scan_codes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, so comparisons are exact. A file that cannot be opened
// reads as an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares the raw bytes, so unused key slots and any padding count too: two bindings are the same
// here only if those were filled alike.
bool SameBindings(const Bindings& a, const Bindings& b) {
    return memcmp(&a, &b, sizeof a) == 0;
}

// A folder of the test's own as the XDG config home, put back afterwards.
class SettingsFileTest : public ::testing::Test {
  protected:
    fs::path home;
    std::string savedConfig;
    // Tells a variable that was unset from one that was set but empty, so that TearDown can
    // restore either state.
    bool hadConfig = false;
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        home = fs::path(PAKUSO_TEST_TMP) / (std::string("settings.") + info->name());
        // TearDown leaves the folder on disk, so what an earlier run wrote is cleared here.
        // Otherwise a first-run test would find a settings file already there.
        fs::remove_all(home);
        fs::create_directories(home);
        if (const char* config = getenv("XDG_CONFIG_HOME")) {
            hadConfig = true;
            // Copied, because the pointer from getenv may no longer be good once setenv changes
            // the variable.
            savedConfig = config;
        }
        // The config folder is only named here, not created: a first run has to make it before it
        // can write its file.
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    }
    void TearDown() override {
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
};

} // namespace

TEST_F(SettingsFileTest, TheFirstRunWritesTheDefaultsWhichReadBackTheSame) {
    std::string path = SettingsPath();
    EXPECT_EQ(path, (home / "config" / "pakuso" / "settings.ini").string());
    Settings settings;
    std::vector<SettingsProblem> problems;
    std::string why;
    ASSERT_TRUE(LoadSettings(path, &settings, &problems, &why));
    ASSERT_TRUE(fs::exists(path)) << "the defaults were not written";
    std::string written = ReadAll(path);
    EXPECT_NE(written.find("jump = x\n"), std::string::npos) << written;
    EXPECT_NE(written.find("pad.pause = start\n"), std::string::npos) << written;
    Settings again = ParseSettings(written, &problems);
    EXPECT_TRUE(problems.empty()) << problems[0].line << ": " << problems[0].what;
    EXPECT_TRUE(SameBindings(again.bindings, DefaultBindings()));
    EXPECT_EQ(again.musicVolume, 100);
    EXPECT_EQ(again.effectsVolume, 100);
    EXPECT_EQ(again.screen, ScreenModeAsk);
    EXPECT_EQ(again.scale, 0);
    // The player's file is never written over by the game, only by --reset-settings.
    std::ofstream(path) << "jump = c\nmusic = 40\n";
    ASSERT_TRUE(LoadSettings(path, &settings, &problems, &why));
    EXPECT_EQ(ReadAll(path), "jump = c\nmusic = 40\n");
    EXPECT_EQ(settings.bindings.keys[BtnJump][0], ScanCodeOfName("c"));
    EXPECT_EQ(settings.musicVolume, 40);
    std::string error;
    ASSERT_TRUE(ResetSettingsFile(path, &error)) << error;
    EXPECT_EQ(ReadAll(path), written);
}

TEST_F(SettingsFileTest, WithoutAWritableFolderTheGameGoesOnWithTheDefaults) {
    fs::create_directories(home / "config");
    // A plain file takes the name the settings folder needs, so the folder can neither be made nor
    // used.
    std::ofstream(home / "config" / "pakuso") << "a file where the folder would be";
    std::string noPlace;
    // An empty path means there is no place for the file, and the optional argument receives the
    // reason.
    EXPECT_EQ(SettingsPath(&noPlace), "");
    EXPECT_EQ(noPlace, (home / "config" / "pakuso").string() + " is not a folder");
    setenv("XDG_CONFIG_HOME", "relative/config", 1); // ignored, as the XDG rules say
    const char* realHome = getenv("HOME");
    // Copied before HOME is changed, for the same reason as in SetUp. With the relative XDG path
    // ignored, the lookup falls back to .config under HOME.
    std::string saved = realHome ? realHome : "";
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(SettingsPath(), (home / ".config" / "pakuso" / "settings.ini").string());
    setenv("HOME", saved.c_str(), 1);
    Settings settings;
    std::vector<SettingsProblem> problems;
    std::string why;
    // A folder passed as the file itself: the load fails with the system's reason, yet the
    // settings it leaves behind are the complete defaults.
    EXPECT_FALSE(LoadSettings((home / "config").string(), &settings, &problems, &why));
    EXPECT_EQ(why, "Is a directory");
    EXPECT_TRUE(SameBindings(settings.bindings, DefaultBindings()));
}

// Whatever lies at the settings file's path, the game is told why it cannot read it, and starts
// at once with the defaults: it never waits on a pipe, nor reads a file no settings file is.
TEST_F(SettingsFileTest, WhatLiesAtThePathIsToldAndNeverWaitedOn) {
    fs::path plain = home / "plain.ini";
    std::ofstream(plain) << "jump = c\n";
    const struct {
        const char* what;
        const char* why; // null: read
    } cases[] = {
        {"folder", "Is a directory"},
        {"pipe", "it is not a plain file (a pipe, a device?)"},
        {"huge", "it is larger than 1 MB"},
        {"link", nullptr},
        {"dangling link", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path path = home / "settings.ini";
        // Removes a symbolic link itself and not its target, so plain.ini outlives the loop.
        fs::remove_all(path);
        std::string kind = c.what;
        // Each kind needs its own refusal. Opening a pipe for reading blocks until a writer comes,
        // so the load would hang if it did not look at the file type. The huge file is one byte
        // over the limit and made of # alone, so its size is the one thing wrong with it. The
        // dangling link falls to the last branch and is an error, not a first run that writes
        // defaults.
        if (kind == "folder")
            fs::create_directories(path);
        else if (kind == "pipe")
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else if (kind == "huge")
            std::ofstream(path) << std::string(MaxSettingsBytes + 1, '#');
        else if (kind == "link")
            fs::create_symlink(plain, path);
        else
            fs::create_symlink(home / "nowhere.ini", path);
        Settings settings;
        std::vector<SettingsProblem> problems;
        std::string why;
        // The load must succeed exactly where the table gives no reason.
        EXPECT_EQ(LoadSettings(path.string(), &settings, &problems, &why), c.why == nullptr);
        if (c.why)
            EXPECT_EQ(why, c.why);
        else
            EXPECT_EQ(settings.bindings.keys[BtnJump][0], ScanCodeOfName("c"));
    }
}

// Each bad line is told with its number and leaves that one setting at its default; the good
// lines around it count.
TEST(Settings, BadLinesAreToldByLineAndKeepTheirDefaults) {
    struct Case {
        const char* line;
        const char* told; // a part of what is said
    } cases[] = {
        {"speed = 3", "unknown setting \"speed\""},
        {"jump = hyperspace", "unknown key \"hyperspace\""},
        {"jump = ", "a key name is missing"},
        {"jump = c, v, b", "at most two keys"},
        {"pad.jump = triangle", "unknown pad button \"triangle\""},
        {"pad.left = a", "unknown setting \"pad.left\""},
        {"music = 101", "music is a whole number from 0 to 100"},
        {"effects = -5", "effects is a whole number from 0 to 100"},
        {"music = loud", "music is a whole number"},
        {"screen = huge", "screen is ask, window or fullscreen"},
        {"scale = 5", "scale is auto or a whole number from 1 to 4"},
        {"just words", "expected NAME = VALUE"},
        {"bomb = z", "z is attack's key too: bomb keeps its default (lshift)"},
        {"pad.bomb = a", "a is attack's button too: bomb keeps its default (y)"},
        // The keys that confirm in the menus would choose a pause menu's entry and resume at once.
        {"pause = space", "space confirms in the menus: it cannot be a key for pause"},
        {"pause = enter", "enter confirms in the menus"},
        {"pause = kpenter", "kpenter confirms in the menus"},
        {"pause = p, Space", "space confirms in the menus"},
        {"jump = focuslost", "unknown key \"focuslost\""},
        {"fit = stretch", "fit is auto, whole or fill"},
        {"pause_on_focus_loss = maybe", "pause_on_focus_loss is yes or no"},
        {"show_fps = 1", "show_fps is yes or no"},
        {"vsync = sometimes", "vsync is auto, on or off"},
        {"language = fr!", "language is auto or a language's code (ja or en or the data's own)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<SettingsProblem> problems;
        Settings s = ParseSettings(std::string("# mine\nmusic = 70\n") + c.line + "\nscale = 2\n",
                                   &problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].line, 3);
        EXPECT_NE(problems[0].what.find(c.told), std::string::npos) << problems[0].what;
        EXPECT_TRUE(SameBindings(s.bindings, DefaultBindings()));
        EXPECT_EQ(s.musicVolume, 70);
        EXPECT_EQ(s.effectsVolume, 100);
        EXPECT_EQ(s.screen, ScreenModeAsk);
        EXPECT_EQ(s.scale, 2);
    }
}

TEST(Settings, KeysCanBeSwappedAndDoubledButNotShared) {
    std::vector<SettingsProblem> problems;
    Settings s = ParseSettings("Jump = Z\nattack = x, C\nPAD.JUMP = A\npad.attack = x\n"
                               "screen = Window\nscale = Auto\neffects = 0\n",
                               &problems);
    EXPECT_TRUE(problems.empty()) << problems[0].what;
    EXPECT_EQ(s.bindings.keys[BtnJump][0], ScanZ);
    EXPECT_EQ(s.bindings.keys[BtnAttack][0], ScanX);
    EXPECT_EQ(s.bindings.keys[BtnAttack][1], ScanCodeOfName("c"));
    EXPECT_EQ(s.bindings.padButton[BtnJump], PadButtonOfName("a"));
    EXPECT_EQ(s.bindings.padButton[BtnAttack], PadButtonOfName("x"));
    EXPECT_EQ(s.screen, ScreenModeWindow);
    EXPECT_EQ(s.scale, 0);
    EXPECT_EQ(s.effectsVolume, 0);
    // Taking a key from a role that keeps it: the later line gives way, whole.
    problems.clear();
    s = ParseSettings("mode = q, lctrl\nbomb = q\n", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(s.bindings.keys[BtnModeChange][0], ScanCodeOfName("q"));
    EXPECT_EQ(s.bindings.keys[BtnBomb][0], ScanLeftShift);
    EXPECT_EQ(BindingsProblem(s.bindings), "");
}

// The language and the mods, as the file writes them and back.
TEST(Settings, TheLanguageAndTheModsReadBackAsWritten) {
    std::vector<SettingsProblem> problems;
    Settings s =
        ParseSettings("language = EN\nmods = ~/mods/hd art ,/srv/translation, \n", &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.language, "en");
    EXPECT_EQ(s.mods, (std::vector<std::string>{"~/mods/hd art", "/srv/translation"}));
    Settings again = ParseSettings(SettingsText(s), &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(again.language, "en");
    EXPECT_EQ(again.mods, s.mods);
    EXPECT_EQ(Settings().language, "auto");
    EXPECT_TRUE(ParseSettings("mods =\n", &problems).mods.empty());
}

// What a person means by a file an editor saved with a byte-order mark, or by a comment after a
// value.
TEST(Settings, ByteOrderMarksAndCommentsAfterValuesReadAsMeant) {
    std::vector<SettingsProblem> problems;
    Settings s = ParseSettings("\xEF\xBB\xBFmusic = 50 # quieter\n"
                               "jump = c   ; my key\n"
                               "fit = Whole#no space: not a comment\n"
                               "pause = p\n"
                               "pause_on_focus_loss = No\n"
                               "show_fps = no # the original's counter off\n",
                               &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_EQ(s.musicVolume, 50);
    EXPECT_EQ(s.bindings.keys[BtnJump][0], ScanCodeOfName("c"));
    EXPECT_EQ(s.bindings.keys[BtnPause][0], ScanCodeOfName("p"));
    EXPECT_EQ(s.fit, 0);
    EXPECT_FALSE(s.pauseOnFocusLoss);
    EXPECT_FALSE(s.showFps);
    EXPECT_TRUE(ParseSettings(SettingsText(s), &problems).showFps == false);
    EXPECT_TRUE(Settings().showFps);
    problems.clear();
    s = ParseSettings("fit = fill\n", &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.fit, 2);
    EXPECT_TRUE(s.pauseOnFocusLoss);
    // A recording's keys cannot put a confirm key on pause either.
    Bindings b;
    std::string error;
    EXPECT_FALSE(ParseBindingsWords("pause=space", &b, &error));
    EXPECT_EQ(error, "space confirms in the menus: it cannot be a key");
}

// A line that holds terminal escapes or bytes that are no text is told with them escaped.
TEST(Settings, ProblemsShowWhatTheyQuoteEscaped) {
    std::vector<SettingsProblem> problems;
    // Printed raw, these sequences would act on a terminal: the first sets its title and the
    // second clears its screen. 0xFF cannot occur in UTF-8.
    ParseSettings("\x1b]0;owned\x07\x1b[2J = 1\njump = \x1b[31mred\nmusic = \xff\n", &problems);
    ASSERT_EQ(problems.size(), 3u);
    // The J comes back as j while the escapes keep their capital hex digits, so the name is
    // lowered first and escaped afterwards.
    EXPECT_EQ(problems[0].what, "unknown setting \"\\x1B]0;owned\\x07\\x1B[2j\"");
    EXPECT_NE(problems[1].what.find("unknown key \"\\x1B[31mred\""), std::string::npos)
        << problems[1].what;
    EXPECT_NE(problems[2].what.find("not \"\\xFF\""), std::string::npos) << problems[2].what;
    // The casts matter where char is signed: a byte such as 0xFF would be negative there and count
    // as below 0x20.
    for (const SettingsProblem& p : problems)
        for (char c : p.what)
            EXPECT_FALSE((unsigned char)c < 0x20 || (unsigned char)c == 0x7F) << p.what;
}

// The settings screen keeps a file the player edited: comments, blank lines, lines the game does
// not know and the way a line was written stay; only the values change, and what was missing
// is added.
TEST(Settings, AnUpdatedFileKeepsTheLinesAroundItsValues) {
    const std::string old = "\xEF\xBB\xBF# my keys\r\n"
                            "jump = c   # like the old game\r\n"
                            "  Music=80\r\n"
                            "\r\n"
                            "colour = purple\r\n"
                            "effects = loud\r\n"
                            "attack = z";
    Settings s;
    s.bindings.keys[BtnJump][0] = ScanCodeOfName("v");
    s.musicVolume = 40;
    s.effectsVolume = 70;
    std::string text = UpdatedSettingsText(old, s);
    const std::string kept = "\xEF\xBB\xBF# my keys\r\n"
                             "jump = v   # like the old game\r\n"
                             "  Music=40\r\n"
                             "\r\n"
                             "colour = purple\r\n"
                             "effects = 70\r\n"
                             "attack = z\n";
    EXPECT_EQ(text.substr(0, kept.size()), kept);
    // Every other setting is added, once, after the player's lines.
    std::vector<SettingsProblem> problems;
    Settings read = ParseSettings(text, &problems);
    ASSERT_EQ(problems.size(), 1u); // colour, as before
    EXPECT_EQ(problems[0].line, 5);
    EXPECT_EQ(SettingsValues(read), SettingsValues(s));
    EXPECT_EQ(text.find("music"), std::string::npos); // "Music" was its line
    EXPECT_EQ(text.find("\njump = "), text.rfind("\njump = "));
    EXPECT_NE(text.find("\nbomb = lshift\n"), std::string::npos);
    // Written again with the same settings, the file does not change.
    EXPECT_EQ(UpdatedSettingsText(text, s), text);
}

TEST_F(SettingsFileTest, SavingReplacesTheFileWholeOrNotAtAll) {
    fs::path path = home / "settings.ini";
    { std::ofstream(path) << "# mine\nmusic = 80\n"; }
    chmod(path.c_str(), 0600);
    Settings s;
    s.musicVolume = 30;
    // A crash after the new file is written and before it is renamed leaves the old file as it
    // was; the next save writes a file of its own and leaves what the crash left alone (a save
    // removes no file it did not make).
    std::string written, why;
    ASSERT_TRUE(WriteBesideFile(path.string(), "music = 0\n", &written, &why)) << why;
    EXPECT_EQ(written.rfind(path.string() + ".new-", 0), 0u) << written;
    EXPECT_EQ(ReadAll(path), "# mine\nmusic = 80\n");
    std::vector<SettingsProblem> problems;
    Settings loaded;
    ASSERT_TRUE(LoadSettings(path.string(), &loaded, &problems, &why)) << why;
    EXPECT_EQ(loaded.musicVolume, 80);
    ASSERT_TRUE(SaveSettings(path.string(), s, &why)) << why;
    EXPECT_EQ(ReadAll(path).substr(0, 22), "# mine\nmusic = 30\nleft");
    EXPECT_EQ(ReadAll(written), "music = 0\n");
    fs::remove(written);
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A settings file reached through a link (a folder of dotfiles) is replaced; the link stays.
    fs::path real = home / "dotfiles.ini";
    fs::rename(path, real);
    fs::create_symlink(real, path);
    s.musicVolume = 20;
    ASSERT_TRUE(SaveSettings(path.string(), s, &why)) << why;
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(ReadAll(real).substr(0, 17), "# mine\nmusic = 20");
    // Nothing is written where the old file cannot be read: its lines would be lost.
    fs::remove(path);
    fs::create_directory(path);
    EXPECT_FALSE(SaveSettings(path.string(), s, &why));
    EXPECT_NE(why.find("not kept"), std::string::npos) << why;
    // Where there was no file, it is written whole with its comments.
    fs::path fresh = home / "fresh.ini";
    ASSERT_TRUE(SaveSettings(fresh.string(), s, &why)) << why;
    EXPECT_EQ(ReadAll(fresh), SettingsText(s));
}

// Two saves at once (two games, or a game and --reset-settings) never empty the file or rename
// each other's: afterwards it is whole, one of the two texts, and nothing is left beside it; a
// file of the player's named like the old new file is not touched.
TEST_F(SettingsFileTest, TwoSavesAtOnceLeaveOneOfTheTwoWhole) {
    fs::path path = home / "settings.ini";
    { std::ofstream(path) << "music = 80\n"; }
    { std::ofstream(home / "settings.ini.new") << "the player's own\n"; }
    const std::string texts[2] = {std::string(5000, 'a') + "\n", std::string(7000, 'b') + "\n"};
    for (int round = 0; round < 50; round++) {
        std::string why[2];
        bool saved[2] = {false, false};
        std::thread first([&] { saved[0] = ReplaceFileWhole(path.string(), texts[0], &why[0]); });
        std::thread second([&] { saved[1] = ReplaceFileWhole(path.string(), texts[1], &why[1]); });
        first.join();
        second.join();
        ASSERT_TRUE(saved[0] && saved[1]) << why[0] << why[1];
        std::string now = ReadAll(path);
        ASSERT_TRUE(now == texts[0] || now == texts[1]) << "round " << round << ": " << now.size();
    }
    int beside = 0;
    for (const auto& entry : fs::directory_iterator(home))
        beside += entry.path().filename().string().rfind("settings.ini.new-", 0) == 0;
    EXPECT_EQ(beside, 0);
    EXPECT_EQ(ReadAll(home / "settings.ini.new"), "the player's own\n");
}

// What a save writes reads back as the same settings, and a second save changes nothing: mods
// whose names begin with # (which after a blank would start a comment), a blank value with a
// comment after it.
TEST(Settings, ASaveReadsBackAsTheSameSettings) {
    const struct {
        const char* file;
        std::vector<std::string> mods;
    } cases[] = {
        {"mods = /x,#2 hires\nmusic = 50\n", {"/x", "#2 hires"}},
        {"mods = ,#first,;second\n", {"#first", ";second"}},
        {"mods = # none yet\n", {}},
        {"mods =\t# none yet\nmusic = 50\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<SettingsProblem> problems;
        Settings read = ParseSettings(c.file, &problems);
        EXPECT_EQ(read.mods, c.mods);
        read.musicVolume = 70; // the player changed the music, and nothing else
        std::string saved = UpdatedSettingsText(c.file, read);
        Settings again = ParseSettings(saved, &problems);
        EXPECT_EQ(again.mods, c.mods) << saved;
        EXPECT_EQ(again.musicVolume, 70);
        EXPECT_EQ(UpdatedSettingsText(saved, again), saved);
        EXPECT_TRUE(problems.empty());
    }
}
