// The stage converter for Tiled: every demo stage exported as a map, written again by Debian's
// Tiled from its command line, and brought back byte for byte; a floor and an enemy moved in the
// map come back moved, in the files' usual form, and the stage plays.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "tool_test_support.h"
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The shell's own lookup exits with zero only when it finds the program, so nothing of Tiled is
// started here.
bool TiledThere() {
    return Quietly("command -v tiled") == 0;
}

// Tiled reads the map and writes it again, as a modder's save would (offscreen: no display).
int ThroughTiled(const fs::path& in, const fs::path& out) {
    // The map's own folder serves as the runtime folder. The paths stand in single quotes, so a
    // quote mark within one would break the command.
    return Quietly("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + in.parent_path().string() +
                   "' tiled --export-map '" + in.string() + "' '" + out.string() + "'");
}

// Row s holds the files compared for stage s. Map and block files count from 1 and the lists from
// 0, and the last two rows share one map and one block file.
const char* const StageFiles[5][4] = {
    {"mapdat/stage1map.txt", "blockmat/stage1.txt", "csv/stage0.csv", "csv/item0.csv"},
    {"mapdat/stage2map.txt", "blockmat/stage2.txt", "csv/stage1.csv", "csv/item1.csv"},
    {"mapdat/stage3map.txt", "blockmat/stage3.txt", "csv/stage2.csv", "csv/item2.csv"},
    {"mapdat/stage4map.txt", "blockmat/stage4.txt", "csv/stage3.csv", "csv/item3.csv"},
    {"mapdat/stage4map.txt", "blockmat/stage4.txt", "csv/stage4.csv", "csv/item4.csv"},
};

// Each call empties the folder it names, so every test needs a name of its own.
fs::path Work(const char* name) {
    return FreshFolder(std::string("stage_converter/") + name);
}

} // namespace

TEST(StageConverter, EveryStageComesBackThroughTiledByteForByte) {
    bool tiled = TiledThere();
    fs::path dir = Work("round_trip");
    for (int s = 0; s < 5; s++) {
        SCOPED_TRACE(s);
        fs::path map = dir / ("stage" + std::to_string(s) + ".tmx");
        fs::path saved = dir / ("saved" + std::to_string(s) + ".tmx");
        fs::path back = dir / ("back" + std::to_string(s));
        ASSERT_EQ(Quietly("'" PAKUSO_STAGE "' export " + std::to_string(s) +
                          " '" PAKUSO_DATA_DIR "' '" + map.string() + "'"),
                  0);
        // Without Tiled a plain copy takes its place, so export and import are still compared with
        // the demo data.
        if (tiled)
            ASSERT_EQ(ThroughTiled(map, saved), 0);
        else
            fs::copy_file(map, saved);
        ASSERT_EQ(
            Quietly("'" PAKUSO_STAGE "' import '" + saved.string() + "' '" + back.string() + "'"),
            0);
        // Comparing inside EXPECT_TRUE keeps a failure's message to the file name instead of
        // printing both files whole.
        for (const char* file : StageFiles[s])
            EXPECT_TRUE(ReadAll(fs::path(PAKUSO_DATA_DIR) / file) == ReadAll(back / file)) << file;
    }
    // The skip comes after the loop, so the comparisons have already run and a failure among them
    // still counts.
    if (!tiled)
        GTEST_SKIP() << "no Tiled (tools/setup.sh --tests installs it): the maps came back "
                        "without it";
}

TEST(StageConverter, AMovedFloorAndEnemyComeBackMovedAndPlay) {
    fs::path dir = Work("moved");
    fs::path map = dir / "stage0.tmx", edited = dir / "edited.tmx", saved = dir / "saved.tmx";
    ASSERT_EQ(Quietly("'" PAKUSO_STAGE "' export 0 '" PAKUSO_DATA_DIR "' '" + map.string() + "'"),
              0);
    std::string text = ReadAll(map);
    // Each edit replaces the first match of the exact text, so it relies on the attribute order
    // and spacing that export writes. The enemy goes from x 2000 to 2200, the floor from y 4291 to
    // 4251.
    for (auto [from, to] :
         {std::pair<std::string, std::string>{"type=\"enemy\" x=\"2000\"",
                                              "type=\"enemy\" x=\"2200\""},
          {"type=\"floor\" x=\"4480\" y=\"4291\"", "type=\"floor\" x=\"4480\" y=\"4251\""}}) {
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // next step reads it.
    std::ofstream(edited, std::ios::binary) << text;
    if (TiledThere())
        ASSERT_EQ(ThroughTiled(edited, saved), 0);
    else
        fs::copy_file(edited, saved);
    fs::path data = dir / "dat";
    // Import writes into a full copy, which leaves the demo data as it was and gives the game a
    // whole folder to run on.
    fs::copy(PAKUSO_DATA_DIR, data, fs::copy_options::recursive);
    ASSERT_EQ(Quietly("'" PAKUSO_STAGE "' import '" + saved.string() + "' '" + data.string() + "'"),
              0);
    std::string enemies = ReadAll(data / "csv/stage0.csv"),
                terrain = ReadAll(data / "mapdat/stage1map.txt");
    EXPECT_NE(enemies.find("\r\n128,1,1,30.0,2200,5091,20,52,44\r\n"), std::string::npos)
        << enemies;
    // The one y changed in the map comes back at both ends of the floor, 4480 to 4960. The line
    // ends on both sides make this match a whole line.
    EXPECT_NE(terrain.find("\r\n4480, 4251, 4960, 4251\r\n"), std::string::npos);
    // 4291 and 4251 have equally many digits, so a different size means that something besides the
    // floor's height changed.
    EXPECT_EQ(terrain.size(), ReadAll(fs::path(PAKUSO_DATA_DIR) / "mapdat/stage1map.txt").size());
    std::string check = "'" PAKUSO_HEADLESS "' --check-data '" + data.string() + "' >'" +
                        (dir / "check.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << ReadAll(dir / "check.txt");
    std::string play = "'" PAKUSO_HEADLESS "' --data '" + data.string() +
                       "' --start 0 --autopilot --frames 1500 >/dev/null 2>&1";
    int status = std::system(play.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << "the stage plays";
}
