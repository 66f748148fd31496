// Every demo stage can be walked from its start to the boss arena by a simple player, with the
// game's own movement and terrain code on the generated stage files; and played through, enemies
// and all, by the same player swinging its blade now and then.
#include "bots/bot.h"
#include "kit/kit_data_path.h"
#include "stage/terrain.h"
#include "support/game_fixture.h"

#include <filesystem>

class TraversalTest : public GameTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!std::filesystem::exists(std::string(PAKUSO_DATA_DIR) + "/mapdat"))
            GTEST_SKIP() << "no demo data";
        KitSetDataFolder(PAKUSO_DATA_DIR);
    }
    void TearDown() override {
        KitSetDataFolder(nullptr);
        GameTest::TearDown();
    }
};

TEST_P(TraversalTest, StageCanBeWalkedToTheArena) {
    int stage = GetParam();
    StageIndex = stage;
    StageResets[stage]();
    ASSERT_GT(TerrainCount, 0);
    PlayerState.sinceRightPress = 100;
    JumpBot bot;
    int frame = 0;
    const int limit = 60 * 60 * 3;
    while (PlayerState.x < 19880 && frame < limit && PlayerState.state != PlayerDead) {
        bool jump = bot.Jump();
        if (jump)
            HoldKeys({ScanRight, ScanX});
        else
            HoldKeys({ScanRight});
        StepPlayer();
        frame++;
    }
    EXPECT_GE(PlayerState.x, 19880) << "stuck at x " << PlayerState.x << ", y " << PlayerState.y
                                    << " after " << frame << " frames";
    EXPECT_NE(PlayerState.state, PlayerDead);
}

INSTANTIATE_TEST_SUITE_P(Stages, TraversalTest, ::testing::Values(0, 1, 2, 3));

class PlaythroughTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlaythroughTest, StageCanBeFoughtThroughToTheBoss) {
    if (!std::filesystem::exists(std::string(PAKUSO_DATA_DIR) + "/mapdat"))
        GTEST_SKIP() << "no demo data";
    KitSetDataFolder(PAKUSO_DATA_DIR);
    ASSERT_EQ(GameStartUp(ScreenModeAsk), 0);
    RunFrame(); // the start-up load (SceneLoad) loads everything
    int stage = GetParam();
    for (int s = 0; s <= stage; s++) {
        StageIndex = s;
        StageResourceLoaders[s]();
    }
    StageIndex = stage;
    GameScene = SceneStageRestart;
    JumpBot bot;
    int frames = 0;
    while (frames < 60 * 60 * 4 && GameScene != SceneBossScroll && GameScene != SceneGameOver) {
        memset(FakeKit.keys, 0, sizeof FakeKit.keys);
        FakeKit.keys[ScanRight] = 1;
        FakeKit.keys[ScanX] = bot.Jump() ? 1 : 0;
        FakeKit.keys[ScanZ] = frames % 60 == 0;
        RunFrame();
        frames++;
    }
    EXPECT_EQ(GameScene, SceneBossScroll)
        << "stage " << stage + 1 << ": x " << PlayerState.x << " after " << frames << " frames";
    EXPECT_GE(PlayerState.lives, 3) << "the stage cost a life";
    KitSetDataFolder(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stages, PlaythroughTest, ::testing::Values(0, 1, 2, 3));
