#include "game/pacing.h"
#include "game/settings_rows.h"
#include "game/settings_screen.h"
#include "input/bindings.h"
#include "support/game_fixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The settings screen through the real input path: each frame's keys and pad buttons go through
// the fake kit into the hold counters, and the whole frame runs (the scene, the screen, the
// sounds, the pause menu).
class SettingsScreenTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UsePrivateData({"img/title"}); // without the title's settings item
        SetButtonMap();
        LoadTitleImages();
        GameScene = SceneTitle;
    }

    // Whether pressing the key (or the pad's button) makes the character jump in play.
    bool Jumps(int key, int padBit = -1) {
        LayFlatFloor(1000, 20000);
        WorldView = {20480, 1440, 0, 0, 320, 240};
        PlayerState.x = 1000;
        PlayerState.y = 1000 - 56;
        PlayerState.jumps = 0;
        PlayerState.vy = 0;
        for (int frame = 0; frame < 3; frame++) { // land, stand, then press
            memset(FakeKit.keys, 0, sizeof FakeKit.keys);
            FakeKit.padBits = 0;
            if (frame == 2 && key > 0)
                FakeKit.keys[key] = 1;
            if (frame == 2 && padBit >= 0)
                FakeKit.padBits = 1 << padBit;
            UpdateKeyState();
            UpdatePadState();
            UpdatePlayer();
            MovePlayer();
        }
        return PlayerState.jumps == 1;
    }
};

TEST_F(SettingsScreenTest, KeysAndButtonsAreChangedByPressingThem) {
    struct Case {
        const char* name;
        const char* presses;
        const char* bindings; // the set in force afterwards, over the defaults
        const char* jumpKey;  // a key that jumps afterwards (null: none tried)
        const char* padJump;  // a pad button that jumps afterwards (null: none tried)
    } cases[] = {
        {"a key", "f1 down down down down z c esc", "jump=c", "c", "x"},
        {"a second key", "f1 down down down down right z v esc", "jump=x,v", "v", nullptr},
        {"a second key cleared", "f1 down down down down right z v delete esc", "jump=x", "x",
         nullptr},
        {"another role's key is swapped", "f1 down down down down z z esc", "jump=z attack=x", "z",
         nullptr},
        {"a wait cancelled", "f1 down down down down z esc esc", "", "x", nullptr},
        {"a pad button", "f1 down down down down right right z pad:lb esc", "pad.jump=lb", "x",
         "lb"},
        // Fourteen rows up from the first, round the bottom, is jump's.
        {"the arrows go round the rows", "f1 up up up up up up up up up up up up up up z c esc",
         "jump=c", "c", nullptr},
        {"the defaults restored", "f1 down down down down z c up up up up up up z z esc", "", "x",
         "x"},
        {"the defaults asked and refused",
         "f1 down down down down z c up up up up up up z esc "
         "esc",
         "jump=c", "c", nullptr},
    };
    for (const Case& c : cases) {
        SetUp();
        Play(c.presses);
        EXPECT_FALSE(SettingsScreenOpen()) << c.name;
        EXPECT_EQ(GameScene, SceneTitle) << c.name; // Esc leaves the screen, not the title
        Bindings expected;
        std::string error;
        ASSERT_TRUE(ParseBindingsWords(c.bindings, &expected, &error)) << c.name << error;
        EXPECT_EQ(BindingsWords(BindingsInForce), BindingsWords(expected)) << c.name;
        // The new set is the one play reads.
        if (c.jumpKey) {
            EXPECT_TRUE(Jumps(ScanCodeOfName(c.jumpKey))) << c.name;
        }
        if (c.padJump) {
            EXPECT_TRUE(Jumps(0, PadButtonOfName(c.padJump))) << c.name;
        }
        bool xJumps = expected.keys[BtnJump][0] == ScanX || expected.keys[BtnJump][1] == ScanX;
        if (!xJumps) {
            EXPECT_FALSE(Jumps(ScanX)) << c.name << ": the old key still jumps";
        }
    }
}

// A pad alone reaches the screen through the title's settings item and changes a button.
TEST_F(SettingsScreenTest, APadAloneFindsItsWayThroughTheTitlesThirdItem) {
    std::ofstream(dat / "img/title/config.png") << "a picture";
    LoadTitleImages();
    ASSERT_EQ(TitleItemCount, 3);
    Play("pad:down pad:a");
    ASSERT_TRUE(SettingsScreenOpen());
    Play("pad:down pad:down pad:down pad:down pad:right pad:right pad:a pad:rb pad:start");
    EXPECT_FALSE(SettingsScreenOpen());
    EXPECT_EQ(PadButtonName(BindingsInForce.padButton[BtnJump]), std::string("rb"));
    EXPECT_TRUE(Jumps(0, PadButtonOfName("rb")));
    // Down from the settings goes to quit, and quit is the last item.
    Play("pad:down pad:a");
    EXPECT_EQ(GameScene, SceneQuit);
}

TEST_F(SettingsScreenTest, TheTitleWithoutTheSettingsPictureKeepsItsTwoItems) {
    ASSERT_EQ(TitleItemCount, 2); // the fixture's data has no settings item
    Play("down");
    EXPECT_EQ(TitleCursor, 1);
    Play("down");
    EXPECT_EQ(TitleCursor, 0);
    Play("f1"); // F1 opens the settings all the same
    EXPECT_TRUE(SettingsScreenOpen());
}

// While the screen is open the title waits: its cursor and its confirm are the screen's.
TEST_F(SettingsScreenTest, TheTitleWaitsWhileTheScreenIsOpen) {
    Play("f1 down down z");
    EXPECT_EQ(TitleCursor, 0);
    EXPECT_EQ(GameScene, SceneTitle);
    Play("esc esc");
    EXPECT_FALSE(SettingsScreenOpen());
}

// Opened over a pause menu, the screen leaves to the same menu: the key that leaves it does not
// also resume the game.
TEST_F(SettingsScreenTest, LeavingReturnsToTheSamePauseMenu) {
    for (int pauseScene : {ScenePauseIntro, ScenePausePlay, ScenePauseBoss}) {
        SetUp();
        FrozenFrame = KitMakeImage(640, 480);
        GameScene = pauseScene;
        PlayPauseCursor = IntroPauseCursor = 0;
        Play("down f1");
        ASSERT_TRUE(SettingsScreenOpen()) << pauseScene;
        Play("down z c esc");
        EXPECT_FALSE(SettingsScreenOpen());
        EXPECT_EQ(GameScene, pauseScene);
        int cursor = pauseScene == ScenePauseIntro ? IntroPauseCursor : PlayPauseCursor;
        EXPECT_EQ(cursor, 1) << "the menu's cursor is where it was";
        EXPECT_EQ(BindingsInForce.keys[BtnUp][0], ScanCodeOfName("c"));
        // The frozen frame is all that is drawn under the screen.
        Play("f1");
        FakeKit.draws.clear();
        Step();
        ASSERT_FALSE(FakeKit.draws.empty());
        EXPECT_EQ(FakeKit.draws[0].image, FrozenFrame);
    }
}

// A pad alone reaches the settings from each pause menu with its Back button (Start to the game
// too, which would resume): leaving them, by Back or Start, comes back to the same menu; Start
// alone resumes as before.
TEST_F(SettingsScreenTest, ThePadsBackOpensTheSettingsFromEachPauseMenu) {
    const int back = (1 << 10) | (1 << PadButtonBack), start = 1 << 10;
    const struct {
        int pause, resumed;
    } menus[] = {{ScenePauseIntro, SceneStageIntro},
                 {ScenePausePlay, ScenePlay},
                 {ScenePauseBoss, SceneBossFight}};
    for (const auto& menu : menus)
        for (int leave : {back, start}) {
            SCOPED_TRACE(std::to_string(menu.pause) + (leave == back ? " back" : " start"));
            SetUp();
            FrozenFrame = KitMakeImage(640, 480);
            GameScene = menu.pause;
            PlayPauseCursor = IntroPauseCursor = 0;
            Step({}, back);
            Step();
            ASSERT_TRUE(SettingsScreenOpen());
            EXPECT_EQ(GameScene, menu.pause);
            Step({}, leave);
            Step();
            EXPECT_FALSE(SettingsScreenOpen());
            EXPECT_EQ(GameScene, menu.pause);
            Step({}, start);
            Step();
            EXPECT_FALSE(SettingsScreenOpen());
            EXPECT_EQ(GameScene, menu.resumed);
        }
}

// The help line names the pad's buttons, as the pad in use labels them, once a pad was pressed;
// the keys again after a key.
TEST_F(SettingsScreenTest, TheHelpLineNamesThePadsButtonsWhereAPadIsUsed) {
    auto drawn = [](const std::string& text) {
        for (const FakeDraw& d : FakeKit.draws)
            if (d.op == "text" && d.text == text)
                return true;
        return false;
    };
    FakeKit.padLabels = KitPadLabelsPlayStation;
    Play("f1");
    ASSERT_TRUE(SettingsScreenOpen());
    FakeKit.draws.clear();
    Step();
    EXPECT_TRUE(drawn(GameText(TextSettingsHelp)));
    Play("pad:down");
    FakeKit.draws.clear();
    Step();
    EXPECT_TRUE(drawn("十字キー: 選ぶ・変える　×: 決定　Options: 戻る"));
    Play("up");
    FakeKit.draws.clear();
    Step();
    EXPECT_TRUE(drawn(GameText(TextSettingsHelp)));
    FakeKit.padLabels = KitPadLabelsXbox;
}

TEST_F(SettingsScreenTest, LoudnessChangesReachTheMixerAtOnce) {
    LoadSoundEffects();
    LoadMusic(TrackTitle, 0);
    SoundHandle music = Music.handle;
    Play("f1");
    for (int i = 0; i < 9; i++)
        Play("down"); // the music's row
    FakeKit.sounds.clear();
    Play("left left");
    EXPECT_EQ(MusicVolumePercent(), 80);
    auto volumeOf = [](SoundHandle sound) {
        int last = -1;
        for (const FakeSoundCall& call : FakeKit.sounds)
            if (call.op == "volume" && call.sound == sound)
                last = call.value;
        return last;
    };
    EXPECT_EQ(volumeOf(music), 8); // 80% of the game's 10
    Play("down");                  // the effects' row
    FakeKit.sounds.clear();
    for (int i = 0; i < 10; i++)
        Play("left");
    EXPECT_EQ(EffectsVolumePercent(), 0);
    EXPECT_EQ(volumeOf(SoundHandles[SoundCursor]), 0);
    EXPECT_EQ(volumeOf(SoundHandles[16]), 0); // an effect without a volume of its own too
    Play("right");
    EXPECT_EQ(volumeOf(SoundHandles[SoundCursor]), 3); // 10% of 32, and it is heard
    bool heard = false;
    for (const FakeSoundCall& call : FakeKit.sounds)
        heard |= call.op == "play" && call.sound == SoundHandles[SoundCursor];
    EXPECT_TRUE(heard);
    Play("esc");
    EXPECT_EQ(MusicVolumePercent(), 80);
    EXPECT_EQ(EffectsVolumePercent(), 10);
}

TEST_F(SettingsScreenTest, RefusedKeysSayWhy) {
    struct Case {
        const char* presses;
        TextId notice;
    } cases[] = {
        {"f1 down down down down down down down z enter", TextConfirmCannotPause},
        {"f1 down down down down right z z", TextOnlyKeyOfRole},
    };
    for (const Case& c : cases) {
        SetUp();
        Play(c.presses);
        FakeKit.draws.clear();
        Step();
        bool said = false;
        for (const FakeDraw& d : FakeKit.draws)
            said |= d.op == "text" && d.text == GameText(c.notice);
        EXPECT_TRUE(said) << c.presses;
        Play("esc");
        EXPECT_EQ(BindingsWords(BindingsInForce), BindingsWords(DefaultBindings())) << c.presses;
    }
}

namespace {
int LargestScaleOfScreen = 4; // what the program says the screen holds
void ReadLargestScale(PlayerChoices* c) {
    c->largestScale = LargestScaleOfScreen;
}
int ScaleApplied = -1;
void NoteScale(const PlayerChoices& c) {
    ScaleApplied = c.settings.scale;
}
const SettingsScreenHooks ScreenOfItsSize = {ReadLargestScale, nullptr, NoteScale,
                                             nullptr,          nullptr, true};
} // namespace

// The window's size offers only what the screen holds: auto, then 1 to the largest; where that is
// less than 4, the help line says why the rest is not offered.
TEST_F(SettingsScreenTest, WindowSizesAreOfferedAsFarAsTheScreenHoldsThem) {
    const struct {
        int largest;
        std::vector<int> seen; // the scale after each press of right, from auto
    } cases[] = {
        {4, {1, 2, 3, 4, 0}},
        {2, {1, 2, 0, 1}}, // 1920 x 1080
        {1, {1, 0, 1}},    // 1366 x 768
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        SetUp();
        LargestScaleOfScreen = c.largest;
        UseSettingsScreenHooks(&ScreenOfItsSize);
        Play("f1");
        for (int i = 0; i < SettingsRowOfName("scale"); i++)
            Play("down");
        ASSERT_EQ(SettingsScreen.row, SettingsRowOfName("scale"));
        std::vector<int> seen;
        for (size_t i = 0; i < c.seen.size(); i++) {
            Play("right");
            seen.push_back(ScaleApplied);
        }
        EXPECT_EQ(seen, c.seen);
        FakeKit.draws.clear();
        Play("down up"); // drawn again on the row
        bool told = false;
        for (const FakeDraw& d : FakeKit.draws)
            told |= d.op == "text" && d.text == GameText(TextScaleLimited);
        EXPECT_EQ(told, c.largest < 4);
        Play("esc");
    }
    UseSettingsScreenHooks(nullptr);
}

// The frame counter goes when the player turns it off on the screen, and comes back with the
// defaults.
TEST_F(SettingsScreenTest, TheFrameCounterIsThePlayersChoice) {
    auto counterDrawn = [] {
        for (const FakeDraw& d : FakeKit.draws)
            if (d.op == "text" && d.text.rfind("[", 0) == 0 && d.y == 464)
                return true;
        return false;
    };
    for (int i = 0; i < 62; i++) { // a second measured: the counter shows
        FakeKit.draws.clear();
        RunFrame(2);
    }
    EXPECT_TRUE(counterDrawn());
    Play("f1");
    for (int i = 0; i < SettingsRowOfName("show_fps"); i++)
        Play("down");
    Play("right");
    EXPECT_FALSE(FrameRateShown());
    Play("esc");
    FakeKit.draws.clear();
    RunFrame(2);
    EXPECT_FALSE(counterDrawn());
    Play("f1");
    for (int row = 0; row < SettingsDefaultsRow(); row++)
        if (SettingsRowShown(row)) // (the touch controls' rows are not, without them)
            Play("down");
    Play("z z esc"); // restore the defaults, yes
    EXPECT_TRUE(FrameRateShown());
}
