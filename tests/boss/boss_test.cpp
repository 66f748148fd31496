#include "boss/boss.h"
#include "effect/effect.h"
#include "stage/terrain.h"
#include "support/game_fixture.h"

#include <cmath>

// A boss on a flat arena floor at y 1301, the player to its left.
class BossTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        TerrainTable[0] = MakeSegment(19520, 0, 19520, 5760);
        TerrainTable[1] = MakeSegment(0, 1301, 20480, 1301);
        TerrainCount = 2;
        WorldView = {20480, 1440, 19800, 900, 320, 300};
        StageIndex = 1;
        ClearBossState();
        ClearBossBullets();
        BossMelee = {};
        ClearEffects();
        memset(PlayerShots, 0, sizeof PlayerShots);
        BladeAttack = {};
        BossInits[1]();
        PlayerState.x = 19900;
        PlayerState.y = 1245;
    }
};

TEST_F(BossTest, InitPlacesEachBoss) {
    struct Case {
        int stage;
        double y, reach;
    } cases[] = {{0, 915, 60}, {1, 1235, 55}, {2, 1235, 60}, {3, 1235, 60}, {4, 1235, 60}};
    for (const Case& c : cases) {
        StageIndex = c.stage;
        ClearBossState();
        BossInits[c.stage]();
        EXPECT_EQ(BossState.x, 20300);
        EXPECT_EQ(BossState.y, c.y);
        EXPECT_EQ(BossState.reach, c.reach);
        EXPECT_EQ(BossState.life, 240);
        EXPECT_EQ(BossState.script, 1);
        EXPECT_EQ(BossState.state, 1);
        EXPECT_EQ(BossState.boxWidth, 80);
    }
}

TEST_F(BossTest, FirstFrameRunsScriptOneThenTheStagesOwn) {
    UpdateBoss();
    EXPECT_EQ(BossState.facing, 1); // script 1 at frame 0 turns right
    EXPECT_EQ(BossState.vx, 0);
    EXPECT_EQ(BossState.script, 2); // bixo's first phase from now on
    BossState.life = 100;
    UpdateBoss();
    EXPECT_EQ(BossState.script, 3);
}

TEST_F(BossTest, DamageFromBladeShotsAndBomb) {
    BossState.box = {20260, 1185, 20340, 1285};
    UpdateBoss();
    BladeAttack = {1, 3, {0, 0, 0, 0}, {20250, 1200, 20300, 1250}};
    PlayerShots[0] = {1, 1, 1, 1, 0, BossState.x, BossState.y, 20, 15};
    DamageBoss();
    EXPECT_EQ(BossState.life, 240 - 3 - 1);
    EXPECT_EQ(BladeAttack.frontBox.right, 0); // one hit per swing
    EXPECT_EQ(PlayerShots[0].damage, 1 - 237);
    PlayerShots[0].active = 0; // spent: the next shots update removes it
    EXPECT_EQ(BossState.state, 2);
    EXPECT_EQ(BossState.hurtTimer, 1);
    // The bomb's strike spares a hurt boss; a standing one loses 20.
    BombState = {1, 150};
    DamageBoss();
    EXPECT_EQ(BossState.life, 236);
    BossState.state = 1;
    DamageBoss();
    EXPECT_EQ(BossState.life, 216);
    BombState = {};
}

TEST_F(BossTest, HurtBlinkLasts61FramesAndLifeZeroFightsOn) {
    BossState.state = 2; // hit in this frame
    BossState.hurtTimer = 0;
    DamageBoss();
    int after = 0;
    while (BossState.state == 2 && after < 100) {
        DamageBoss();
        after++;
    }
    EXPECT_EQ(after, 61); // back to normal in the 61st frame after the hit
    BossState.life = 0;
    UpdateBoss();
    EXPECT_EQ(BossState.state, 1);
}

TEST_F(BossTest, DefeatEndsInSceneThirteenAfter301Frames) {
    BossState.life = -1;
    GameScene = SceneBossFight;
    UpdateBoss();
    EXPECT_EQ(BossState.state, 3);
    int frames = 1;
    int bursts = 0;
    while (GameScene == SceneBossFight && frames < 400) {
        memset(SoundRequest, 0, sizeof SoundRequest);
        UpdateBoss();
        frames++;
    }
    for (const EffectSlot& e : EffectPool)
        bursts += e.active && e.kind == EffectStarSpark;
    EXPECT_EQ(frames, 302); // the defeat frame and 301 more
    EXPECT_EQ(GameScene, SceneBossOutroLoad);
    EXPECT_EQ(bursts, 6 * 12);
    // The gauge frame still shows, the boss does not.
    FakeKit.draws.clear();
    DrawBoss();
    EXPECT_EQ(FakeKit.draws.size(), 1u);
}

TEST_F(BossTest, MeleeBoxesStayWhereTheAttackBegan) {
    BossState.facing = 1;
    BossState.x = 20000;
    BossState.y = 1240;
    StartBossMelee(0);
    EXPECT_EQ(BossMelee.frontBox.left, 20050);
    EXPECT_EQ(BossMelee.frontBox.bottom, 1280);
    EXPECT_EQ(BossMelee.upperBox.top, 1170);
    BossState.x = 19000;
    for (int f = 0; f < 10; f++) {
        UpdateBossMelee();
        EXPECT_EQ(BossState.action, 8);
    }
    EXPECT_EQ(BossMelee.frontBox.left, 20050);
    UpdateBossMelee();
    EXPECT_EQ(BossMelee.active, 0);
    EXPECT_EQ(BossState.action, 0);
}

// Script rows at key frames: what the boss does at frame t of its script.
struct ScriptCase {
    int script, frame;
    double bossX, playerX;
    int action, facing;
    double vx;
    int pattern; // the pattern running after the frame, -1 none
    bool melee;  // a melee attack running after the frame
};

class ScriptTest : public BossTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptTest, RowsAtTheirFrames) {
    const ScriptCase& c = GetParam();
    BossState.script = c.script;
    BossState.frame = c.frame;
    BossState.x = c.bossX;
    BossState.y = 1240; // standing on the floor
    PlayerState.x = c.playerX;
    MoveBoss();
    EXPECT_EQ(BossState.action, c.action) << "script " << c.script << " t " << c.frame;
    EXPECT_EQ(BossState.facing, c.facing) << "script " << c.script << " t " << c.frame;
    EXPECT_NEAR(BossState.vx, c.vx, 1e-9) << "script " << c.script << " t " << c.frame;
    EXPECT_EQ(BossBulletPool.active ? BossBulletPool.pattern : -1, c.pattern)
        << "script " << c.script << " t " << c.frame;
    EXPECT_EQ(BossMelee.active == 1, c.melee) << "script " << c.script << " t " << c.frame;
}

INSTANTIATE_TEST_SUITE_P(Timetables, ScriptTest,
                         ::testing::Values(ScriptCase{0, 10, 20300, 19900, 0, 0, 0, -1, false},
                                           ScriptCase{0, 30, 20300, 19900, 0, 0, 0, 0, true},
                                           ScriptCase{0, 100, 20300, 19900, 2, 0, -10, -1, false},
                                           ScriptCase{0, 120, 20300, 19900, 3, 0, 0, -1, false},
                                           ScriptCase{1, 0, 20241, 19900, 2, 1, 1, -1, false},
                                           ScriptCase{1, 120, 20300, 19900, 0, 0, 0, 1, false},
                                           ScriptCase{1, 300, 20310, 19900, 2, 0, -10, -1, false},
                                           ScriptCase{2, 30, 20300, 19900, 2, 0, -10, -1, false},
                                           ScriptCase{2, 180, 20300, 19900, 9, 0, 0, 2, false},
                                           ScriptCase{3, 210, 20300, 19900, 9, 0, 0, -1, false},
                                           ScriptCase{3, 275, 20300, 19900, 0, 0, 0, 3, false},
                                           ScriptCase{4, 60, 20300, 19900, 7, 0, 0, 4, false},
                                           ScriptCase{4, 480, 20300, 19900, 1, 0, -5, -1, false},
                                           ScriptCase{5, 480, 20300, 19900, 2, 0, 0, 5, false},
                                           ScriptCase{6, 1, 20300, 19900, 1, 0, -3, -1, false},
                                           ScriptCase{6, 150, 20300, 19900, 5, 0, 0, -1, false},
                                           ScriptCase{6, 340, 20300, 19900, 7, 0, 0, 7, false},
                                           ScriptCase{7, 90, 20300, 19900, 7, 0, 0, 10, false},
                                           ScriptCase{7, 450, 20300, 19900, 7, 0, 0, 11, false},
                                           ScriptCase{8, 300, 20300, 19900, 0, 0, 0, 14, false},
                                           ScriptCase{9, 120, 20119, 19900, 0, 0, -1, -1, false},
                                           ScriptCase{9, 420, 20300, 19900, 7, 0, 0, 15, false}));

TEST_F(BossTest, RiftTeleportPutsTheBossBehindThePlayer) {
    BossState.script = 6;
    BossState.frame = 230;
    PlayerState.x = 20000;
    PlayerState.facingRight = 1;
    MoveBoss();
    EXPECT_EQ(BossState.x, 20000 - 64);
    BossState.frame = 240;
    MoveBoss();
    EXPECT_EQ(BossState.action, 6);
    EXPECT_EQ(WarpAnimFrame, 1);
    for (int i = 0; i < 50; i++)
        MoveBoss();
    EXPECT_EQ(WarpAnimActive, 0);
    EXPECT_EQ(WarpAnimFrame, 44);
}

TEST_F(BossTest, PatternOrdersWhileOneRunsAreDropped) {
    StartBossPattern(14);
    UpdateBossBullets();
    EXPECT_EQ(CountBossBullets(), 1);
    StartBossPattern(13);
    EXPECT_EQ(BossBulletPool.pattern, 14);
    EXPECT_EQ(BossBulletPool.frame, 1);
}

TEST_F(BossTest, BulletsLeaveAtTheMarginsAndAfterTheirLifetime) {
    StartBossPattern(12); // a pattern that spawns nothing: the bullets are placed by hand
    auto place = [](int i, double sx, int age, int lifetime) {
        BossBullet& b = BossBulletPool.bullets[i];
        b = {};
        b.alive = 1;
        b.x = WorldView.CameraX + sx;
        b.y = WorldView.CameraY + 200;
        b.age = age;
        b.lifetime = lifetime;
    };
    place(0, -200, 0, 600);
    place(1, -200.5, 0, 600);
    place(2, 100, 599, 600);
    place(3, 100, 600, 600);
    MoveBossBullets();
    EXPECT_EQ(BossBulletPool.bullets[0].alive, 1);
    EXPECT_EQ(BossBulletPool.bullets[1].alive, 0);
    EXPECT_EQ(BossBulletPool.bullets[2].alive, 1); // age 600: still there
    EXPECT_EQ(BossBulletPool.bullets[3].alive, 0);
}

TEST_F(BossTest, BlastRingIsInvisibleButHurts) {
    BossState.x = PlayerState.x + 100;
    BossState.y = PlayerState.y;
    StartBossPattern(3);
    UpdateBossBullets();
    FakeKit.draws.clear();
    DrawBossBullets();
    EXPECT_TRUE(FakeKit.draws.empty());
    PlayerState.box = {PlayerState.x - 30, PlayerState.y - 40, PlayerState.x + 30,
                       PlayerState.y + 40};
    PlayerTakeHits();
    EXPECT_EQ(PlayerState.life, 20);
}

TEST_F(BossTest, RingStormKeepsHundredsOfBulletsInFlight) {
    StageIndex = 4;
    StartBossPattern(15);
    int most = 0;
    for (int f = 0; f < 600; f++) {
        UpdateBossBullets();
        most = std::max(most, CountBossBullets());
    }
    EXPECT_GT(most, 300);
    EXPECT_LE(most, BossBulletCapacity);
}
