// The two renderers drawing the same kept draw calls of real frames (the title, a stage, the final
// boss's storm) must agree within a bound: the golden pictures see only the CPU renderer, this
// keeps SDL's renderer (the one on the GPU in a window) from drifting away unseen.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

TEST(DrawBench, TheRenderersAgreeOnRealFrames) {
    if (!fs::exists(fs::path(PAKUSO_TEST_DATA) / "csv"))
        GTEST_SKIP() << "no demo data at " << PAKUSO_TEST_DATA;
    fs::path dir = fs::path(PAKUSO_TEST_TMP) / "drawbench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const struct {
        const char* args;
        const char* input;
        double meanBound;  // per channel
        double shareBound; // percent of pixels differing by more than 8
    } cases[] = {
        {"--frames 32 --draw-bench 30", "title.txt", 0.05, 0.01},
        {"--start 1 --frames 152 --draw-bench 150", "stage.txt", 0.05, 0.01},
        // SDL turns its filtered bullets on straight alpha (a dark fringe), the CPU renderer on
        // premultiplied colours: each of some 300 glowing bullets differs along its rim.
        {"--start-boss 4 --boss-life 90 --frames 702 --draw-bench 700", "storm.txt", 2.0, 2.0},
    };
    for (const auto& c : cases) {
        std::string command = "cd '" + dir.string() + "' && '" PAKUSO_DRAWBENCH "' --data '" +
                              PAKUSO_TEST_DATA + "' --draw-bench-rounds 1 " + c.args +
                              " --input '" PAKUSO_SOURCE_DIR "/tools/drawbench/" + c.input +
                              "' >out.txt 2>err.txt";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream in(dir / "out.txt");
        std::string out((std::istreambuf_iterator<char>(in)), {});
        size_t at = out.find("pictures differ by ");
        ASSERT_NE(at, std::string::npos) << out;
        double mean = 0, share = 0;
        ASSERT_EQ(
            sscanf(out.c_str() + at, "pictures differ by %lf per channel, %lf%%", &mean, &share), 2)
            << out;
        EXPECT_LE(mean, c.meanBound) << c.input << ": " << out;
        EXPECT_LE(share, c.shareBound) << c.input << ": " << out;
    }
}
