#include "boss/boss.h"
#include "effect/effect.h"
#include "game_state/angle.h"
#include "numbers/trig.h"
#include "stage/terrain.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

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
        EXPECT_EQ(BossState.state, BossFighting);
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
    EXPECT_EQ(BossState.state, BossHurt);
    EXPECT_EQ(BossState.hurtTimer, 1);
    // The bomb's strike spares a hurt boss; a standing one loses 20.
    BombState = {1, 150};
    DamageBoss();
    EXPECT_EQ(BossState.life, 236);
    BossState.state = BossFighting;
    DamageBoss();
    EXPECT_EQ(BossState.life, 216);
    BombState = {};
}

TEST_F(BossTest, HurtBlinkLasts61FramesAndLifeZeroFightsOn) {
    BossState.state = BossHurt; // hit in this frame
    BossState.hurtTimer = 0;
    DamageBoss();
    int after = 0;
    while (BossState.state == BossHurt && after < 100) {
        DamageBoss();
        after++;
    }
    EXPECT_EQ(after, 61); // back to normal in the 61st frame after the hit
    BossState.life = 0;
    UpdateBoss();
    EXPECT_EQ(BossState.state, BossFighting);
}

TEST_F(BossTest, DefeatEndsInSceneThirteenAfter301Frames) {
    BossState.life = -1;
    GameScene = SceneBossFight;
    UpdateBoss();
    EXPECT_EQ(BossState.state, BossDefeated);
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
        EXPECT_EQ(BossState.action, PoseMelee);
    }
    EXPECT_EQ(BossMelee.frontBox.left, 20050);
    UpdateBossMelee();
    EXPECT_EQ(BossMelee.active, 0);
    EXPECT_EQ(BossState.action, PoseStand);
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
    EXPECT_EQ(BossState.action, PoseWarpOut);
    EXPECT_EQ(WarpAnimFrame, 1);
    for (int i = 0; i < 50; i++)
        MoveBoss();
    EXPECT_EQ(WarpAnimActive, 0);
    EXPECT_EQ(WarpAnimFrame, 44);
}

// The pool is only scanned and cleared below the highest bullet taken since the last clear: a
// new pattern still starts from a pool as new, and a bullet freed below is taken first.
TEST_F(BossTest, ANewPatternStartsFromAnEmptyPool) {
    StartBossPattern(5); // the fireball bloom: a bullet every 6 frames and two blades
    for (int f = 0; f < 200; f++)
        UpdateBossBullets();
    ASSERT_GT(CountBossBullets(), 10);
    BossBulletPool.bullets[3].alive = 0;
    EXPECT_EQ(FindFreeBossBullet(), 3);
    BossBulletPool.active = 0;
    StartBossPattern(12);
    static const BossBullet none[BossBulletCapacity] = {};
    EXPECT_EQ(memcmp(BossBulletPool.bullets, none, sizeof none), 0);
    EXPECT_EQ(FindFreeBossBullet(), 0);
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
        BossBulletPool.scanEnd = std::max(BossBulletPool.scanEnd, i + 1);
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

// The geometry of each pattern's spawns: how many bullets a spawn frame fires, the angle of its
// first bullet, the step to the next one and to the last one, how the first angle turns from one
// spawn to the next, the speed, where the first bullet starts beside the boss, the frames between
// spawns and how many spawns the pattern makes. The boss stands at (20300, 1235) and the player
// up and to its left, so that aimed patterns have an angle of their own.
namespace {
constexpr double Deg30 = Degrees(30), Deg60 = Degrees(60);
const double Aim = Atan2(1100.0 - 1235.0, 19900.0 - 20300.0);
const double Unchecked = NAN; // random by the pattern's rule
double Face(int facing) {
    return facing ? 0.0 : GamePi;
}
double Side(int facing, double d) {
    return facing ? d : -d;
}
} // namespace

struct PatternCase {
    int pattern, facing;
    double radius; // only the bullets of this radius are looked at
    int perSpawn;
    double first, step, last, turn; // step: the first to the second; last: the last's angle
    double speed;
    double dx, dy, dyStep; // the first bullet's offset from the boss; the y step between bullets
    int interval, spawns;
    double BossBullet::*angle = &BossBullet::direction;
};

class PatternTest : public BossTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTest, SpawnsWhereAndWhenItsRulesSay) {
    const PatternCase& c = GetParam();
    StageIndex = 4;
    BossState.x = 20300;
    BossState.y = 1235;
    BossState.facing = (unsigned char)c.facing;
    PlayerState.x = 19900;
    PlayerState.y = 1100;
    StartBossPattern(c.pattern);
    std::vector<int> spawnFrames;
    bool alive[BossBulletCapacity] = {};
    for (int f = 0; f < 700 && BossBulletPool.active; f++) {
        UpdateBossBullets();
        std::vector<const BossBullet*> spawned;
        for (int i = 0; i < BossBulletCapacity; i++) {
            const BossBullet& b = BossBulletPool.bullets[i];
            if (b.alive && !alive[i] && b.radius == c.radius)
                spawned.push_back(&b);
            alive[i] = b.alive;
        }
        if (spawned.empty())
            continue;
        int v = (int)spawnFrames.size();
        spawnFrames.push_back(f);
        std::string at = "pattern " + std::to_string(c.pattern) + " facing " +
                         std::to_string(c.facing) + " f " + std::to_string(f);
        ASSERT_EQ((int)spawned.size(), c.perSpawn) << at;
        EXPECT_EQ(spawned[0]->speed, c.speed) << at;
        if (v < 2 && !std::isnan(c.first)) {
            EXPECT_NEAR(spawned[0]->*c.angle, c.first + v * c.turn, 1e-9) << at;
            if (c.perSpawn > 1) {
                EXPECT_NEAR(spawned[1]->*c.angle - spawned[0]->*c.angle, c.step, 1e-9) << at;
                EXPECT_NEAR(spawned.back()->*c.angle, c.last + v * c.turn, 1e-9) << at;
            }
        }
        if (v == 0 && !std::isnan(c.dx)) {
            // Moved once already: the offset is where it started.
            const BossBullet& b = *spawned[0];
            double startX = b.x - Cos(b.direction) * b.speed - b.vx;
            double startY = b.y - Sin(b.direction) * b.speed - b.vy;
            EXPECT_NEAR(startX - 20300, c.dx, 1e-6) << at;
            EXPECT_NEAR(startY - 1235, c.dy, 1e-6) << at;
            if (c.perSpawn > 1 && !std::isnan(c.dyStep)) {
                const BossBullet& second = *spawned[1];
                double secondY = second.y - Sin(second.direction) * second.speed - second.vy;
                EXPECT_NEAR(secondY - startY, c.dyStep, 1e-6) << at;
            }
        }
    }
    ASSERT_EQ((int)spawnFrames.size(), c.spawns) << "pattern " << c.pattern;
    for (size_t v = 0; v < spawnFrames.size(); v++)
        EXPECT_EQ(spawnFrames[v], (int)v * c.interval) << "pattern " << c.pattern << " spawn " << v;
}

static std::vector<PatternCase> PatternCases() {
    std::vector<PatternCase> cases;
    for (int facing : {0, 1}) {
        double face = Face(facing);
        double ring15 = Degrees(120), step15 = Degrees(300.0 / 19);
        std::vector<PatternCase> these = {
            {0, facing, 25, 3, face - Deg30, Deg30, face + Deg30, Degrees(9), 5, 0, 0, 0, 15, 2},
            {1, facing, 30, 1, face, 0, face, 0, 15, 0, 0, 0, 0, 1},
            {2, facing, 12, 1, Aim, 0, Aim, Degrees(24), 4, 0, 0, 0, 2, 30},
            {3, facing, 128, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
            {4, facing, 12, 1, Unchecked, 0, 0, 0, 0.5, NAN, 0, 0, 10, 9},
            // Pattern 5's blades stand on the player's side of the boss, whatever its facing.
            {5, facing, 30, 1, GamePi, 0, GamePi, 0, 0, -64, 0, 0, 150, 2},
            {6, facing, 30, 1, GamePi, 0, GamePi, 0, 0, Side(facing, 64), 0, 0, 0, 1},
            {7, facing, 12, 3, face, 0, face, 0, 5, Side(facing, 32), -40, 40, 1, 20},
            {8, facing, 12, 3, face - Deg30, Deg30, face + Deg30, 0, 5, Side(facing, 64),
             -Side(facing, 40), Side(facing, 40), 1, 20},
            {9, facing, 12, 3, face - Deg30, Deg30, face + Deg30, 0, 0, Side(facing, 64),
             -Side(facing, 40), Side(facing, 40), 30, 2,
             &BossBullet::drawAngle}, // the direction homes from the first frame
            {10, facing, 30, 1, face, 0, face, 0, 15, Side(facing, 64), 0, 0, 0, 1},
            {11, facing, 25, 20, face - Deg60, Degrees(10.0 / 3),
             face - Deg60 + Degrees(90) + 9 * Degrees(10.0 / 3), 0, 2, 0, 0, 0, 10, 50},
            {13, facing, 8, 6, Aim, Deg60, Aim + 5 * Deg60, 0, 10, 0, 0, 0, 60, 6},
            {14, facing, 8, 1, Aim, 0, Aim, 0, 9, 0, 0, 0, 30, 5},
            {15, facing, 16, 19, ring15, step15, ring15 + 18 * step15, Sin(Degrees(12)) * Deg30, 5,
             64 * Cos(ring15), 64 * Sin(ring15), NAN, 4, 150},
        };
        cases.insert(cases.end(), these.begin(), these.end());
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Patterns, PatternTest, ::testing::ValuesIn(PatternCases()),
                         [](const ::testing::TestParamInfo<PatternCase>& info) {
                             return "Pattern" + std::to_string(info.param.pattern) +
                                    (info.param.facing ? "FacingRight" : "FacingLeft");
                         });
