#include "game_state/boss.h"
#include "game_state/enemy.h"
#include "numbers/trig.h"
#include "stage/terrain.h"
#include "support/game_fixture.h"

#include <cmath>
#include <string>
#include <vector>

// The character on a long flat floor at y = 1000, with scripted keys frame by frame.
class MovementTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        LayFlatFloor(1000, 20000);
        WorldView = {20480, 1440, 0, 0, 320, 240};
        PlayerState.x = 1000;
        PlayerState.y = 1000 - 56;
        memset(EnemyTable, 0, sizeof EnemyTable);
        memset(&BossState, 0, sizeof BossState);
        memset(&BossMelee, 0, sizeof BossMelee);
    }
    // One frame with these keys held.
    void Frame(std::initializer_list<int> keys = {}) {
        HoldKeys(keys);
        memset(SoundRequest, 0, sizeof SoundRequest);
        UpdatePlayer();
        MovePlayer();
    }
    void Frames(int n, std::initializer_list<int> keys = {}) {
        for (int i = 0; i < n; i++)
            Frame(keys);
    }
};

TEST_F(MovementTest, TwoPressesWithin19FramesDashButNot20) {
    for (int gap : {19, 20}) {
        SetUp();
        PlayerState.sinceRightPress = 100;
        Frame({ScanRight}); // first press
        Frames(gap - 1);
        Frame({ScanRight}); // second press, gap frames after the first
        EXPECT_EQ(PlayerState.dashRight, gap == 19 ? 1 : 0) << gap;
        EXPECT_EQ(PlayerState.action, gap == 19 ? ActDash : ActRun) << gap;
        EXPECT_EQ(SoundRequest[2], gap == 19 ? 1 : 0);
    }
}

TEST_F(MovementTest, NoDashInTheAirOrInTheSuperForm) {
    PlayerState.sinceRightPress = 100;
    Frame({ScanRight});
    Frame();
    PlayerState.jumps = 1;
    Frame({ScanRight});
    EXPECT_EQ(PlayerState.dashRight, 0);
    PlayerState.jumps = 0;
    SuperForm.active = 1;
    Frame();
    Frame({ScanRight});
    EXPECT_EQ(PlayerState.dashRight, 0);
    EXPECT_EQ(PlayerState.vx, 6.0); // the super form walks at 6
}

TEST_F(MovementTest, HeldDashLasts41FramesThenSlowsFor18) {
    PlayerState.sinceRightPress = 100;
    Frame({ScanRight});
    Frame();
    std::vector<double> speeds;
    for (int i = 0; i < 70; i++) {
        Frame({ScanRight});
        speeds.push_back(PlayerState.vx);
    }
    int fast = 0;
    while (speeds[fast] == 9.0)
        fast++;
    EXPECT_EQ(fast, 41);
    EXPECT_EQ(speeds[41], 8.5);
    EXPECT_EQ(speeds[41 + 16], 0.5);
    EXPECT_EQ(speeds[41 + 17], 3.0); // the frame the dash ends, walking resumes
    EXPECT_EQ(PlayerState.dashRight, 0);
}

TEST_F(MovementTest, LeftDuringARightDashReversesThenFrictionStopsIt) {
    PlayerState.sinceRightPress = 100;
    Frame({ScanRight});
    Frame();
    Frame({ScanRight});
    ASSERT_EQ(PlayerState.dashRight, 1);
    Frame({ScanLeft}); // -9 with the facing unchanged, then friction of a right-facing body
    EXPECT_EQ(PlayerState.dashLeft, 1);
    EXPECT_EQ(PlayerState.facingRight, 1);
    EXPECT_EQ(PlayerState.vx, 0.0);
}

TEST_F(MovementTest, HeldJumpRises105Pixels) {
    double start = PlayerState.y;
    double top = start;
    Frame({ScanX});
    EXPECT_EQ(PlayerState.jumps, 1);
    EXPECT_EQ(SoundRequest[1], 1);
    for (int i = 0; i < 40; i++) {
        Frame({ScanX});
        top = std::min(top, PlayerState.y);
    }
    EXPECT_DOUBLE_EQ(start - top, 105.0);
}

TEST_F(MovementTest, ReleasingCutsTheJumpAndTheAirJumpNeedsSlowFall) {
    Frame({ScanX});
    Frame({ScanX});
    Frame(); // released while rising
    EXPECT_EQ(PlayerState.vy, 0.0);
    Frame({ScanX}); // |vy| < 8: the second jump
    EXPECT_EQ(PlayerState.jumps, 2);
    EXPECT_EQ(PlayerState.vy, -10.0);
    Frame();
    Frame({ScanX}); // a third press does nothing
    EXPECT_EQ(PlayerState.jumps, 2);
}

TEST_F(MovementTest, LandingResetsJumpsOnlyWhenFalling) {
    PlayerState.jumps = 2;
    PlayerState.vy = 0; // resting on the floor without falling
    Frame();
    EXPECT_EQ(PlayerState.jumps, 2);
    EXPECT_EQ(PlayerState.action, ActAir);
    PlayerState.vy = 1;
    Frame();
    EXPECT_EQ(PlayerState.jumps, 0);
}

TEST_F(MovementTest, WalkingOnASlopeFollowsIt) {
    TerrainTable[0] = MakeSegment(0, 1200, 2000, 200); // rising, about 26.6 degrees
    PlayerState.x = 1000;
    PlayerState.y = 700 - 56;
    PlayerState.sinceRightPress = 100;
    Frame({ScanRight});
    Frame({ScanRight});
    double a = TerrainTable[0].angle;
    EXPECT_NEAR(PlayerState.vx, 3 * Cos(a), 1e-9);
    EXPECT_NEAR(PlayerState.vy, 3 * Sin(a), 1e-9);
}

TEST_F(MovementTest, WallsStopFromTheFreeSideOnly) {
    TerrainTable[1] = MakeSegment(1100, 900, 1100, 1000); // solid on its left, free side right
    TerrainCount = 2;
    PlayerState.x = 1140;
    Frame();
    EXPECT_EQ(PlayerState.x, 1141.0); // pushed one pixel out
    PlayerState.x = 1060;             // its solid side: nothing
    Frame();
    EXPECT_EQ(PlayerState.x, 1060.0);
}

TEST_F(MovementTest, HitsKnockBackAndTieGoesLeft) {
    struct Case {
        double enemyX;
        double knock;
    } cases[] = {{900, 6}, {1100, -6}, {1000, -6}};
    for (const Case& c : cases) {
        SetUp();
        EnemySlot& e = EnemyTable[5];
        e.state = EnemyAlive;
        e.x = c.enemyX;
        e.box = {PlayerState.x - 10, PlayerState.y - 10, PlayerState.x + 10, PlayerState.y + 10};
        Frame();
        EXPECT_EQ(PlayerState.action, ActHurt);
        EXPECT_EQ(PlayerState.state, PlayerInvincible);
        EXPECT_EQ(PlayerState.life, 29);
        EXPECT_EQ(PlayerState.vx, c.knock) << c.enemyX;
        EXPECT_EQ(SoundRequest[3], 1);
    }
}

TEST_F(MovementTest, EnemyAndBulletsInOneFrameAllCount) {
    EnemyTable[0].state = EnemyAlive;
    EnemyTable[0].box = {990, 930, 1010, 950};
    EnemyTable[1] = EnemyTable[0]; // only the first enemy counts
    EnemyBulletGroups[3].state = 1;
    EnemyBulletGroups[3].scanEnd = 10;
    EnemyBullet& b1 = EnemyBulletGroups[3].bullets[7];
    b1 = {1, 0, 300, 3, 1031, 944, 10, 0, 3};
    EnemyBulletGroups[3].bullets[9] = b1;
    EnemyBulletGroups[3].bullets[9].x = 969;
    Frame();
    EXPECT_EQ(PlayerState.life, 30 - 1 - 3 - 3);
    EXPECT_EQ(EnemyBulletGroups[3].bullets[7].active, 0);
    EXPECT_EQ(PlayerState.vx, 6.0); // the last hit counted (the bullet on the left) decides
    memset(EnemyBulletGroups, 0, sizeof EnemyBulletGroups);
}

TEST_F(MovementTest, HurtAndInvincibilityTiming) {
    EnemyTable[0].state = EnemyAlive;
    EnemyTable[0].box = {990, 930, 1010, 950};
    Frame();
    EnemyTable[0].state = EnemyFree;
    Frames(29);
    EXPECT_EQ(PlayerState.action, ActHurt);
    Frame();
    EXPECT_EQ(PlayerState.action, ActStand); // counter 30
    Frames(149);
    EXPECT_EQ(PlayerState.state, PlayerInvincible);
    Frame();
    EXPECT_EQ(PlayerState.state, PlayerNormal); // counter 180
}

TEST_F(MovementTest, ZeroLifeIsAliveAndDeathRestartsOrEnds) {
    PlayerState.life = 0;
    Frame();
    EXPECT_EQ(PlayerState.state, PlayerNormal);
    // The last spare life: the death restarts the stage with none left.
    PlayerState.lives = 1;
    PlayerState.life = -1;
    PlayerState.counter = 0; // as every cause of death leaves it
    ScreenBrightness = 255;
    GameScene = ScenePlay;
    Frame();
    EXPECT_EQ(PlayerState.state, PlayerDead);
    EXPECT_EQ(SoundRequest[5], 1);
    Frames(239); // counter 1 .. 239: the screen darkens from counter 120
    EXPECT_EQ(PlayerState.lives, 1);
    EXPECT_EQ(ScreenBrightness, -70); // -3 a frame down to 0, then -2 (truncated toward zero)
    Frame();                          // counter 240
    EXPECT_EQ(PlayerState.lives, 0);
    EXPECT_EQ(GameScene, ScenePlay);
    Frame(); // counter 241
    EXPECT_EQ(GameScene, SceneStageRestart);
    EXPECT_EQ(Music.cue, MusicStageLoad);
    // With no spare life the count goes to -1, then the game is over.
    PlayerState.state = PlayerNormal;
    PlayerState.life = -1;
    PlayerState.counter = 0;
    GameScene = ScenePlay;
    Frames(241);
    EXPECT_EQ(PlayerState.lives, -1);
    EXPECT_EQ(GameScene, ScenePlay);
    Frame();
    EXPECT_EQ(GameScene, SceneGameOver);
    EXPECT_EQ(Music.cue, MusicTitleLoad);
}

TEST_F(MovementTest, FallingOutOfTheWorldKills) {
    TerrainCount = 0;
    PlayerState.y = 1440 + 201;
    Frame();
    EXPECT_EQ(PlayerState.life, -2);
    EXPECT_EQ(PlayerState.state, PlayerDead);
    EXPECT_EQ(PlayerState.counter, 1);
}

TEST_F(MovementTest, ModeChangeKey) {
    Frame({ScanLeftCtrl});
    EXPECT_EQ(PlayerState.mode, ModeShot);
    EXPECT_EQ(SoundRequest[10], 1);
    Frame({ScanLeftCtrl}); // held: no new press
    EXPECT_EQ(PlayerState.mode, ModeShot);
    Frame();
    Frame({ScanLeftCtrl});
    EXPECT_EQ(PlayerState.mode, ModeBlade);
}

TEST_F(MovementTest, CeilingTurnsTheRiseIntoAFall) {
    // A ceiling (drawn right to left) 64 pixels above the standing character's centre.
    TerrainTable[1] = MakeSegment(2000, 880, 0, 880);
    TerrainCount = 2;
    Frame({ScanX}); // the jump: -10, to y 934
    ASSERT_EQ(PlayerState.y, 934);
    Frame({ScanX}); // within reach of the ceiling: turned back, put under it, then gravity
    EXPECT_EQ(PlayerState.vy, 10 + 0.5);
    EXPECT_NEAR(PlayerState.y, 880 + 56 + 10.5, 1e-9);
    Frame({ScanX}); // down on the floor again
    EXPECT_NEAR(PlayerState.y, 944, 1e-9);
    EXPECT_EQ(PlayerState.vy, 0);
    EXPECT_EQ(PlayerState.jumps, 0);
}
