// Every file the game's loaders ask for is in the generated demo data, every picture the demo
// data has is asked for by some loader, and no loader finds anything wrong in the demo data.
#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "game/screens.h"
#include "game/sound.h"
#include "kit/kit_data_path.h"
#include "story/story.h"
#include "support/game_fixture.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

TEST(DemoDataLoaders, EveryLoadedFileExistsAndEveryPictureIsLoaded) {
    fs::path data = PAKUSO_DATA_DIR;
    if (!fs::exists(data / "img"))
        GTEST_SKIP() << "no demo data";
    FakeKitReset();
    KitSetDataFolder(data.c_str());
    ForgetPlayerImages();
    LoadStartUpResources();
    for (int s = 0; s < StageCount; s++) {
        StageIndex = s;
        StageResourceLoaders[s]();
        StageResets[s]();
    }
    for (int track = 0; track < MusicTrackCount; track++)
        for (int n = 0; n < MusicTracks[track].count; n++)
            LoadMusic((MusicTrack)track, n);
    std::set<std::string> asked;
    for (const std::string& p : FakeKit.loadedImages)
        asked.insert(p);
    for (const std::string& p : FakeKit.loadedSounds)
        asked.insert(p);
    for (const std::string& p : asked) {
        ASSERT_EQ(p.rfind("dat/", 0), 0u) << p;
        EXPECT_TRUE(fs::exists(data / p.substr(4))) << p << " is loaded but not in the demo data";
    }
    EXPECT_TRUE(FakeKit.messageBoxes.empty()); // every stage file was found
    // The lists and scripts the scenes read, through the kit's file reader.
    for (int s = 0; s <= 4; s++) {
        for (const char* name : {"stage", "item"}) {
            std::string path = std::string("dat/csv/") + name + std::to_string(s) + ".csv";
            int f = KitFileOpen(path.c_str());
            EXPECT_NE(f, 0) << path;
            KitFileClose(f);
        }
    }
    for (const StoryScriptFile& s : StoryScripts) {
        std::string path =
            "dat/csv/" + std::to_string(s.stage) + "_" + std::to_string((int)s.part) + ".csv";
        int f = KitFileOpen(path.c_str());
        EXPECT_NE(f, 0) << path;
        KitFileClose(f);
        StageIndex = s.stage;
        LoadScript(s.part); // read as a story scene reads it: no problem to report
    }
    // Nothing generated goes unused.
    for (const auto& entry : fs::recursive_directory_iterator(data / "img")) {
        if (!entry.is_regular_file())
            continue;
        std::string rel = "dat/" + fs::relative(entry.path(), data).string();
        EXPECT_TRUE(asked.count(rel)) << rel << " is generated but no loader asks for it";
    }
    KitSetDataFolder(nullptr);
    EXPECT_TRUE(FakeKit.debug.empty())
        << FakeKit.debug.size()
        << " debug lines, first: " << (FakeKit.debug.empty() ? "" : FakeKit.debug[0]);
}
