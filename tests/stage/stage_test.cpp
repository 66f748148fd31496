/*
 * Checks tile maps, stage resets, the camera and tile drawing by setting the game's globals,
 * calling the stage code and comparing what it leaves. Map files are written into a private data
 * folder and read back through "dat/..." paths, so a test that leaves a file out gets the
 * missing-file path. Drawing, sounds, message boxes and debug lines are judged from what FakeKit
 * recorded, which is why tests clear those records before the step they measure. The last tests
 * use the unculled grid as the reference for the normal drawing.
 */
#include "game_state/boss.h"
#include "stage/stage.h"
#include "stage/terrain.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

class StageTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UsePrivateData({"blockmat", "mapdat"});
    }
    void Write(const std::string& rel, const std::string& bytes) {
        std::ofstream(dat / rel, std::ios::binary) << bytes;
    }
    // A tile map with a letter per cell chosen by (row, column).
    static std::string Grid(const char* lineEnd) {
        // 33 letters, "A" to "a", stand for tiles 0 to 32. Each row starts 7 further on, so cells
        // read into the wrong row or column give other numbers: row 1 starts at "H".
        std::string text;
        for (int r = 0; r < 36; r++) {
            for (int c = 0; c < 128; c++)
                text += (char)('A' + (r * 7 + c) % 33);
            text += lineEnd;
        }
        return text;
    }
};

TEST_F(StageTest, TileMapReadsTheSameWhateverTheLineBreaks) {
    std::string lines = Grid("\r\n");
    std::string one;
    for (char c : lines)
        if (c != '\r' && c != '\n')
            one += c;
    Write("blockmat/a.txt", lines);
    Write("blockmat/b.txt", one + "\nextra cells after the grid are ignored");
    ASSERT_EQ(ReadTileMap("dat/blockmat/a.txt"), 0);
    // Copied out because the second read overwrites TileMap; the 36 by 128 cells lie in one block
    // of 4608.
    std::vector<int> first(&TileMap[0][0], &TileMap[0][0] + 36 * 128);
    ASSERT_EQ(ReadTileMap("dat/blockmat/b.txt"), 0);
    std::vector<int> second(&TileMap[0][0], &TileMap[0][0] + 36 * 128);
    EXPECT_EQ(first, second);
    EXPECT_EQ(TileMap[1][2], (7 + 2) % 33);
    EXPECT_EQ(TileMap[35][127], (35 * 7 + 127) % 33);
}

TEST_F(StageTest, ShortOrStrangeTileMapsNeverDrawOutsideTheTable) {
    // "a" is joined separately, since a hex escape would swallow it as a further digit of \xff. It
    // lands in column 5 as 97 - 65 = 32, the last tile.
    Write("blockmat/bad.txt", std::string("A!~\x01\xff") + "a");
    ASSERT_EQ(ReadTileMap("dat/blockmat/bad.txt"), 0);
    EXPECT_EQ(TileMap[0][0], 0);
    EXPECT_EQ(TileMap[0][5], 32);
    EXPECT_LT(TileMap[0][1], 0);  // '!' is below "A"
    EXPECT_GT(TileMap[0][2], 32); // '~' beyond the table
    EXPECT_EQ(TileMap[1][0], -1); // past the end of the file: empty
    // Each handle tells its tile: "A" is 100 + 0 and "a" is 100 + 32.
    for (int t = 0; t < TileImageCount; t++)
        TileImages[t] = 100 + t;
    WorldView.CameraX = 0;
    WorldView.CameraY = 0;
    WorldView.WorldHeight = 1440;
    // Nine rows of 160 pixels fill the world height of 1440.
    DrawTileGrid(0, 9, 0, 128);
    ASSERT_EQ(FakeKit.draws.size(), 2u); // only "A" and "a" draw
    EXPECT_EQ(FakeKit.draws[0].image, 100);
    EXPECT_EQ(FakeKit.draws[1].image, 132);
    EXPECT_EQ(ReadTileMap("dat/blockmat/none.txt"), -1);
    EXPECT_EQ(TileMap[0][0], 0); // a missing file leaves the map as it was
}

TEST_F(StageTest, ResetTwiceIsResetOnceAndReportsMissingFiles) {
    Write("mapdat/stage2map.txt", "0, 500, 2000, 500\r\n");
    Write("blockmat/stage2.txt", Grid("\n"));
    // Values unlike a fresh start, so the checks below show which ones the reset writes.
    PlayerState.x = 5000;
    PlayerState.life = 3;
    PlayerState.lives = 1;
    PlayerState.state = PlayerDead;
    StageResets[1]();
    // The tuple holds copies, so the first snapshot does not change when the second reset runs.
    auto snapshot = [] {
        return std::make_tuple(PlayerState.x, PlayerState.y, PlayerState.life, PlayerState.state,
                               PlayerState.lives, WorldView.CameraX, WorldView.CameraY,
                               WorldView.WorldHeight, WorldView.CameraAnchorY, TerrainCount,
                               ScreenBrightness, TileMap[3][4]);
    };
    auto once = snapshot();
    StageResets[1]();
    EXPECT_EQ(snapshot(), once);
    EXPECT_EQ(PlayerState.x, 100.0);
    EXPECT_EQ(PlayerState.y, 1085.0);
    EXPECT_EQ(PlayerState.life, 30);
    EXPECT_EQ(PlayerState.lives, 1); // lives are not the reset's
    EXPECT_EQ(WorldView.WorldHeight, 1440);
    EXPECT_EQ(ScreenBrightness, 255);
    EXPECT_TRUE(FakeKit.messageBoxes.empty());
    // Stage 1's files are missing: one box for each file, every time, and each file named.
    FakeKit.debug.clear();
    StageResets[0]();
    ASSERT_EQ(FakeKit.messageBoxes.size(), 2u);
    EXPECT_EQ(FakeKit.messageBoxes[0], "読み込みエラー: ゲームを終了してください");
    EXPECT_EQ(
        FakeKit.debug,
        (std::vector<std::string>{
            "dat/mapdat/stage1map.txt: missing, or not a plain file: the stage has no ground\n",
            "dat/blockmat/stage1.txt: missing, or not a plain file: the stage has no tiles\n"}));
    EXPECT_EQ(TerrainCount, 1); // kept from before
}

TEST_F(StageTest, FinalStageResetBringsTheFinalFightBack) {
    // As a lost life in the final fight leaves the game: the restart scene, the stage track asked.
    StageIndex = 4;
    GameScene = SceneStageRestart;
    Music.state = MusicStageLoad;
    RunFrame(); // the restart: the player at the arena's entrance
    EXPECT_EQ(PlayerState.x, 19900.0);
    EXPECT_EQ(PlayerState.y, 1245.0);
    EXPECT_EQ(WorldView.CameraY, 960.0);
    EXPECT_EQ(GameScene, ScenePlay);
    // The final fight's own track plays from the first frame of the retry.
    ASSERT_FALSE(FakeKit.sounds.empty());
    EXPECT_EQ(FakeKit.sounds.back().op, "play");
    EXPECT_EQ(FakeKit.sounds.back().value, KitPlayLoop);
    EXPECT_EQ(FakeKit.loadedSounds[FakeKit.sounds.back().sound], "dat/bgm/boss_4.ogg");
    // one frame of play: the player stands past the arena's trigger
    EXPECT_EQ(RunFrame(), ScenePlay);
    EXPECT_EQ(GameScene, SceneBossScroll);
    RunFrame(); // the scroll brings the final boss in
    EXPECT_EQ(StageIndex, 4);
    EXPECT_EQ(BossState.state, BossFighting);
    EXPECT_EQ(BossState.x, 20300);
    EXPECT_EQ(BossState.life, 240);
    EXPECT_EQ(BossState.reach, 60);
    EXPECT_EQ(FakeKit.loadedSounds[Music.handle], "dat/bgm/boss_4.ogg");
}

TEST_F(StageTest, CameraFollowsWithinHalfAScreenOfTheEdges) {
    struct Case {
        double px, py;
        int height, anchorY;
        double camX, camY; // after following from (-1, -1)
    } cases[] = {
        {100, 1085, 1440, 240, -1, 845}, // left of 320: x stays
        {320, 1085, 1440, 240, 0, 845},
        {20161, 600, 1440, 240, -1, 360}, // right of 20160: x stays
        {20160, 600, 1440, 240, 19840, 360},
        {1000, 5355, 5760, 240, 680, 5115},
        {1000, 5521, 5760, 240, 680, -1}, // below 5520: y stays
        {1000, 240, 1440, 300, 680, -60}, // the boss anchor
    };
    for (const Case& c : cases) {
        PlayerState.x = c.px;
        PlayerState.y = c.py;
        // The camera starts at -1, so an axis that is not followed shows as unchanged. At the
        // right limit, 20480 - 320 = 20160 still follows and gives 20160 - 320 = 19840. The anchor
        // sets only the offset: with 300, a player at y 240 is still followed, to 240 - 300 = -60.
        WorldView = {20480, c.height, -1, -1, 320, c.anchorY};
        FollowCamera();
        EXPECT_EQ(WorldView.CameraX, c.camX) << c.px;
        EXPECT_EQ(WorldView.CameraY, c.camY) << c.py;
    }
}

TEST_F(StageTest, BackgroundScrollsSlowerThanTheWorld) {
    StageBackground = 7;
    struct Case {
        double cx, cy;
        int height;
        int bx, by;
    } cases[] = {
        {0, 0, 1440, 0, 0}, {19800, 960, 1440, -1800, -137}, {1000, 5115, 5760, -90, -182}};
    for (const Case& c : cases) {
        FakeKit.draws.clear();
        // The expected x is an eleventh of the camera's, cut toward zero: 1000 / 11 = 90.9 gives
        // -90. The expected y fits a seventh in the 1440 world (960 gives -137) and a 28th in the
        // 5760 one (5115 gives -182).
        WorldView = {20480, c.height, c.cx, c.cy, 320, 240};
        DrawBackground();
        // Stops here when nothing was drawn, as draws[0] would not exist. Being first also puts
        // the background beneath the tiles.
        ASSERT_FALSE(FakeKit.draws.empty());
        EXPECT_EQ(FakeKit.draws[0].image, 7);
        EXPECT_EQ(FakeKit.draws[0].x, c.bx);
        EXPECT_EQ(FakeKit.draws[0].y, c.by);
        EXPECT_EQ(FakeKit.draws[0].transparent, 0);
    }
}

TEST_F(StageTest, DrawingOnlyTheVisibleTilesLooksTheSame) {
    for (int r = 0; r < 36; r++)
        for (int c = 0; c < 128; c++)
            TileMap[r][c] = (r + c) % 33;
    for (int t = 0; t < TileImageCount; t++)
        TileImages[t] = t;
    // Both far corners (20480 - 640 = 19840, 1440 - 480 = 960, 5760 - 480 = 5280), positions
    // between tiles, and a camera outside the world's top left.
    const double cameras[][3] = {{0, 0, 1440},           {159.5, 80.25, 1440}, {19840, 960, 1440},
                                 {7000.7, 3000.2, 5760}, {-30, -60, 1440},     {320, 5280, 5760}};
    for (const auto& cam : cameras) {
        WorldView = {20480, (int)cam[2], cam[0], cam[1], 320, 240};
        auto onScreen = [] {
            std::set<std::tuple<int, int, int>> seen;
            // Keeps 160 pixel tiles that overlap the 640 by 480 screen. The transparent flag
            // leaves out the background, which only DrawBackground adds.
            for (const FakeDraw& d : FakeKit.draws)
                if (d.x > -160 && d.x < 640 && d.y > -160 && d.y < 480 && d.op == "image" &&
                    d.transparent)
                    seen.insert({(int)d.x, (int)d.y, d.image});
            // Emptied so that the next call sees only the draws made after this one.
            FakeKit.draws.clear();
            return seen;
        };
        FakeKit.draws.clear();
        DrawTileGrid(0, (int)cam[2] / 160, 0, 128);
        auto all = onScreen();
        DrawBackground();
        auto culled = onScreen();
        EXPECT_EQ(culled, all) << cam[0] << "," << cam[1];
        // Two empty sets would also be equal. Four columns by three rows is the least that covers
        // the screen, and the camera at (-30, -60) still shows exactly those 12.
        EXPECT_GE(culled.size(), 12u);
    }
}
