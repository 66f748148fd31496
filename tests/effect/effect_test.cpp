/*
 * Drives the effect pool through spawns, updates and draws, then checks the slots and what the
 * fake kit recorded. Each test starts from a cleared pool with the pictures loaded and enemy 3
 * placed for the spawns that take an enemy. Slots are filled by a spawn call or by hand, and a
 * test that fills them by hand also sets EffectScanEnd one past its highest slot, since scans stop
 * there.
 */
#include "effect/effect.h"
#include "game_state/angle.h"

#include "game_state/enemy.h"
#include "numbers/trig.h"
#include "support/game_fixture.h"
#include <cmath>
#include <cstring>

class EffectTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ClearEffects();
        LoadEffectImages();
        EnemyTable[3].x = 500;
        EnemyTable[3].y = 400;
    }
    // Counts over the whole pool, not just up to EffectScanEnd, so a slot left active beyond the
    // scanned part is counted too.
    int Active(int kind) {
        int n = 0;
        for (const EffectSlot& e : EffectPool)
            n += e.active == 1 && e.kind == kind;
        return n;
    }
};

TEST_F(EffectTest, BurstIsFirstSeenAtFrameOneAndFades) {
    SpawnEnemyHitEffect(3, 0);
    UpdateEffects();
    EXPECT_EQ(EffectPool[0].frame, 1);
    EXPECT_NEAR(EffectPool[0].scale, 0.28, 1e-12);
    std::vector<int> alphas;
    // The list starts at frame 2, so index i holds frame i + 2. The fade takes 51 a frame from 255
    // at frame 10: 204 at frame 11, 0 at frame 15.
    for (int f = 2; f <= 16; f++) {
        UpdateEffects();
        alphas.push_back(EffectPool[0].alpha);
    }
    EXPECT_EQ(alphas[8], 255);          // frame 10
    EXPECT_EQ(alphas[9], 204);          // frame 11
    EXPECT_EQ(alphas[13], 0);           // frame 15
    EXPECT_EQ(EffectPool[0].active, 0); // ended after frame 15, slot cleared
}

TEST_F(EffectTest, LifetimesOfTheKinds) {
    struct Case {
        int kind;
        int lastFrame; // drawn up to this frame
    } cases[] = {{EffectDeathSpark, 60}, {EffectDeathRing, 30}, {EffectStarSpark, 200},
                 {EffectPunchSpark, 15}, {EffectBossPulse, 59}, {EffectCutIn, 100}};
    for (const Case& c : cases) {
        ClearEffects();
        EffectPool[0] = {};
        EffectPool[0].active = 1;
        EffectPool[0].kind = c.kind;
        EffectScanEnd = 1; // placed by hand
        int frames = 0;
        // The update that ends the effect is counted too, so a ring drawn up to frame 30 takes 31.
        // The limit of 1000 turns an effect that never ends into a failure instead of a hang.
        while (EffectPool[0].active == 1 && frames < 1000) {
            UpdateEffects();
            frames++;
        }
        EXPECT_EQ(frames, c.lastFrame + 1) << c.kind;
    }
}

TEST_F(EffectTest, StarSparkAlphaRunsAboveTheKitsRange) {
    SpawnStarBurst(100, 100);
    EXPECT_EQ(Active(EffectStarSpark), 12);
    UpdateEffects();
    EXPECT_EQ(EffectPool[0].alpha, 260);
    for (int f = 2; f <= 90; f++)
        UpdateEffects();
    EXPECT_EQ(EffectPool[0].alpha, 127);
    // Spark 3 flies at 3 * 30 = 90 degrees, where the cosine is about 0, so after 90 moves of 5
    // its x is still about 100.
    EXPECT_NEAR(EffectPool[3].x, 100 + 90 * 5 * Cos(3 * Degrees(30)), 1e-3);
}

TEST_F(EffectTest, FullPoolDropsSpawns) {
    for (int i = 0; i < EffectCapacity; i++)
        EffectPool[i].active = 1, EffectPool[i].kind = EffectBombPunch;
    EffectScanEnd = EffectCapacity; // placed by hand
    SpawnEnemyDeathEffect(3);
    EXPECT_EQ(Active(EffectDeathSpark), 0);
    for (int i = 0; i < 5; i++)
        EffectPool[10 + i].active = 0;
    // A death asks for ten sparks and then a ring. With five slots free the first five sparks fit
    // and the rest, the ring last, are dropped.
    SpawnEnemyDeathEffect(3);
    EXPECT_EQ(Active(EffectDeathSpark), 5);
    EXPECT_EQ(Active(EffectDeathRing), 0);
    EXPECT_EQ(FindFreeEffectSlot(), -1);
}

TEST_F(EffectTest, ChargeEffectsVanishWhenTheButtonIsLetGo) {
    HoldKeys({ScanZ});
    SpawnChargeParticle(100, 5, 2.4);
    SpawnChargeGlow();
    EffectPool[0].x = PlayerState.x + 200; // far enough not to reach the character at once
    EffectPool[0].y = PlayerState.y;
    // Half a turn points left, from the particle's place on the character's right back towards it.
    EffectPool[0].angle = (float)GamePi;
    UpdateEffects();
    EXPECT_EQ(Active(EffectChargeParticle) + Active(EffectChargeGlow), 2);
    HoldKeys();
    UpdateEffects();
    EXPECT_EQ(Active(EffectChargeParticle) + Active(EffectChargeGlow), 0);
}

TEST_F(EffectTest, CutInWipesInFromThePicturesHeightThenCentres) {
    SpawnBombCutIn();
    EffectSlot& e = EffectPool[0];
    EXPECT_EQ(e.style, StyleScreenPart);
    EXPECT_EQ(e.height, 32); // the fake kit's pictures are 32 x 32
    UpdateEffects();
    EXPECT_EQ(e.width, 64);
    FakeKit.draws.clear();
    DrawEffects(EffectCutIn);
    ASSERT_EQ(FakeKit.draws.size(), 1u);
    EXPECT_EQ(FakeKit.draws[0].op, "part");
    EXPECT_EQ(FakeKit.draws[0].blend, KitBlendAlpha);
    EXPECT_EQ(FakeKit.blend, KitBlendNone); // reset after the draw
    for (int f = 2; f <= 11; f++)
        UpdateEffects();
    EXPECT_EQ(e.style, StyleScreenCentred);
    FakeKit.draws.clear();
    DrawEffects(EffectCutIn);
    EXPECT_EQ(FakeKit.draws[0].op, "rotated");
    EXPECT_EQ(FakeKit.draws[0].x, 320);
    EXPECT_EQ(FakeKit.draws[0].y, 116);
}

// The pool is only scanned and cleared below the highest slot used since the last clear: a slot
// freed below it is taken first, and a clear still leaves every slot as new.
TEST_F(EffectTest, FreedSlotsAreTakenLowestFirstAndAClearLeavesNothing) {
    SpawnStarBurst(100, 100);
    SpawnStarBurst(200, 100); // slots 0 to 23
    EffectPool[5] = {};
    EffectPool[9] = {};
    EXPECT_EQ(FindFreeEffectSlot(), 5);
    SpawnEnemyDeathEffect(3); // ten sparks into 5, 9 and 24 to 31, the ring into 32
    EXPECT_EQ(Active(EffectDeathSpark), 10);
    EXPECT_EQ(EffectPool[5].kind, EffectDeathSpark);
    EXPECT_EQ(EffectPool[9].kind, EffectDeathSpark);
    EXPECT_EQ(EffectPool[31].kind, EffectDeathSpark);
    EXPECT_EQ(EffectPool[32].kind, EffectDeathRing);
    // Thirty updates change the slots but end none: the ring, the shortest lived here, is still
    // drawn at frame 30. The clear then has 33 used slots to wipe.
    for (int f = 0; f < 30; f++)
        UpdateEffects();
    ClearEffects();
    static const EffectSlot none[EffectCapacity] = {};
    EXPECT_EQ(memcmp(EffectPool, none, sizeof none), 0);
    EXPECT_EQ(FindFreeEffectSlot(), 0);
}

TEST_F(EffectTest, UnknownKindIsReportedEveryUpdateAndNeverDrawn) {
    EffectPool[7].active = 1;
    EffectPool[7].kind = 12;
    EffectScanEnd = 8; // placed by hand
    UpdateEffects();
    // Reporting does not free the slot, so the second update finds it again and adds a second
    // message.
    UpdateEffects();
    ASSERT_EQ(FakeKit.debug.size(), 2u);
    EXPECT_EQ(FakeKit.debug[0], "effect error");
    for (int k = 0; k < EffectKindCount; k++)
        DrawEffects(k);
    EXPECT_TRUE(FakeKit.draws.empty());
}
