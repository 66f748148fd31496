// Every demo stage can be walked from its start to the boss arena: a simple player holds right,
// jumps when a wall or a pit comes up and jumps again near the top of the jump, with the game's
// own movement and terrain code on the generated stage files.
#include "stage/terrain.h"
#include "support/game_fixture.h"

#include <filesystem>

namespace {

bool FloorBelow(double x, double fromY, double depth) {
    TerrainSegment* floor = nullptr;
    TerrainSegment* wall = nullptr;
    for (double y = fromY; y < fromY + depth; y += 40)
        if (QueryTerrain(x, y, 56, &floor, &wall, nullptr) && floor)
            return true;
    return false;
}

bool WallAhead(double x, double y, double distance) {
    for (int i = 0; i < TerrainCount; i++) {
        const TerrainSegment& s = TerrainTable[i];
        if (s.x1 != s.x2 || s.x1 <= x || s.x1 > x + distance)
            continue;
        double top = std::min(s.y1, s.y2), bottom = std::max(s.y1, s.y2);
        if (top < y + 40 && bottom > y - 40)
            return true;
    }
    return false;
}

} // namespace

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
    enum { Walking, Rising, Apex, Rising2, Falling } phase = Walking;
    int frame = 0;
    const int limit = 60 * 60 * 3;
    while (PlayerState.x < 19880 && frame < limit && PlayerState.state != PlayerDead) {
        bool standing = PlayerState.jumps == 0 && PlayerState.vy == 0;
        bool jump = false;
        if (standing)
            phase = Walking;
        switch (phase) {
        case Walking:
            if (standing && (!FloorBelow(PlayerState.x + 110, PlayerState.y, 400) ||
                             WallAhead(PlayerState.x, PlayerState.y, 90))) {
                jump = true;
                phase = Rising;
            }
            break;
        case Rising: // hold for the full first jump, let go at its top
            jump = PlayerState.vy < -0.5;
            if (!jump)
                phase = Apex;
            break;
        case Apex: // the second jump
            jump = true;
            phase = Rising2;
            break;
        case Rising2:
            jump = PlayerState.vy < 0;
            if (!jump)
                phase = Falling;
            break;
        case Falling:
            break;
        }
        memset(FakeKit.keys, 0, sizeof FakeKit.keys);
        FakeKit.keys[ScanRight] = 1;
        FakeKit.keys[ScanX] = jump ? 1 : 0;
        UpdateKeyState();
        UpdatePadState();
        UpdatePlayer();
        frame++;
    }
    EXPECT_GE(PlayerState.x, 19880) << "stuck at x " << PlayerState.x << ", y " << PlayerState.y
                                    << " after " << frame << " frames";
    EXPECT_NE(PlayerState.state, PlayerDead);
}

INSTANTIATE_TEST_SUITE_P(Stages, TraversalTest, ::testing::Values(0, 1, 2, 3));
