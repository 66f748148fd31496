// Damaged data files: every loader keeps the game going and says what is wrong in one debug-log
// line that names the file; a folder where a file should be reads as a missing file.
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "item/item.h"
#include "kit/kit_data_path.h"
#include "stage/stage.h"
#include "stage/terrain.h"
#include "story/story.h"
#include "support/game_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

struct Loader {
    const char* name;
    const char* path;
    void (*load)();
};

const Loader Loaders[] = {
    {"enemies", "dat/csv/stage0.csv", [] { LoadEnemyList(); }},
    {"items", "dat/csv/item0.csv", [] { LoadItemList(); }},
    {"terrain", "dat/mapdat/stage1map.txt",
     [] { (void)LoadTerrainSegments("dat/mapdat/stage1map.txt"); }},
    {"tiles", "dat/blockmat/stage1.txt", [] { (void)ReadTileMap("dat/blockmat/stage1.txt"); }},
    {"story", "dat/csv/0_0.csv", [] { LoadScript(StoryPrologue); }},
};

struct BadFile {
    const char* loader;
    const char* what;
    std::string bytes;
};

const std::string Huge(20000, '7');

std::vector<BadFile> BadFiles() {
    const std::string entry = "1,1,1,30,100,1000,5,40,40\n";
    return {
        {"enemies", "empty", ""},
        {"enemies", "a number beyond an int", "h\nh\n99999999999,1,1,30,100,1000,5,40,40\n"},
        {"enemies", "one enormous line", "h\nh\n" + Huge},
        {"enemies", "only separators", "h\nh\n,,,,,,,,\n"},
        {"enemies", "bytes 0 and 255", "h\nh\n" + std::string("\0\xff", 2) + "," + entry},
        {"enemies", "CR without LF", "h\rh\r" + entry},
        {"enemies", "a place that is no number", "h\nh\n1,1,1,30,nan,1000,5,40,40\n"},
        {"items", "empty", ""},
        {"items", "a number beyond an int", "h\nh\n0,100,944,24,99999999999\n"},
        {"items", "only separators", "h\nh\n,,,,\n"},
        {"items", "an infinite place", "h\nh\n0,inf,944,24,0\n"},
        {"terrain", "empty", ""},
        {"terrain", "a number beyond an int", "0, 99999999999, 100, 0\r\n"},
        {"terrain", "one enormous line", Huge},
        {"terrain", "only separators", ", , ,\r\n"},
        {"terrain", "bytes 0 and 255", std::string("\0\xff\r\n", 4)},
        {"terrain", "CR without LF", "0, 0, 100, 0\r10, 10, 20, 10\r\n"},
        {"tiles", "empty", ""},
        {"tiles", "one enormous line", std::string(5000, 'A')},
        {"tiles", "bytes 0 and 255", std::string("\0\xff", 2)},
        {"tiles", "CR without LF", std::string(4607, 'A') + "\rA"},
        {"story", "empty", ""},
        {"story", "one enormous line", "a,0,1,1,0,150,250,1,1,0,2,-40,250," + Huge + "\r\n"},
        {"story", "only separators", ",,,,,,,,,,,,,,\r\n"},
        {"story", "bytes 0 and 255",
         "a,0,1,1,0,150,250,1,1,0,2,-40,250," + std::string("\xff\0C", 3) + "\r\n"},
        {"story", "CR without LF", "a\r0,1\r1,0,150,250,1,1,0,2,-40,250,C\r\n"},
    };
}

} // namespace

class DataReportTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UsePrivateData({"csv", "mapdat", "blockmat"});
    }
    static const Loader& Named(const std::string& name) {
        for (const Loader& l : Loaders)
            if (name == l.name)
                return l;
        abort();
    }
};

TEST_F(DataReportTest, EveryDamagedFileIsNamedInTheDebugLog) {
    for (const BadFile& bad : BadFiles()) {
        const Loader& loader = Named(bad.loader);
        std::filesystem::remove_all(dat / (loader.path + 4));
        std::ofstream(dat / (loader.path + 4), std::ios::binary) << bad.bytes;
        FakeKit.debug.clear();
        loader.load();
        std::string said = FakeKit.debug.empty() ? "" : FakeKit.debug.back();
        std::filesystem::path file = dat / (loader.path + 4);
        EXPECT_EQ(said.rfind(file.make_preferred().string() + ":", 0), 0u)
            << bad.loader << ", " << bad.what << ": " << said;
    }
}

// A damaged file of a mod or language folder is named where it was read from, not as the data's.
TEST_F(DataReportTest, ADamagedLayersFileIsNamedInItsLayer) {
    const Loader& story = Named("story");
    const std::filesystem::path layer = dat / "layer";
    std::filesystem::create_directories(layer / "csv");
    std::ofstream(layer / (story.path + 4), std::ios::binary) << ",,,,,,,,,,,,,,\r\n";
    const std::string folder = layer.string();
    const char* layers[] = {folder.c_str()};
    KitSetDataLayers(layers, 1);
    FakeKit.debug.clear();
    story.load();
    KitSetDataLayers(nullptr, 0);
    ASSERT_FALSE(FakeKit.debug.empty());
    std::filesystem::path file = layer / (story.path + 4);
    EXPECT_EQ(FakeKit.debug.back().rfind(file.make_preferred().string() + ":1: ", 0), 0u)
        << FakeKit.debug.back();
}

TEST_F(DataReportTest, AnEntryWithoutAFinitePlaceIsLeftOut) {
    std::ofstream(dat / "csv/stage0.csv", std::ios::binary)
        << "h\nh\n1,1,1,30,nan,1000,5,40,40\n2,1,1,30,inf,1000,5,40,40\n3,1,1,30,700,1000,5,40,"
           "40\n4,1,1,30,1e30,1000,5,40,40\n";
    StageIndex = 0;
    LoadEnemyList();
    EXPECT_EQ(EnemyList[0].slot, -1);
    EXPECT_EQ(EnemyList[1].slot, -1);
    EXPECT_EQ(EnemyList[2].slot, 3);
    EXPECT_EQ(EnemyList[3].slot, -1); // finite, but far beyond any stage
    PlayerState.x = 0;
    PlayerState.y = 1000 - 30;
    ActivateEnemies();
    for (int slot : {1, 2})
        EXPECT_EQ(EnemyTable[slot].state, EnemyFree) << slot;
    EXPECT_EQ(EnemyTable[3].state, EnemyAlive);
}

// The lists leave out only entries whose numbers are not finite, do not fit, or place them
// where no stage reaches; every other entry stays as the list says, odd as it may be.
TEST_F(DataReportTest, ListEntriesStayUnlessTheirNumbersCannotBeUsed) {
    const struct {
        const char* line; // slot 3 of the list
        bool enemy;       // an enemy list line, else an item list line
        bool kept;
    } rows[] = {
        {"3,1,1,-10,700,1000,5,40,40", true, true},         // a negative reach
        {"3,1,1,20000,700,1000,5,40,40", true, true},       // a reach wider than the screen
        {"3,1,1,30,700,1000,2147483647,40,40", true, true}, // life held, entry kept
        {"3,1,1,nan,700,1000,5,40,40", true, false},
        {"3,1,1,1e39,700,1000,5,40,40", true, false}, // does not fit a float
        {"3,1,1,30,1e30,1000,5,40,40", true, false},  // beyond any stage
        {"3,0,0,20000,3", false, true},               // a pick-up radius of 20,000
        {"3,0,0,-5,3", false, true},
        {"3,0,0,inf,3", false, false},
        {"3,1e30,0,24,3", false, false},
    };
    for (const auto& row : rows) {
        std::ofstream(dat / (row.enemy ? "csv/stage0.csv" : "csv/item0.csv"), std::ios::binary)
            << "h\nh\n"
            << row.line << "\n";
        StageIndex = 0;
        if (row.enemy) {
            LoadEnemyList();
            EXPECT_EQ(EnemyList[0].slot, row.kept ? 3 : -1) << row.line;
        } else {
            LoadItemList();
            EXPECT_EQ(ItemList[0].slot, row.kept ? 3 : -1) << row.line;
        }
    }
}

// An extra life with a huge pick-up radius is collected in the first frame of play, wherever
// the player stands; an enemy with a negative reach comes alive as any other.
TEST_F(DataReportTest, OddButUsableEntriesPlay) {
    std::ofstream(dat / "csv/item0.csv", std::ios::binary) << "h\nh\n3,15000,0,20000,3\n";
    std::ofstream(dat / "csv/stage0.csv", std::ios::binary) << "h\nh\n3,1,1,-10,700,1000,5,40,40\n";
    StageIndex = 0;
    LoadItemList();
    LoadEnemyList();
    ActivateItems();
    PlayerState.x = 0;
    PlayerState.y = 1000;
    int lives = PlayerState.lives;
    PickUpItems();
    EXPECT_EQ(PlayerState.lives, lives + 1);
    PlayerState.y = 1000 + 10; // level with the enemy's centre, 10 below its ground
    ActivateEnemies();
    EXPECT_EQ(EnemyTable[3].state, EnemyAlive);
}

// A folder (or any file that is not a plain file) where a data file should be is a missing file:
// the loader says so as for a missing file and the table in use stays (a story scene's script
// is emptied: the scene ends at once).
TEST_F(DataReportTest, AFolderReadsAsAMissingFile) {
    std::ofstream(dat / "csv/stage0.csv", std::ios::binary) << "h\nh\n7,1,1,30,700,1000,5,40,40\n";
    std::ofstream(dat / "mapdat/stage1map.txt", std::ios::binary) << "0, 1000, 20000, 1000\r\n";
    StageIndex = 0;
    LoadEnemyList();
    ASSERT_EQ(LoadTerrainSegments("dat/mapdat/stage1map.txt"), 0);
    for (const Loader& loader : Loaders) {
        std::filesystem::remove_all(dat / (loader.path + 4));
        std::filesystem::create_directories(dat / (loader.path + 4));
    }
    FakeKit.debug.clear();
    LoadEnemyList();
    LoadItemList();
    LoadScript(StoryPrologue);
    EXPECT_EQ(FakeKit.debug,
              (std::vector<std::string>{
                  "read error\n", "read error\n", "read error\n",
                  "dat/csv/0_0.csv: missing, or not a plain file: the scene ends at once\n"}));
    EXPECT_EQ(EnemyList[0].slot, 7);
    EXPECT_EQ(LoadTerrainSegments("dat/mapdat/stage1map.txt"), -1);
    EXPECT_EQ(TerrainCount, 1);
    EXPECT_EQ(ReadTileMap("dat/blockmat/stage1.txt"), -1);
}

// A life at the int's limit would overflow at the first hit: it is held at a million.
TEST_F(DataReportTest, AnEnormousLifeIsHeldAtAMillion) {
    std::ofstream(dat / "csv/stage0.csv", std::ios::binary)
        << "h\nh\n3,1,1,30,700,1000,-99999999999,40,40\n4,1,1,30,700,1000,2147483647,40,40\n";
    StageIndex = 0;
    LoadEnemyList();
    EXPECT_EQ(EnemyList[0].life, -1000000);
    EXPECT_EQ(EnemyList[1].life, 1000000);
    ASSERT_FALSE(FakeKit.debug.empty());
    EXPECT_NE(FakeKit.debug.back().find("3 problems"), std::string::npos) << FakeKit.debug.back();
    PlayerState.x = 0;
    PlayerState.y = 1000 - 30;
    ActivateEnemies();
    PlayerShots[0] = {1, 1, 0, 20, 0, 700, 970, 20, 15};
    CheckEnemyHits();
    EXPECT_EQ(EnemyTable[3].life, -1000000 - 20);
}
