#include "front/front_end.h"
#include "front/player_settings.h"
#include "game/settings_screen.h"
#include "kit/kit_data_path.h"
#include "support/game_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// The game's settings screen over the player's own settings file (in a config folder of the
// test's own), driven by keys as a player presses them.
class PlayerSettingsTest : public GameTest {
  protected:
    fs::path file;
    std::string savedConfig;
    bool hadConfig = false;
    void SetUp() override {
        GameTest::SetUp();
        ResetPlayerSettings();
        UsePrivateData({"img/title", "lang/en/img/title"});
        if (const char* config = getenv("XDG_CONFIG_HOME")) {
            hadConfig = true;
            savedConfig = config;
        }
        setenv("XDG_CONFIG_HOME", (fs::current_path() / "config").c_str(), 1);
        file = fs::current_path() / "config" / "pakuso" / "settings.ini";
        fs::create_directories(file.parent_path());
    }
    void TearDown() override {
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        UseKeySource(nullptr);
        ResetPlayerSettings(); // the next test's player has the defaults
        GameTest::TearDown();
    }
    // The game's start-up with the settings, then the title.
    void StartGame() {
        GameOptions options;
        ASSERT_EQ(UsePlayerSettings(&options, "pakuso", {FrontTell, KeySourcePlaying}), -1);
        UseSettingsScreen(ProgramGame);
        SetButtonMap();
        LoadTitleImages();
        GameScene = SceneTitle;
    }
    std::string Read() {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PlayerSettingsTest, LeavingTheScreenKeepsTheChoicesInTheFileAroundThePlayersLines) {
    std::ofstream(file) << "# my own notes\njump = x   # as in the old game\nfavourite = blue\n";
    StartGame();
    Play("f1 down down down down z c"); // jump's key
    for (int i = 0; i < 5; i++)
        Play("down"); // from jump to the music's row
    Play("left esc");
    std::string text = Read();
    const std::string kept = "# my own notes\njump = c   # as in the old game\nfavourite = blue\n";
    EXPECT_EQ(text.substr(0, kept.size()), kept) << text;
    EXPECT_NE(text.find("\nmusic = 90\n"), std::string::npos) << text;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) // nothing left beside it
        EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
    // The next start reads them back.
    ResetGame();
    StartGame();
    EXPECT_EQ(BindingsInForce.keys[BtnJump][0], ScanC);
    EXPECT_EQ(MusicVolumePercent(), 90);
    // Leaving without a change writes nothing.
    fs::remove(file);
    Play("f1 esc");
    EXPECT_FALSE(fs::exists(file));
}

// The language changes at once: the screen's own words, and the pictures of the new language's
// folder for the title.
TEST_F(PlayerSettingsTest, TheLanguageChangesAtOnce) {
    std::ofstream(file) << "language = ja\n";
    std::ofstream(dat / "img/title/config.png") << "ja";
    std::ofstream(dat / "lang/en/img/title/config.png") << "en";
    StartGame();
    ASSERT_EQ(TitleItemCount, 3);
    auto loads = [] {
        int n = 0;
        for (const std::string& path : FakeKit.loadedImages)
            n += path == "dat/img/title/config.png";
        return n;
    };
    int before = loads();
    Play("f1");
    for (int i = 0; i < 14; i++)
        Play("down"); // the language's row
    Play("right");    // from ja to en
    EXPECT_EQ(LanguageInForce, LanguageEnglish);
    FakeKit.draws.clear();
    Step();
    bool english = false;
    for (const FakeDraw& d : FakeKit.draws)
        english |= d.text == "Settings";
    EXPECT_TRUE(english);
    // The title's pictures are read again, from the English folder laid over the data.
    EXPECT_EQ(loads(), before + 1);
    char resolved[KitPathBytes];
    ASSERT_EQ(KitResolveDataPath("dat/img/title/config.png", resolved, sizeof resolved), 0);
    EXPECT_NE(std::string(resolved).find("lang/en/img/title/config.png"), std::string::npos)
        << resolved;
    Play("esc");
    EXPECT_NE(Read().find("language = en"), std::string::npos) << Read();
}

// A replay's keys are the recording's: what it does on the screen is not kept as the player's.
TEST_F(PlayerSettingsTest, AReplayChangesNothingOfThePlayers) {
    std::ofstream(file) << "# mine\n";
    StartGame();
    static InputScript script; // a script of no keys, for ever
    BeginPlayback(&script);
    UseKeySource(&PlaybackKeySource);
    OpenSettingsScreen(false);
    Step();
    Play("down down down down z c esc"); // the fake kit's keys: the screen sees them all the same
    EXPECT_EQ(Read(), "# mine\n");
}
