/*
 * Calls TimedPicture and TitleMenu directly, without the game loop, and checks the scene they
 * choose, the brightness they set and the draws and sounds they ask for. Each call stands for one
 * frame and sees the keys that Press or Release set before it. FadeTimer and TitleCursor keep
 * their values between calls, so SetUp zeroes them for each test.
 */
#include "game/screens.h"
#include "game/sound.h"
#include "support/game_fixture.h"

#include <vector>

class ScreensTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        FadeTimer = 0;
        TitleCursor = 0;
    }
    // Only sets the keys; nothing reacts until the test calls the screen's function.
    void Press(int scanCode) {
        HoldKeys({scanCode});
    }
    void Release() {
        HoldKeys();
    }
};

TEST_F(ScreensTest, TimedPictureFadesInHoldsFadesOutThenMovesOn) {
    GameScene = SceneSplash;
    // A value to recognise, so that the first point of the curve shows whether the first call
    // writes the multiplier.
    FakeKit.bright[0] = 77;
    // One slot more than the calls, so that the index is the call number; slot 0 stays unused.
    std::vector<int> bright(501, -1);
    for (int call = 1; call <= 500; call++) {
        TimedPicture(SceneTitle);
        bright[call] = FakeKit.bright[0];
        if (call < 500) {
            ASSERT_EQ(GameScene, SceneSplash) << call;
        }
    }
    // From call 2 the brightness is 2 * (call - 2), so call 65 gives 126. It is full from call 129
    // to 278, then falls by 2 per call from 254 to reach 0 at call 406, and stays dark until the
    // scene changes at call 500.
    struct Point {
        int call, bright;
    } curve[] = {{1, 77}, // the first call leaves the multiplier as it is
                 {2, 0},     {3, 2},     {65, 126}, {128, 252}, {129, 255}, {278, 255},
                 {279, 254}, {280, 252}, {406, 0},  {407, 0},   {500, 0}};
    for (const Point& p : curve)
        EXPECT_EQ(bright[p.call], p.bright) << "call " << p.call;
    EXPECT_EQ(GameScene, SceneTitle);
    // The picture ended dark, so full brightness is restored for the next scene.
    EXPECT_EQ(ScreenBrightness, 255);
    EXPECT_EQ(FadeTimer, 0);
}

// Z, Enter (either) and Space confirm alike.
const int ConfirmKeys[] = {ScanZ, ScanEnter, ScanPadEnter, ScanSpace};

TEST_F(ScreensTest, ConfirmEndsTheTimedPictureAtOnce) {
    for (int key : ConfirmKeys) {
        GameScene = SceneGameOver;
        FadeTimer = 0;
        // Nine calls bring the picture into its fade, so the confirm has a running timer and a dim
        // screen to reset.
        for (int call = 1; call <= 9; call++)
            TimedPicture(SceneReset);
        Press(key);
        TimedPicture(SceneReset);
        EXPECT_EQ(GameScene, SceneReset) << key;
        EXPECT_EQ(ScreenBrightness, 255);
        EXPECT_EQ(FadeTimer, 0);
        Release();
    }
}

TEST_F(ScreensTest, TitleRaisesAndBrightensTheSelectedItem) {
    FakeKitSetImageSize("dat/img/title/start.png", 120, 40);
    // An odd width, to pin the whole-number halving: 101 / 2 is 50, so x is 50.
    FakeKitSetImageSize("dat/img/title/end.png", 101, 40);
    LoadTitleImages();
    struct Draw {
        int image, x, y, bright;
    };
    auto draws = [] {
        std::vector<Draw> out;
        for (const FakeDraw& d : FakeKit.draws)
            out.push_back({d.image, (int)d.x, (int)d.y, d.r});
        // Emptied so that the next menu call is counted alone.
        FakeKit.draws.clear();
        return out;
    };
    TitleCursor = 0;
    TitleMenu();
    std::vector<Draw> got = draws();
    // Both items are drawn dim, then the selected one again at full brightness on top.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].image, TitleItems[0]);
    EXPECT_EQ(got[0].x, 40);
    EXPECT_EQ(got[0].y, 278);
    EXPECT_EQ(got[0].bright, 128);
    EXPECT_EQ(got[1].x, 50); // 100 - 101 / 2
    EXPECT_EQ(got[1].y, 350);
    EXPECT_EQ(got[2].image, TitleItems[0]);
    // The first item's bright copy sits 2 above its dim one at 278; the second item's two copies
    // share y 348.
    EXPECT_EQ(got[2].y, 276);
    EXPECT_EQ(got[2].bright, 255);
    TitleCursor = 1;
    TitleMenu();
    got = draws();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].y, 280);
    EXPECT_EQ(got[1].y, 348);
    EXPECT_EQ(got[2].image, TitleItems[1]);
    EXPECT_EQ(got[2].y, 348);
    EXPECT_EQ(FakeKit.bright[0], 255);
}

TEST_F(ScreensTest, TitleCursorWrapsWithACursorSound) {
    struct Case {
        int from, key, to;
    } cases[] = {{0, ScanUp, 1}, {1, ScanUp, 0}, {1, ScanDown, 0}, {0, ScanDown, 1}};
    for (const Case& c : cases) {
        TitleCursor = c.from;
        // Cleared for each case, so that the 1 below comes from this key press.
        SoundRequest[12] = 0;
        Press(c.key);
        TitleMenu();
        EXPECT_EQ(TitleCursor, c.to);
        EXPECT_EQ(SoundRequest[12], 1);
        Release();
    }
}

TEST_F(ScreensTest, ConfirmStartsOrQuits) {
    struct Case {
        int cursor, scene;
    } cases[] = {{0, ScenePrologueLoad}, {1, SceneQuit}};
    for (const Case& c : cases)
        for (int key : ConfirmKeys) {
            GameScene = SceneTitle;
            TitleCursor = c.cursor;
            SoundRequest[11] = 0;
            Press(key);
            TitleMenu();
            EXPECT_EQ(GameScene, c.scene) << key;
            EXPECT_EQ(SoundRequest[11], 1);
            Release();
        }
}

TEST_F(ScreensTest, UnknownTitleEntryIsLoggedAndGoesNowhere) {
    GameScene = SceneTitle;
    // Beyond the two entries, so confirming must leave the scene alone.
    TitleCursor = 5;
    Press(ScanZ);
    TitleMenu();
    EXPECT_EQ(GameScene, SceneTitle);
    ASSERT_EQ(FakeKit.debug.size(), 1u);
    EXPECT_EQ(FakeKit.debug[0], "不明なメニューが選択されました\n");
    EXPECT_EQ(FakeKit.draws.size(), 2u); // no bright redraw
}
