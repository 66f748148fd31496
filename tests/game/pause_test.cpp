#include "game/pause.h"
#include "game_state/boss.h"
#include "game_state/texts.h"
#include "support/game_fixture.h"

class PauseTest : public GameTest {
  protected:
    void Press(std::initializer_list<int> keys) {
        HoldKeys(keys);
        HandlePause();
    }
    void Release() {
        Press({});
    }
};

TEST_F(PauseTest, PauseKeyFreezesPlayIntroAndBossButNotTheFinalFight) {
    struct Case {
        int scene, paused;
    } cases[] = {{ScenePlay, ScenePausePlay},
                 {SceneStageIntro, ScenePauseIntro},
                 {SceneBossFight, ScenePauseBoss},
                 {SceneFinalBossFight, SceneFinalBossFight},
                 {SceneTitle, SceneTitle}};
    for (const Case& c : cases) {
        // The previous pass ended with Esc still down; without this reset the next press would
        // look like a held key and pause nothing.
        ResetInputState();
        GameScene = c.scene;
        Press({ScanEsc});
        EXPECT_EQ(GameScene, c.paused) << c.scene;
        Press({ScanEsc}); // held: the same press does not resume
        EXPECT_EQ(GameScene, c.paused) << c.scene;
    }
}

// The window losing the focus pauses where the pause key would; in a pause menu, on the title
// and in the final fight it changes nothing.
TEST_F(PauseTest, LosingTheFocusPausesWhereThePauseKeyWould) {
    struct Case {
        int scene, after;
    } cases[] = {{ScenePlay, ScenePausePlay},      {SceneStageIntro, ScenePauseIntro},
                 {SceneBossFight, ScenePauseBoss}, {SceneFinalBossFight, SceneFinalBossFight},
                 {SceneTitle, SceneTitle},         {ScenePausePlay, ScenePausePlay},
                 {ScenePauseBoss, ScenePauseBoss}, {ScenePauseIntro, ScenePauseIntro},
                 {SceneBossIntro, SceneBossIntro}};
    for (const Case& c : cases) {
        ResetInputState();
        GameScene = c.scene;
        Press({ScanFocusLost});
        EXPECT_EQ(GameScene, c.after) << c.scene;
        // A call with no key held: the focus signal going away must neither resume the game nor
        // open another menu.
        Release();
        EXPECT_EQ(GameScene, c.after) << c.scene;
    }
}

TEST_F(PauseTest, MenuCursorWrapsAndEntriesDoTheirWork) {
    GameScene = ScenePausePlay;
    PlayPauseCursor = 0;
    // Up from entry 0 wraps to the last of three entries, and Down from 2 wraps back to 0.
    Press({ScanUp});
    EXPECT_EQ(PlayPauseCursor, 2);
    Release();
    Press({ScanDown});
    EXPECT_EQ(PlayPauseCursor, 0);
    Release();
    Press({ScanDown});
    Release();
    // Set to non-zero so that the check below proves the title entry clears the pool.
    BossBulletPool.active = 1;
    Music.state = MusicBossLoad;
    Press({ScanZ}); // the title
    EXPECT_EQ(GameScene, SceneReset);
    EXPECT_EQ(Music.cue, MusicTitleLoad);
    EXPECT_EQ(BossBulletPool.active, 0);
    EXPECT_EQ(PlayPauseCursor, 0);
    Release();
    GameScene = ScenePauseBoss;
    Press({ScanEnter}); // back to the fight: Enter confirms as Z does
    EXPECT_EQ(GameScene, SceneBossFight);
    Release();
    GameScene = ScenePauseIntro;
    IntroPauseCursor = 1;
    // A leftover value, to show that quitting starts its scene with the timer at 0.
    SceneTimer = 9;
    Press({ScanSpace}); // quit
    EXPECT_EQ(GameScene, SceneQuit);
    EXPECT_EQ(SceneTimer, 0);
}

TEST_F(PauseTest, ConfirmAndPauseTogetherResume) {
    GameScene = ScenePausePlay;
    PlayPauseCursor = 1;
    Music.state = MusicBossLoad;
    // Entry 1 alone would lead to SceneReset, but the resume decides the scene when both keys
    // arrive in one call.
    Press({ScanZ, ScanEsc});
    EXPECT_EQ(GameScene, ScenePlay);
    EXPECT_EQ(Music.cue, MusicTitleLoad); // the title entry's other effect stays
}

TEST_F(PauseTest, UnknownEntryIsLoggedAndTheCursorReset) {
    GameScene = ScenePauseIntro;
    IntroPauseCursor = 7;
    Press({ScanZ});
    EXPECT_EQ(GameScene, ScenePauseIntro);
    ASSERT_EQ(FakeKit.debug.size(), 1u);
    EXPECT_EQ(FakeKit.debug[0], "不明なメニューが選択されました\n");
    EXPECT_EQ(IntroPauseCursor, 0);
}

TEST_F(PauseTest, MenuDrawsOverlayHeadingBarAndEntries) {
    const char* entries[2] = {"AB", "CDEF"};
    int cursor = 1;
    FakeKit.draws.clear();
    RunMenu(entries, 2, &cursor);
    ASSERT_EQ(FakeKit.draws.size(), 5u);
    EXPECT_EQ(FakeKit.draws[0].op, "box");
    EXPECT_EQ(FakeKit.draws[0].blendParam, 80);
    EXPECT_EQ(FakeKit.draws[1].text, "一時停止");
    EXPECT_EQ(FakeKit.draws[2].op, "box");
    // The bar starts 10 pixels left of the widest entry, which is centred on 320: 320 - 32 / 2 -
    // 10 = 294.
    EXPECT_EQ(FakeKit.draws[2].x, 320 - 16 - 10); // widest entry 32 pixels in the fake
    // The same y as draws[4], the second entry, because the cursor is 1.
    EXPECT_EQ(FakeKit.draws[2].y, 210);
    EXPECT_EQ(FakeKit.draws[4].x, 320 - 16);
    EXPECT_EQ(FakeKit.draws[4].y, 210);
}

// The menus in each language the game speaks: the heading and entries are that language's, drawn
// and centred by the same rules (Japanese, the game's own, unless another was chosen).
TEST_F(PauseTest, TheMenusSpeakTheLanguageInForce) {
    const struct {
        GameLanguage language;
        const char *heading, *resume, *title, *quit;
    } cases[] = {
        {LanguageJapanese, "一時停止", "ゲームに戻る", "タイトルへ戻る", "終了する"},
        {LanguageEnglish, "Paused", "Back to the game", "Back to the title", "Quit"},
    };
    for (const auto& c : cases) {
        LanguageInForce = c.language;
        for (int scene : {ScenePausePlay, ScenePauseIntro}) {
            GameScene = scene;
            FakeKit.draws.clear();
            Release();
            std::vector<std::string> texts;
            for (const FakeDraw& d : FakeKit.draws)
                if (d.op == "text")
                    texts.push_back(d.text);
            std::vector<std::string> expected = {c.heading, c.resume, c.title, c.quit};
            if (scene == ScenePauseIntro) // no way back into a story scene
                expected.erase(expected.begin() + 1);
            EXPECT_EQ(texts, expected) << LanguageCode(c.language);
        }
    }
    LanguageInForce = LanguageJapanese;
}
