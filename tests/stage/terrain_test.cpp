#include "numbers/trig.h"
#include "stage/terrain.h"
#include "support/game_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

TerrainSegment Seg(double x1, double y1, double x2, double y2) {
    return MakeSegment(x1, y1, x2, y2);
}

void SetTable(std::initializer_list<TerrainSegment> segments) {
    TerrainCount = 0;
    for (const TerrainSegment& s : segments)
        TerrainTable[TerrainCount++] = s;
}

} // namespace

TEST(Terrain, ReachCountsTouchingAndEnds) {
    struct Case {
        TerrainSegment s;
        double px, py, reach;
        int in;
    } cases[] = {
        {Seg(0, 100, 200, 100), 50, 44, 56, 1},     // exactly reach above the middle
        {Seg(0, 100, 200, 100), 50, 43.9, 56, 0},   // just beyond
        {Seg(0, 100, 200, 100), -30, 100, 30, 1},   // past the start: distance to the end point
        {Seg(0, 100, 200, 100), 230.5, 100, 30, 0}, // past the far end
        {Seg(10, 10, 10, 10), 13, 14, 5, 1},        // a zero-length segment is a point
        {Seg(10, 10, 10, 10), 13, 14, 4.9, 0},
        {Seg(0, 0, 300, 300), 150, 150, 0, 1}, // on the line itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentInReach(c.px, c.py, c.reach, c.s), c.in)
            << c.px << "," << c.py << " reach " << c.reach;
}

TEST(Terrain, QueryClassifiesByAngleAndSide) {
    struct Case {
        const char* what;
        TerrainSegment s;
        double x, y;
        bool floor, wall, ceiling;
        int result;
    } cases[] = {
        {"floor from above", Seg(0, 100, 200, 100), 100, 60, true, false, false, 1},
        {"floor from below", Seg(0, 100, 200, 100), 100, 140, false, false, false, 0},
        {"right-to-left is a ceiling", Seg(200, 100, 0, 100), 100, 140, false, false, true, 1},
        {"ceiling from above", Seg(200, 100, 0, 100), 100, 60, false, false, false, 0},
        {"rising slope of 30 degrees", Seg(0, 200, 200, 85), 100, 100, true, false, false, 1},
        {"60 degrees is ignored", Seg(0, 200, 100, 27), 40, 100, false, false, false, 0},
        {"wall, either side", Seg(100, 0, 100, 200), 60, 100, false, true, false, 1},
        {"wall from its solid side", Seg(100, 200, 100, 0), 60, 100, false, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTable({c.s});
        TerrainSegment *floor = nullptr, *wall = nullptr, *ceiling = nullptr;
        EXPECT_EQ(QueryTerrain(c.x, c.y, 56, &floor, &wall, &ceiling), c.result);
        EXPECT_EQ(floor != nullptr, c.floor);
        EXPECT_EQ(wall != nullptr, c.wall);
        EXPECT_EQ(ceiling != nullptr, c.ceiling);
    }
}

TEST(Terrain, FirstRecordInFileOrderWinsEachClass) {
    SetTable({Seg(-500, 0, -400, 0), Seg(0, 100, 100, 80), Seg(100, 80, 200, 100),
              Seg(150, 0, 150, 200), Seg(140, 200, 140, 0), Seg(300, 40, 0, 40)});
    TerrainSegment *floor = nullptr, *wall = nullptr, *ceiling = nullptr;
    ASSERT_EQ(QueryTerrain(110, 70, 56, &floor, &wall, &ceiling), 1);
    EXPECT_EQ(floor, &TerrainTable[1]); // the join of two slopes: the earlier one
    EXPECT_EQ(wall, &TerrainTable[3]);
    EXPECT_EQ(ceiling, &TerrainTable[5]);
    // Without a floor location neither floor nor wall is written; the ceiling still is.
    TerrainSegment* untouched = &TerrainTable[0];
    wall = untouched;
    ceiling = nullptr;
    QueryTerrain(110, 70, 56, nullptr, &wall, &ceiling);
    EXPECT_EQ(wall, untouched);
    EXPECT_EQ(ceiling, &TerrainTable[5]);
}

TEST(Terrain, NormalsLineAndSettling) {
    double nx, ny;
    SegmentNormal(Seg(0, 0, 100, 0), &nx, &ny);
    EXPECT_NEAR(nx, 0, 1e-7);
    EXPECT_NEAR(ny, -1, 1e-7);
    SegmentNormal(Seg(0, 0, 0, 100), &nx, &ny);
    EXPECT_NEAR(nx, 1, 1e-7);
    EXPECT_NEAR(ny, 0, 1e-7);
    TerrainSegment slope = Seg(0, 200, 200, 100); // rising to the right
    EXPECT_NEAR(TerrainLineY(slope, 100), 150, 1e-9);
    double y = 0, vx = 3, vy = 0;
    SettleOnFloor(slope, 100, &y, 56, &vx, &vy);
    EXPECT_NEAR(y, 94, 1e-9);
    EXPECT_NEAR(vx, 3 * Cos(slope.angle), 1e-12);
    EXPECT_NEAR(vy, 3 * Sin(slope.angle), 1e-12);
    EXPECT_LT(vy, 0); // moving up the slope
}

TEST(Terrain, CircleTouchesBoxOutlineOnly) {
    HitBox box = {0, 0, 100, 50};
    struct Case {
        double cx, cy, r;
        int touches;
    } cases[] = {
        {-3, -4, 5, 1},     // corner at exactly the radius: the edge test counts it
        {-3.1, -4.1, 5, 0}, // just beyond the corner
        {50, -10, 10, 1},   // top edge at the radius
        {50, 25, 10, 0},    // wholly inside, far from every edge
        {50, 25, 30, 1},    // inside but reaching the edges
        {130, 25, 29, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CircleTouchesBox(box, c.cx, c.cy, c.r), c.touches) << c.cx << "," << c.cy;
    HitBox a = {0, 0, 10, 10}, edge = {10, 0, 20, 10}, over = {9.5, 9.5, 20, 20};
    EXPECT_FALSE(BoxesOverlap(a, edge)); // sharing an edge is no overlap
    EXPECT_TRUE(BoxesOverlap(a, over));
}

class TerrainFileTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UsePrivateData({"mapdat"});
    }
    void Write(const std::string& bytes) {
        std::ofstream(dat / "mapdat" / "t.txt", std::ios::binary) << bytes;
    }
};

TEST_F(TerrainFileTest, ReadsCrLfLinesWithCarryOver) {
    Write("x, 1\r\n10, 20, 30, 40\r\n\r\n5,6,7\r\n  1 ,2, 3, 4 tail\r\n");
    ASSERT_EQ(LoadTerrainSegments("dat/mapdat/t.txt"), 0);
    ASSERT_EQ(TerrainCount, 5);
    double expected[5][4] = {
        {0, 0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}, {5, 6, 7, 40}, {1, 6, 7, 40}};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(TerrainTable[i].x1, expected[i][0]) << i;
        EXPECT_EQ(TerrainTable[i].y1, expected[i][1]) << i;
        EXPECT_EQ(TerrainTable[i].x2, expected[i][2]) << i;
        EXPECT_EQ(TerrainTable[i].y2, expected[i][3]) << i;
    }
    EXPECT_DOUBLE_EQ(TerrainTable[1].angle, Atan2(20.0, 20.0));
}

TEST_F(TerrainFileTest, KeepsTheFirst512Lines) {
    std::string text;
    for (int i = 0; i < 600; i++)
        text += std::to_string(i) + ", 0, " + std::to_string(i + 1) + ", 0\r\n";
    Write(text);
    ASSERT_EQ(LoadTerrainSegments("dat/mapdat/t.txt"), 0);
    EXPECT_EQ(TerrainCount, 512);
    EXPECT_EQ(TerrainTable[511].x1, 511);
}

TEST_F(TerrainFileTest, MissingFileLeavesTheTable) {
    SetTable({Seg(1, 2, 3, 4)});
    EXPECT_EQ(LoadTerrainSegments("dat/mapdat/none.txt"), -1);
    EXPECT_EQ(TerrainCount, 1);
    EXPECT_EQ(TerrainTable[0].x2, 3);
}

// Numbers at the int's limits load as they are, with no arithmetic that overflows (the angle of
// a segment from one limit to the other is worked out in doubles).
TEST_F(TerrainFileTest, NumbersAtTheIntsLimitsLoad) {
    Write("2147483647, -2147483648, -2147483648, 2147483647\r\n"
          "-2147483648, 2147483647, 2147483647, -2147483648\r\n"
          "-2147483648, -2147483648, 2147483647, 2147483647\r\n");
    ASSERT_EQ(LoadTerrainSegments("dat/mapdat/t.txt"), 0);
    ASSERT_EQ(TerrainCount, 3);
    EXPECT_EQ(TerrainTable[0].x1, 2147483647.0);
    EXPECT_EQ(TerrainTable[0].y1, -2147483648.0);
    EXPECT_DOUBLE_EQ(TerrainTable[0].angle, Atan2(4294967295.0, -4294967295.0));
    EXPECT_DOUBLE_EQ(TerrainTable[2].angle, Atan2(4294967295.0, 4294967295.0));
}

// The floor a start or a placement stands on: the practice start's arena entrance and the data
// check's stage start ask the same question.
TEST(Terrain, FloorTopBelowFindsTheHighestFloorUnderAHeight) {
    SetTable({
        Seg(0, 500, 1000, 500),   // a floor
        Seg(0, 300, 1000, 400),   // a gentle slope above it: 350 at x 500
        Seg(1000, 200, 0, 200),   // drawn right to left: a ceiling
        Seg(450, 100, 550, -200), // steeper than an eighth of a turn: a wall
        Seg(2000, 900, 3000, 900) // elsewhere
    });
    struct Case {
        double x, y, floor; // NAN: none
    } cases[] = {
        {500, -INFINITY, 350}, {500, 349, 350}, {500, 350, 350}, {500, 351, 500},
        {500, 501, NAN},       {1000, 0, 400},  {1500, 0, NAN},  {2500, 0, 900},
    };
    for (const Case& c : cases) {
        double got = FloorTopBelow(c.x, c.y);
        if (std::isnan(c.floor))
            EXPECT_TRUE(std::isnan(got)) << c.x << "," << c.y << ": " << got;
        else
            EXPECT_DOUBLE_EQ(got, c.floor) << c.x << "," << c.y;
    }
    TerrainCount = 0;
}
