// The player's settings file as the game meets it: written with the defaults on the first run,
// shown with --settings, bad lines told by line, --reset-settings, the screen setting, and keys
// chosen there carried by a recording into a headless replay.
#include "support/program_test.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

class SettingsRun : public ProgramTest {
  protected:
    std::string SettingsFile() {
        return (dir / "config" / "pakuso" / "settings.ini").string();
    }
};

TEST_F(SettingsRun, TheFileIsWrittenOnceShownAndReset) {
    ASSERT_EQ(RunProgram(PAKUSO_GAME, "--settings"), 0) << Read("err.txt");
    std::vector<std::string> out = Lines("out.txt");
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], SettingsFile());
    EXPECT_NE(Read("out.txt").find("\njump = x\n"), std::string::npos) << Read("out.txt");
    ASSERT_TRUE(fs::exists(SettingsFile())) << "the first run writes the defaults";
    std::string defaults = Read("config/pakuso/settings.ini");

    Write("config/pakuso/settings.ini", "jump = c\nmusic = 300\nscreen = window\npad.bomb = lb\n");
    ASSERT_EQ(RunProgram(PAKUSO_GAME, "--settings"), 0);
    EXPECT_EQ(Read("err.txt"), "pakuso: " + SettingsFile() +
                                   ":2: music is a whole number from 0 to 100, not \"300\"\n");
    std::string shown = Read("out.txt");
    for (const char* line : {"\njump = c\n", "\nmusic = 100\n", "\nscreen = window\n",
                             "\npad.bomb = lb\n", "\nattack = z\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << " in " << shown;
    EXPECT_EQ(Read("config/pakuso/settings.ini").substr(0, 9), "jump = c\n") << "left alone";

    ASSERT_EQ(RunProgram(PAKUSO_GAME, "--reset-settings"), 0);
    EXPECT_EQ(Read("config/pakuso/settings.ini"), defaults);
}

// A file of thousands of bad lines (a file that is no settings file) tells its first twenty and
// how many more, each with what it quotes escaped.
TEST_F(SettingsRun, ManyBadLinesAreToldInBrief) {
    std::string text;
    for (int i = 0; i < 5000; i++)
        text += "\x1b[2Jline" + std::to_string(i) + " = ?\n";
    fs::create_directories(dir / "config" / "pakuso");
    Write("config/pakuso/settings.ini", text);
    ASSERT_EQ(RunProgram(PAKUSO_GAME, "--settings"), 0);
    std::vector<std::string> err = Lines("err.txt");
    ASSERT_EQ(err.size(), 21u);
    EXPECT_EQ(err[0], "pakuso: " + SettingsFile() + ":1: unknown setting \"\\x1B[2jline0\"");
    EXPECT_EQ(err[20], "pakuso: " + SettingsFile() + ": and 4980 more lines it cannot take");
    EXPECT_EQ(Read("err.txt").find('\x1b'), std::string::npos);
}

// "screen = window" skips the question (which, with no message box here, says on standard
// error that it could not be shown); "ask" asks; --fullscreen goes before the file.
TEST_F(SettingsRun, TheScreenSettingSkipsTheQuestion) {
    fs::create_directories(dir / "data" / "img");
    Write("quit.txt", "5 z\n15-20 down\n40 enter\n"); // the title's quit entry
    const struct {
        const char* file;
        const char* args;
        bool asked;
    } cases[] = {
        {"screen = window\n", "", false},
        {"screen = ask\n", "", true},
        {"", "", true},
        {"screen = ask\n", "--window ", false},
    };
    for (const auto& c : cases) {
        fs::create_directories(dir / "config" / "pakuso");
        Write("config/pakuso/settings.ini", c.file);
        ASSERT_EQ(RunProgram(PAKUSO_GAME, std::string(c.args) + "--data data --replay quit.txt"), 0)
            << c.file << Read("err.txt");
        bool asked =
            Read("err.txt").find("フルスクリーンモードで起動しますか") != std::string::npos;
        EXPECT_EQ(asked, c.asked) << c.file << c.args << "\n" << Read("err.txt");
    }
}

// Keys chosen in the settings play in the game, go into its recording's header, and the
// recording replays the same in the headless driver, whose own keys are the defaults.
TEST_F(SettingsRun, ARecordingCarriesTheKeysItWasMadeWith) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data";
    fs::create_directories(dir / "config" / "pakuso");
    Write("config/pakuso/settings.ini", "jump = c\nleft = a\nright = d, right\n");
    // Walk and jump, then quit from the pause menu.
    Write("walk.txt", "0-89 d\n30-40 c\n100 esc\n110 down\n120 down\n130 space\n");
    const std::string data = "--data '" + DemoData() + "' ";
    ASSERT_EQ(RunProgram(PAKUSO_GAME,
                         "--window --start 0 " + data + "--replay walk.txt --record rec.txt"),
              0)
        << Read("err.txt");
    std::string recording = Read("rec.txt");
    EXPECT_NE(recording.find("\n# map left=a up=up right=d,right down=down jump=c attack=z "),
              std::string::npos)
        << recording;
    EXPECT_NE(recording.find(" d,c\n"), std::string::npos) << recording;

    // Over the frames of play: how high the character got (the smallest y) and how far it went.
    auto played = [this, &data](const std::string& input) {
        EXPECT_EQ(RunProgram(PAKUSO_HEADLESS, data + "--input " + input + " --trace t.jsonl"), 0)
            << Read("err.txt");
        double top = 1e9, firstX = -1, farthest = 0;
        for (const std::string& line : Lines("t.jsonl")) {
            nlohmann::json frame = nlohmann::json::parse(line);
            if (frame["scene"] != 6) // play
                continue;
            double x = frame["PlayerState"]["x"].get<double>();
            top = std::min(top, frame["PlayerState"]["y"].get<double>());
            firstX = firstX < 0 ? x : firstX;
            farthest = std::max(farthest, x - firstX);
        }
        return std::make_pair(top, farthest);
    };
    auto [withMap, walkedWithMap] = played("rec.txt");
    std::string stripped;
    for (const std::string& line : Lines("rec.txt"))
        if (line.rfind("# map ", 0) != 0)
            stripped += line + "\n";
    Write("plain.txt", stripped);
    auto [withoutMap, walkedWithout] = played("plain.txt");
    EXPECT_GT(walkedWithMap, 100) << "d walks right with the recording's keys";
    EXPECT_LT(withMap, withoutMap - 20) << "c jumps with the recording's keys";
    EXPECT_EQ(walkedWithout, 0) << "with the default keys d and c do nothing";
}

// The screen-mode question speaks the system's language where the data has a layer for it
// (Japanese where the system's is Japanese, otherwise English), else the data's own, Japanese;
// the settings' language, and --language, go first.
TEST_F(SettingsRun, TheQuestionSpeaksTheChosenLanguage) {
    fs::create_directories(dir / "data" / "img");
    Write("quit.txt", "5 z\n15-20 down\n40 enter\n"); // the title's quit entry
    const struct {
        const char* locale;
        const char* file;
        const char* args;
        bool englishLayer; // the data has lang/en
        const char* question;
    } cases[] = {
        {"ja_JP.UTF-8", "", "", true, "スクリーン設定: フルスクリーンモードで起動しますか?"},
        {"en_US.UTF-8", "", "", true, "Screen mode: Start the game in full screen?"},
        {"C", "", "", true, "Screen mode: Start the game in full screen?"},
        {"en_US.UTF-8", "", "", false, "スクリーン設定: フルスクリーンモードで起動しますか?"},
        {"en_US.UTF-8", "language = ja\n", "", true, "スクリーン設定"},
        {"ja_JP.UTF-8", "language = en\n", "", false, "Screen mode"},
        {"ja_JP.UTF-8", "language = ja\n", "--language en ", false, "Screen mode"},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir / "data" / "lang");
        if (c.englishLayer)
            fs::create_directories(dir / "data" / "lang" / "en");
        fs::create_directories(dir / "config" / "pakuso");
        Write("config/pakuso/settings.ini", std::string("screen = ask\n") + c.file);
        ASSERT_EQ(RunProgram(PAKUSO_GAME, std::string(c.args) + "--data data --replay quit.txt",
                             c.locale),
                  0)
            << Read("err.txt");
        EXPECT_NE(Read("err.txt").find(c.question), std::string::npos)
            << c.locale << " " << c.file << c.args << "\n"
            << Read("err.txt");
    }
}

// The settings' mods are laid like --mod ones, below them: each one that cannot be used is told,
// and the game plays on.
TEST_F(SettingsRun, TheSettingsModsAreLaidBelowTheCommandLines) {
    fs::create_directories(dir / "data" / "img");
    Write("quit.txt", "5 z\n15-20 down\n40 enter\n");
    fs::create_directories(dir / "config" / "pakuso");
    Write("config/pakuso/settings.ini", "screen = window\nmods = " + (dir / "gone").string() +
                                            ", " + (dir / "also").string() + "\n");
    ASSERT_EQ(RunProgram(PAKUSO_GAME, "--mod first --data data --replay quit.txt"), 0)
        << Read("err.txt");
    std::string err = Read("err.txt");
    size_t first = err.find("the mod folder first cannot be used");
    size_t gone = err.find("the mod folder " + (dir / "gone").string() + " cannot be used");
    size_t also = err.find("the mod folder " + (dir / "also").string() + " cannot be used");
    ASSERT_NE(first, std::string::npos) << err;
    ASSERT_NE(gone, std::string::npos) << err;
    ASSERT_NE(also, std::string::npos) << err;
    EXPECT_LT(first, gone);
    EXPECT_LT(gone, also);
}

// The game's data check sees the data as the game will: with the settings' mods laid over it.
TEST_F(SettingsRun, TheDataCheckLaysTheSettingsMods) {
    if (!DemoDataThere())
        GTEST_SKIP() << "no demo data";
    fs::create_directories(dir / "mod" / "img" / "item");
    Write("mod/img/item/hp01.png", "hello");
    fs::create_directories(dir / "config" / "pakuso");
    Write("config/pakuso/settings.ini", "mods = " + (dir / "mod").string() + "\n");
    EXPECT_EQ(RunProgram(PAKUSO_GAME, "--check-data '" + DemoData() + "'"), 1) << Read("err.txt");
    EXPECT_NE(Read("out.txt").find("mod/img/item/hp01.png: error: not a whole PNG"),
              std::string::npos)
        << Read("out.txt");
    Write("config/pakuso/settings.ini", "");
    EXPECT_EQ(RunProgram(PAKUSO_GAME, "--check-data '" + DemoData() + "'"), 0) << Read("out.txt");
}
