/*
 * Checks what the player and HUD code asks to have drawn, without comparing pixels. A test sets
 * the shared globals (PlayerState, sometimes WorldView and BladeAttack), calls a draw function,
 * then reads the recorded calls back from FakeKit.draws by kind. That log keeps growing until it
 * is cleared, so a test that draws several times clears it before each new draw.
 */
#include "support/game_fixture.h"

class PlayerDrawTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Images are reloaded before the log is cleared, so nothing recorded during loading can
        // reach a test's counts.
        ForgetPlayerImages();
        LoadPlayerImages();
        FakeKit.draws.clear();
    }
    // Returns copies in the order they were drawn, so an index means draw order and the results
    // outlive a later clear of the log.
    std::vector<FakeDraw> Draws(const std::string& op) {
        std::vector<FakeDraw> out;
        for (const FakeDraw& d : FakeKit.draws)
            if (d.op == op)
                out.push_back(d);
        return out;
    }
};

TEST_F(PlayerDrawTest, LifeGaugeFillsUpwardOneSlicePerPoint) {
    PlayerState.life = 30;
    DrawHud();
    std::vector<FakeDraw> slices = Draws("quad");
    ASSERT_EQ(slices.size(), 30u);
    // Slice i spans y 145 - 4 (i + 1) to 145 - 4 i, x 35 to 55: the corners top-left,
    // top-right, bottom-right, bottom-left.
    for (int i = 0; i < 30; i++) {
        // Full life is 30 here, so a slice is 120 / 30 = 4 pixels high: slice 0 spans 141 to 145
        // and slice 29 spans 25 to 29.
        double top = 145 - 4 * (i + 1), bottom = 145 - 4 * i;
        const double expected[8] = {35, top, 55, top, 55, bottom, 35, bottom};
        for (int k = 0; k < 8; k++)
            EXPECT_EQ(slices[i].corners[k], expected[k]) << "slice " << i << " corner value " << k;
    }
    // Twice the life, half the slice: the gauge keeps its 120 pixels.
    FakeKit.draws.clear();
    PlayerState.maxLife = 60;
    PlayerState.life = 1;
    DrawHud();
    slices = Draws("quad");
    ASSERT_EQ(slices.size(), 1u);
    // Values 1 and 5 are the top-left and bottom-right y: 120 / 60 = 2 pixels, so the single slice
    // spans 143 to 145.
    EXPECT_EQ(slices[0].corners[1], 143);
    EXPECT_EQ(slices[0].corners[5], 145);
    PlayerState.maxLife = 30;
    FakeKit.draws.clear();
    PlayerState.life = 0;
    PlayerState.mode = ModeShot;
    PlayerState.bombs = 0;
    DrawHud();
    // Zero life draws no slice at all, yet the frame, icons and texts below still appear.
    EXPECT_TRUE(Draws("quad").empty());
    auto images = Draws("image");
    ASSERT_EQ(images.size(), 3u); // frame, shot icon, bomb icon
    EXPECT_EQ(FakeKitImagePath(images[1].image), "dat/img/char/job_shot.png");
    EXPECT_EQ(images[1].x, 15);
    EXPECT_EQ(images[1].y, 180);
    auto texts = Draws("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "×0");
    EXPECT_EQ(texts[1].colour, 0x28EBFFu);
}

TEST_F(PlayerDrawTest, InvincibleBlinksAndTheDeadAreNotDrawn) {
    // Counters 181 and 182 straddle one blink step; the normal state at 182 shows that the blink
    // depends on the state, not the counter alone.
    struct Case {
        int state, counter;
        bool drawn;
    } cases[] = {{PlayerInvincible, 181, true},
                 {PlayerInvincible, 182, false},
                 {PlayerNormal, 182, true},
                 {PlayerDead, 5, false}};
    for (const Case& c : cases) {
        FakeKit.draws.clear();
        PlayerState.state = c.state;
        PlayerState.counter = c.counter;
        DrawPlayer();
        EXPECT_EQ(Draws("rotated").size(), c.drawn ? 1u : 0u) << c.state << " " << c.counter;
        EXPECT_EQ(Draws("quad").size(), 30u); // the HUD is drawn in every case
    }
}

TEST_F(PlayerDrawTest, PicturesFollowTheActionAndTheSwingReachesForward) {
    // The camera offset puts the player at screen position 1000 - 900 = 100, 1000 - 800 = 200. A
    // swing moves the picture 32 pixels the way the player faces, to 132 or 68.
    WorldView.CameraX = 900;
    WorldView.CameraY = 800;
    PlayerState.x = 1000;
    PlayerState.y = 1000;
    struct Case {
        // The swing value goes to BladeAttack.counter and picks the swing pictures; the player's
        // own counter picks those for standing, running and dashing. The unlisted action 13 falls
        // back to the first standing picture.
        int action, counter, swing;
        bool right;
        const char* path;
        double x;
    } cases[] = {
        {ActStand, 25, 0, true, "dat/img/char/pakuso_stop.png#1", 100},
        {ActRun, 29, 0, false, "dat/img/char/pakuso_run.png#5", 100},
        {ActDash, 7, 0, true, "dat/img/char/pakuso_dash.png#1", 100},
        {ActSwing, 0, 1, true, "dat/img/char/pakuso_shot2.png#3", 132},
        {ActSwing, 0, 5, false, "dat/img/char/pakuso_shot2.png#1", 68},
        {ActAirSwing, 0, 9, true, "dat/img/char/pakuso_jumpshot2.png#0", 132},
        {ActHurt, 0, 0, true, "dat/img/char/pakuso_damage.png", 100},
        {13, 0, 0, true, "dat/img/char/pakuso_stop.png#0", 100},
    };
    for (const Case& c : cases) {
        FakeKit.draws.clear();
        PlayerState.action = c.action;
        PlayerState.counter = c.counter;
        PlayerState.facingRight = c.right;
        BladeAttack.counter = c.swing;
        DrawPlayer();
        auto drawn = Draws("rotated");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(FakeKitImagePath(drawn[0].image), c.path) << c.action;
        EXPECT_EQ(drawn[0].x, c.x) << c.action;
        EXPECT_EQ(drawn[0].y, 200);
        // Pictures are mirrored for facing right and used unmirrored for facing left.
        EXPECT_EQ(drawn[0].mirror, c.right ? 1 : 0);
    }
}

TEST_F(PlayerDrawTest, BigFormUsesTheBigPictures) {
    PlayerState.state = PlayerBig;
    PlayerState.action = ActSwing;
    PlayerState.facingRight = 0;
    DrawBigPlayer();
    auto drawn = Draws("rotated");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(FakeKitImagePath(drawn[0].image), "dat/img/char/big_pakuso_punch.png");
    FakeKit.draws.clear();
    PlayerState.action = ActDash; // no big picture of its own
    DrawBigPlayer();
    EXPECT_EQ(FakeKitImagePath(Draws("rotated")[0].image), "dat/img/char/pakuso_stop.png#0");
}
