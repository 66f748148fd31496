#include "effect/effect.h"
#include "enemy/enemy.h"
#include "game_state/angle.h"
#include "game_state/item.h"
#include "item/item.h"
#include "numbers/trig.h"
#include "stage/terrain.h"
#include "support/game_fixture.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>

class EnemyTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UsePrivateData({"csv"});
        ClearEnemyTable();
        ClearEnemyBullets();
        ClearEffects();
        ClearItems();
        memset(PlayerShots, 0, sizeof PlayerShots);
        BladeAttack = {};
        LayFlatFloor(1000, 20000);
        WorldView = {20480, 1440, 0, 500, 320, 240};
        PlayerState.x = 100;
        PlayerState.y = 944;
    }
    void Write(const std::string& rel, const std::string& bytes) {
        std::ofstream(dat / rel, std::ios::binary) << bytes;
    }
    EnemySlot& Put(int slot, int behaviour, double x, double y, int life = 10) {
        EnemySlot& e = EnemyTable[slot];
        e = {};
        e.state = EnemyAlive;
        e.behaviour = behaviour;
        e.x = x;
        e.y = y;
        e.reach = 30;
        e.life = life;
        e.boxWidth = 40;
        e.boxHeight = 40;
        UpdateEnemyBoxes();
        return e;
    }
};

TEST_F(EnemyTest, ListReaderKeepsToTheByteRules) {
    Write("csv/stage0.csv", "header one\n"
                            "header two\r\n"
                            "/ a comment line\n"
                            "3,1,1,30,2000.5,1000,20,40,44\r\n"
                            "4,2,2,44,/ the rest of this line is lost\n"
                            "2500,1000,30,64,70\n"
                            "5,5,5,30,3000,1000,40,40,50");
    StageIndex = 0;
    LoadEnemyList();
    EXPECT_EQ(EnemyList[0].slot, 3);
    EXPECT_EQ(EnemyList[0].behaviour, 1);
    EXPECT_EQ(EnemyList[0].x, 2000.5);
    EXPECT_EQ(EnemyList[0].y, 970);
    EXPECT_EQ(EnemyList[0].boxHeight, 40);
    EXPECT_EQ(EnemyList[0].boxWidth, 44); // the CR before the line feed is harmless
    // The comment after the fourth field takes the field to the next line.
    EXPECT_EQ(EnemyList[1].slot, 4);
    EXPECT_EQ(EnemyList[1].reach, 44);
    EXPECT_EQ(EnemyList[1].x, 2500);
    EXPECT_EQ(EnemyList[1].y, 1000 - 44);
    EXPECT_EQ(EnemyList[1].boxWidth, 70);
    // No line feed at the end: the last field is lost (and the rest of the list is empty).
    EXPECT_EQ(EnemyList[2].slot, 5);
    EXPECT_EQ(EnemyList[2].boxHeight, 40);
    EXPECT_EQ(EnemyList[2].boxWidth, 0);
    EXPECT_EQ(EnemyList[3].slot, -1);
    // A missing file keeps the list and says so.
    StageIndex = 2;
    LoadEnemyList();
    EXPECT_EQ(EnemyList[0].slot, 3);
    ASSERT_EQ(FakeKit.debug.size(), 1u);
    EXPECT_EQ(FakeKit.debug[0], "read error\n");
}

TEST_F(EnemyTest, LongFieldsSplitAndTheListHasRoomFor256) {
    std::string text = "h\nh\n" + std::string(70, '7') + ",\n";
    for (int i = 0; i < 300; i++)
        text += std::to_string(i % 256) + ",1,1,30,100,1000,5,40,40\n";
    Write("csv/stage1.csv", text);
    StageIndex = 1;
    LoadEnemyList();
    // Sixty-four sevens do not fit an int: held at its limit, and said.
    EXPECT_EQ(EnemyList[0].slot, INT_MAX);
    EXPECT_EQ(EnemyList[0].behaviour, 777777); // the 65th byte begins the next field
    ASSERT_FALSE(FakeKit.debug.empty());
    EXPECT_EQ(FakeKit.debug[0].rfind((dat / "csv" / "stage1.csv").string() + ":", 0), 0u)
        << FakeKit.debug[0];
    EXPECT_NE(EnemyList[255].slot, -1); // entries fill the whole list, the rest are not stored
}

TEST_F(EnemyTest, ActivationRingIncludesBothEnds) {
    struct Case {
        double dx;
        bool activates;
    } cases[] = {{649.99, false}, {650, true}, {700, true}, {700.001, false}};
    for (const Case& c : cases) {
        ClearEnemyTable();
        memset(EnemyList, 0, sizeof EnemyList);
        for (EnemyListEntry& e : EnemyList)
            e.slot = -1;
        EnemyList[0] = {PlayerState.x + c.dx, PlayerState.y, 30, 1, 9, 1, 10, 40, 40};
        ActivateEnemies();
        EXPECT_EQ(EnemyTable[9].state == EnemyAlive, c.activates) << c.dx;
    }
    // A busy slot does not take the entry; an entry naming a slot outside the table is ignored.
    EnemyTable[9].state = EnemyDead;
    EnemyTable[9].x = 1;
    EnemyList[0].x = PlayerState.x + 680;
    EnemyList[1] = {PlayerState.x + 680, PlayerState.y, 30, 1, 300, 1, 10, 40, 40};
    // A picture set outside the table still gives a living enemy: it is only not drawn.
    EnemyList[2] = {PlayerState.x + 680, PlayerState.y, 30, 15, 10, 1, 10, 40, 40};
    ActivateEnemies();
    EXPECT_EQ(EnemyTable[9].x, 1);
    EXPECT_EQ(EnemyTable[10].state, EnemyAlive);
    EXPECT_EQ(EnemyTable[10].imageSet, 15);
    UpdateEnemies();
    EXPECT_EQ(EnemyTable[10].vx, -3); // it walks towards the player like any behaviour-1 enemy
    int alive = 0;
    for (const EnemySlot& e : EnemyTable)
        alive += e.state == EnemyAlive;
    EXPECT_EQ(alive, 1);
}

TEST_F(EnemyTest, BladeHitsOnlyTheLowerSlotAndNineLifeSurvivesOnce) {
    Put(4, -1, 500, 944, 9);
    Put(2, -1, 505, 944, 9);
    BladeAttack.active = 1;
    BladeAttack.frontBox = {450, 900, 560, 990};
    CheckEnemyHits();
    EXPECT_EQ(EnemyTable[2].life, 0);
    EXPECT_EQ(EnemyTable[2].state, EnemyHurt);
    EXPECT_EQ(EnemyTable[4].life, 9);
    EXPECT_EQ(BladeAttack.frontBox.right, 0);
    EXPECT_EQ(SoundRequest[19], 1);
    CheckEnemyDeaths();
    EXPECT_EQ(EnemyTable[2].state, EnemyHurt); // 0 is alive
    // The punch of the super form keeps its boxes and hits both, every frame.
    SuperForm.active = 1;
    BladeAttack.frontBox = {450, 900, 560, 990};
    CheckEnemyHits();
    CheckEnemyDeaths();
    EXPECT_EQ(EnemyTable[2].state, EnemyDead);
    EXPECT_EQ(EnemyTable[4].state, EnemyDead);
    EXPECT_EQ(EnemyTable[4].life, 9 - 40);
    EXPECT_EQ(SoundRequest[20], 1);
    EXPECT_EQ(SoundRequest[7], 1);
    SuperForm.active = 0;
}

TEST_F(EnemyTest, ShotsPassThroughWhatTheyKill) {
    Put(1, -1, 500, 944, 3);
    Put(2, -1, 520, 944, 15);
    PlayerShots[0] = {1, 1, 3, 5, 0, 510, 944, 20, 15};
    CheckEnemyHits();
    EXPECT_EQ(EnemyTable[1].life, -2);
    EXPECT_EQ(EnemyTable[2].life, 15 - 2);
    EXPECT_EQ(PlayerShots[0].damage, 2 - 15);
    UpdatePlayerShots();
    EXPECT_EQ(PlayerShots[0].active, 0);
}

TEST_F(EnemyTest, BombStrikeSparesTheHurt) {
    Put(3, -1, 500, 944, 50);
    Put(5, -1, 600, 944, 50).state = EnemyHurt;
    Put(7, -1, 700, 944, 50);
    BombState = {1, 150};
    CheckEnemyHits();
    CheckEnemyDeaths();
    EXPECT_EQ(EnemyTable[3].state, EnemyDead);
    EXPECT_EQ(EnemyTable[5].state, EnemyHurt);
    EXPECT_EQ(EnemyTable[5].life, 50);
    EXPECT_EQ(EnemyTable[7].state, EnemyDead);
    BombState = {};
}

TEST_F(EnemyTest, HurtLastsSixtyOneFramesAfterABladeHit) {
    Put(0, -1, 500, 944, 100);
    BladeAttack.active = 1;
    BladeAttack.frontBox = {450, 900, 560, 990};
    CheckEnemyHits();
    BladeAttack.active = 0;
    int hurt = 1;
    while (EnemyTable[0].state == EnemyHurt && hurt < 100) {
        CheckEnemyHits();
        hurt += EnemyTable[0].state == EnemyHurt;
    }
    EXPECT_EQ(hurt, 61);
}

// Each behaviour at its key frames: frame -> velocity, facing and cell.
struct BehaviourCase {
    int behaviour, frame;
    double playerX; // the enemy stands at x 1000
    double vx, vy;
    int facing, cell;
    int group = -1; // the bullet script started in the frame, -1 none
};

class BehaviourTest : public EnemyTest, public ::testing::WithParamInterface<BehaviourCase> {};

TEST_P(BehaviourTest, FollowsItsTimetable) {
    const BehaviourCase& c = GetParam();
    PlayerState.x = c.playerX;
    EnemySlot& e = Put(20, c.behaviour, 1000, 600); // in the air, far above the floor
    e.frame = c.frame;
    e.vy = 0;
    double y0 = e.y;
    UpdateEnemies();
    bool flying = e.flying == 1;
    EXPECT_NEAR(e.vx, c.vx, 1e-6) << "behaviour " << c.behaviour << " frame " << c.frame;
    EXPECT_NEAR(flying ? e.vy : e.vy - 0.5, c.vy, 1e-6) << "behaviour " << c.behaviour;
    EXPECT_EQ(e.facingRight, c.facing) << "behaviour " << c.behaviour;
    EXPECT_EQ(e.cell, c.cell) << "behaviour " << c.behaviour;
    EXPECT_EQ(e.frame, c.frame + 1);
    // Nothing under it: the position moves by the new velocity.
    EXPECT_NEAR(e.x, 1000 + c.vx, 1e-6) << "behaviour " << c.behaviour;
    EXPECT_NEAR(e.y, y0 + (flying ? c.vy : c.vy + 0.5), 1e-6) << "behaviour " << c.behaviour;
    // Behaviours 3 and 7 start their bullet group at their frame; the others never do.
    const EnemyBulletGroup& g = EnemyBulletGroups[20];
    EXPECT_EQ(g.state != 0 ? g.script : -1, c.group) << "behaviour " << c.behaviour;
}

INSTANTIATE_TEST_SUITE_P(
    Timetables, BehaviourTest,
    ::testing::Values(
        BehaviourCase{0, 0, 0, 0, 2, 1, 0}, // bobbing facing right
        BehaviourCase{0, 250, 0, 4, 4 * Cos(10 * Degrees(1.5)), 1, 1},
        BehaviourCase{0, 400, 0, 0, 2 * Cos(40 * Degrees(6)), 0, 0},
        BehaviourCase{0, 650, 0, -4, 4 * Cos(50 * Degrees(1.5)), 0, 1},
        BehaviourCase{1, 0, 2000, 3, 0, 1, 0}, // faces the player once, walks
        BehaviourCase{1, 25, 0, -3, 0, 0, 5},  // left: the sheet backwards
        BehaviourCase{2, 50, 2000, 0, 0, 1, 0}, BehaviourCase{2, 160, 0, 0, 0, 0, 0},
        BehaviourCase{3, 20, 0, 0, 0, 0, 1}, BehaviourCase{3, 100, 0, 0, 0, 0, 0, 0},
        BehaviourCase{3, 110, 0, 0, 0, 0, 0},
        // The turret: its straight shots start at frame 1; it never moves and keeps its cell.
        BehaviourCase{7, 0, 0, 0, 0, 0, 0}, BehaviourCase{7, 1, 0, 0, 0, 0, 0, 1},
        BehaviourCase{7, 301, 5000, 0, 0, 0, 0}, BehaviourCase{4, 0, 2000, 0, 0, 1, 0},
        BehaviourCase{4, 15, 0, -0.5, 5 * Sin(15 * Degrees(6)), 0, 3},
        BehaviourCase{4, 250, 0, -10, 0, 0, 2}, BehaviourCase{5, 1, 0, -1, 0, 0, 0},
        BehaviourCase{6, 45, 0, -3, 0, 0, 0},
        BehaviourCase{8, 30, 5000, 3 * Cos(30 * Degrees(3)), 0, 0, 3},
        BehaviourCase{9, 30, 0, 0, 4 * Sin(30 * Degrees(3)), 0, 3},
        BehaviourCase{10, 60, 0, 2 * Cos(60 * Degrees(3)), 3 * Cos(60 * Degrees(1.5)), 0, 2},
        BehaviourCase{11, 10, 0, -1.5, 0, 0, 2}, BehaviourCase{11, 160, 0, 1.5, 0, 1, 1},
        BehaviourCase{12, 7, 0, -1, 2 * Cos(7 * Degrees(3)), 0, 1},
        BehaviourCase{13, 50, 0, 0, 0, 0, 1}, BehaviourCase{14, 10, 0, -0.5, 0, 0, 1},
        BehaviourCase{14, 200, 0, 3 * Cos(20 * Degrees(3) + GamePi) - 3, 0, 0, 4},
        BehaviourCase{14, 540, 0, 8, 0, 0, 4}, BehaviourCase{14, 650, 0, 0.5, 0, 0, 1}));

TEST_F(EnemyTest, HopperJumpsAt120AndLandsBy160) {
    EnemySlot& e = Put(0, 2, 1000, 1000 - 44, 30);
    e.reach = 44;
    PlayerState.x = 2000;
    for (int f = 0; f < 120; f++)
        UpdateEnemies();
    EXPECT_EQ(e.jumpRequest, 0);
    UpdateEnemies(); // b = 120: the request fires at once, the enemy stands
    EXPECT_EQ(e.vy, -10);
    EXPECT_EQ(e.jumpRequest, 1);
    int flight = 0;
    while (e.jumpRequest == 1 && flight < 100) {
        UpdateEnemies();
        flight++;
    }
    EXPECT_NEAR(flight, 40, 2);
    EXPECT_EQ(e.vy, 0);
}

TEST_F(EnemyTest, EnemiesFreezeDuringABomb) {
    EnemySlot& e = Put(0, 1, 1000, 500);
    BombState = {1, 10};
    UpdateEnemies();
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.x, 1000);
    BombState = {};
}

TEST_F(EnemyTest, AimedScriptFiresOncePerStart) {
    EnemySlot& e = Put(5, -1, 1000, 944);
    PlayerState.x = 1300;
    StartEnemyBulletGroup(5, 0);
    StartEnemyBulletGroup(5, 1); // busy: ignored
    EXPECT_EQ(EnemyBulletGroups[5].script, 0);
    for (int f = 0; f < 10; f++)
        UpdateEnemyBullets();
    EXPECT_EQ(CountEnemyBullets(), 1);
    EXPECT_NEAR(EnemyBulletGroups[5].bullets[0].x, 1000 + 30, 1e-9);
    EXPECT_EQ(SoundRequest[8], 1);
    (void)e;
    // An enemy beyond the 128 groups (slot 200) has no group: starting one changes nothing.
    Put(200, -1, 1000, 944);
    int started = 0;
    for (const EnemyBulletGroup& g : EnemyBulletGroups)
        started += g.state != 0;
    StartEnemyBulletGroup(200, 0);
    int startedAfter = 0;
    for (const EnemyBulletGroup& g : EnemyBulletGroups)
        startedAfter += g.state != 0;
    EXPECT_EQ(startedAfter, started);
    memset(SoundRequest, 0, sizeof SoundRequest);
    UpdateEnemyBullets();
    EXPECT_EQ(CountEnemyBullets(), 1);
    EXPECT_EQ(SoundRequest[8], 0);
}

TEST_F(EnemyTest, StraightScriptFiresEvery180FramesTowardsThePlayer) {
    Put(6, -1, 1000, 944);
    PlayerState.x = 500;
    StartEnemyBulletGroup(6, 1);
    int shots = 0;
    for (int f = 0; f <= 360; f++) {
        memset(SoundRequest, 0, sizeof SoundRequest);
        UpdateEnemyBullets();
        shots += SoundRequest[8];
    }
    EXPECT_EQ(shots, 3); // frames 0, 180, 360
    EXPECT_EQ(EnemyBulletGroups[6].bullets[0].angle, GamePi);
}

TEST_F(EnemyTest, DeadOwnerStopsItsGroup) {
    Put(7, -1, 1000, 944);
    StartEnemyBulletGroup(7, 1);
    UpdateEnemyBullets();
    EnemyTable[7].state = EnemyDead;
    UpdateEnemyBullets();
    EXPECT_EQ(EnemyBulletGroups[7].state, 2);
    memset(SoundRequest, 0, sizeof SoundRequest);
    for (int f = 0; f < 400; f++)
        UpdateEnemyBullets();
    EXPECT_EQ(SoundRequest[8], 0); // a stopped group fires nothing
    // Not drawn, and once the bullets expire and a living enemy holds the slot, free again.
    FakeKit.draws.clear();
    DrawEnemyBullets();
    EXPECT_TRUE(FakeKit.draws.empty());
    EnemyTable[7].state = EnemyAlive;
    UpdateEnemyBullets();
    EXPECT_EQ(EnemyBulletGroups[7].state, 0);
}

// Clearing wipes every bullet that flew, however far into its group, and a group started
// again begins from nothing: its first shot takes bullet 0 and moves from its owner.
TEST_F(EnemyTest, ClearedAndRestartedGroupsHoldNothingOfTheirPast) {
    Put(9, -1, 1000, 944);
    StartEnemyBulletGroup(9, 1);
    for (int f = 0; f <= 900; f++) // a shot every 180 frames; each lives 300 frames or more
        UpdateEnemyBullets();
    ASSERT_GE(EnemyBulletGroups[9].scanEnd, 2);
    static const EnemyBulletGroup empty = {};
    ClearEnemyBullets();
    for (const EnemyBulletGroup& g : EnemyBulletGroups)
        ASSERT_EQ(memcmp(&g, &empty, sizeof g), 0);

    for (int f = 0; f <= 900; f++) {
        if (EnemyBulletGroups[9].state == 0)
            StartEnemyBulletGroup(9, 1);
        UpdateEnemyBullets();
    }
    EnemyTable[9].state = EnemyDead; // stops the group, then frees it once living again
    UpdateEnemyBullets();
    EnemyTable[9].state = EnemyAlive;
    for (int f = 0; f < 2000 && EnemyBulletGroups[9].state != 0; f++)
        UpdateEnemyBullets();
    ASSERT_EQ(EnemyBulletGroups[9].state, 0);
    EnemyTable[9].x = 2000;
    StartEnemyBulletGroup(9, 1);
    EXPECT_EQ(memcmp(&EnemyBulletGroups[9].bullets, &empty.bullets, sizeof empty.bullets), 0);
    UpdateEnemyBullets();
    EXPECT_EQ(EnemyBulletGroups[9].scanEnd, 1);
    EXPECT_EQ(CountEnemyBullets(), 1);
}

TEST_F(EnemyTest, DrawingBlinksTheHurtAndSkipsBadPictures) {
    ForgetPlayerImages();
    LoadEnemyImages();
    Put(0, -1, 500, 600).cell = 1;
    Put(1, -1, 600, 600).state = EnemyHurt; // frame 0: even, hidden
    Put(2, -1, 700, 600).imageSet = 15;
    EnemySlot& wrongCell = Put(3, -1, 800, 600);
    wrongCell.cell = 4; // set 0 has four cells
    Put(4, -1, 900, 600).imageSet = 7;
    EnemyTable[4].cell = 9; // set 7 ignores the cell
    FakeKit.draws.clear();
    DrawEnemies();
    ASSERT_EQ(FakeKit.draws.size(), 2u);
    EXPECT_EQ(FakeKitImagePath(FakeKit.draws[0].image), "dat/img/enemy/enemy00.png#1");
    EXPECT_EQ(FakeKitImagePath(FakeKit.draws[1].image), "dat/img/enemy/enemy07.png");
}

TEST_F(EnemyTest, ItemsClampAndComeBackAfterARestart) {
    Write("csv/item1.csv", "h\nh\n0,100,944,24,0\n1,100,944,24,3\n2,100,944,24,2\n2,900,944,24,4\n"
                           "3,180,944,24,1\n4,181,944,24,1\n");
    StageIndex = 1;
    LoadItemList();
    ActivateItems();
    EXPECT_EQ(ItemTable[2].kind, 2); // the first entry naming a slot wins
    PlayerState.life = 25;
    PlayerState.lives = 10;
    PlayerState.bombs = 6;
    PickUpItems();
    EXPECT_EQ(PlayerState.life, 30);
    EXPECT_EQ(PlayerState.lives, 10);
    EXPECT_EQ(PlayerState.bombs, 6);
    EXPECT_EQ(ItemTable[0].active, 0);
    EXPECT_EQ(ItemTable[3].active, 0); // exactly radius + reach away: collected
    EXPECT_EQ(ItemTable[4].active, 1); // one pixel farther: not
    EXPECT_EQ(SoundRequest[23], 1);
    ClearItems();
    ActivateItems();
    EXPECT_EQ(ItemTable[0].active, 1);
    EXPECT_EQ(ItemTable[3].active, 1);
}
