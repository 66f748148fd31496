// Golden pictures: frames that together use every drawing operation (the title, a stage with its
// parallax background and tiles, the final boss's storm of turned bullets with its effects, the
// story box with Japanese text, the pause menu, the title, a story page and the pause menu in
// English and a story page and the pause menu in each translation, the title's three items and the
// settings screen in both languages) drawn by the headless driver's CPU renderer and compared pixel
// for pixel with the pictures kept in tests/golden/.
//
// A mismatch leaves the new picture and a difference picture (each channel's difference times 8)
// beside the test's output and names them. To take new pictures deliberately:
//   PAKUSO_UPDATE_GOLDEN=1 ctest -R Golden
#include <cairo.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct GoldenFrame {
    const char* name;
    const char* args;  // besides --data, --input and --shot
    const char* input; // the input script
    int frame;
    bool twoItemTitle = false; // the demo data without its title's settings item, as the
                               // original data is
};

void PrintTo(const GoldenFrame& g, std::ostream* out) {
    *out << g.name;
}

std::string StormKeys() {
    std::string keys;
    for (int f = 0; f <= 700; f += 4)
        keys += std::to_string(f) + " z\n";
    return keys;
}

const GoldenFrame Frames[] = {
    {"title", "--frames 31", "3-4 z\n", 30, true},
    {"story", "--frames 181", "3-4 z\n40-41 z\n", 180},
    {"stage", "--start 1 --frames 151", "0-150 right\n40-55 x\n", 150},
    {"storm", "--start-boss 4 --boss-life 90 --frames 701", nullptr, 700},
    // The developer view over a stage: terrain by kind, hit boxes, the enemies' places.
    {"dev_view", "--start 1 --dev-view --frames 151", "0-150 right\n40-55 x\n", 150},
    {"pause", "--start 0 --frames 71", "0-70 right\n60 esc\n", 70},
    // The same in English: the data's English pictures and story, the game's English menus.
    {"title_en", "--language en --frames 31", "3-4 z\n", 30, true},
    {"story_en", "--language en --frames 181", "3-4 z\n40-41 z\n", 180},
    {"pause_en", "--language en --start 0 --frames 71", "0-70 right\n60 esc\n", 70},
    // Each translation: its story laid out by width, its pause menu.
    {"story_fr", "--language fr --frames 181", "3-4 z\n40-41 z\n", 180},
    {"pause_fr", "--language fr --start 0 --frames 71", "0-70 right\n60 esc\n", 70},
    {"story_es", "--language es --frames 181", "3-4 z\n40-41 z\n", 180},
    {"pause_es", "--language es --start 0 --frames 71", "0-70 right\n60 esc\n", 70},
    {"story_de", "--language de --frames 181", "3-4 z\n40-41 z\n", 180},
    {"pause_de", "--language de --start 0 --frames 71", "0-70 right\n60 esc\n", 70},
    {"story_pt_BR", "--language pt_BR --frames 181", "3-4 z\n40-41 z\n", 180},
    {"pause_pt_BR", "--language pt_BR --start 0 --frames 71", "0-70 right\n60 esc\n", 70},
    {"story_ko", "--language ko --frames 181", "3-4 z\n40-41 z\n", 180},
    {"pause_ko", "--language ko --start 0 --frames 71", "0-70 right\n60 esc\n", 70},
    {"story_zh_CN", "--language zh_CN --frames 181", "3-4 z\n40-41 z\n", 180},
    {"pause_zh_CN", "--language zh_CN --start 0 --frames 71", "0-70 right\n60 esc\n", 70},
    // The title's three items, the settings chosen; the settings screen over the title, and in
    // English over the pause, waiting for jump's new key.
    {"title_items", "--frames 31", "3-4 z\n20 down\n", 30},
    {"settings", "--frames 41", "3-4 z\n20 f1\n30 down\n32 right\n34 down\n", 40},
    {"settings_en", "--language en --start 0 --frames 91",
     "0-70 right\n60 esc\n70 f1\n75 down\n77 down\n79 down\n81 down\n83 z\n", 90},
};

// A copy of the demo data without the title's settings item (in every language).
fs::path TwoItemData(const fs::path& dir) {
    fs::path data = dir / "data";
    fs::copy(PAKUSO_TEST_DATA, data, fs::copy_options::recursive);
    fs::remove(data / "img/title/config.png");
    fs::remove(data / "lang/en/img/title/config.png");
    return data;
}

struct Pixels {
    cairo_surface_t* surface = nullptr;
    ~Pixels() {
        if (surface)
            cairo_surface_destroy(surface);
    }
    bool Load(const fs::path& path) {
        surface = cairo_image_surface_create_from_png(path.c_str());
        return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    }
    int Width() const {
        return cairo_image_surface_get_width(surface);
    }
    int Height() const {
        return cairo_image_surface_get_height(surface);
    }
    uint32_t At(int x, int y) const {
        const unsigned char* d = cairo_image_surface_get_data(surface);
        return *(const uint32_t*)(d + y * cairo_image_surface_get_stride(surface) + x * 4) &
               0xFFFFFFu;
    }
};

} // namespace

class Golden : public ::testing::TestWithParam<GoldenFrame> {};

TEST_P(Golden, FrameDrawsAsKept) {
    const GoldenFrame& g = GetParam();
    if (!fs::exists(fs::path(PAKUSO_TEST_DATA) / "csv"))
        GTEST_SKIP() << "no demo data at " << PAKUSO_TEST_DATA;
    fs::path dir = fs::path(PAKUSO_TEST_TMP) / "golden" / g.name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "keys.txt") << (g.input ? g.input : StormKeys());
    fs::path shot = dir / (std::string(g.name) + ".png");
    std::string data = g.twoItemTitle ? TwoItemData(dir).string() : PAKUSO_TEST_DATA;
    // Another build's driver may draw them (PAKUSO_TEST_HEADLESS: the arm64 one under qemu).
    const char* headless = getenv("PAKUSO_TEST_HEADLESS") ? getenv("PAKUSO_TEST_HEADLESS")
                                                          : PAKUSO_HEADLESS;
    std::string command = "cd '" + dir.string() + "' && '" + headless + "' --data '" + data +
                          "' " + g.args + " --input keys.txt --shot " + std::to_string(g.frame) +
                          ":" + shot.string() + " >out.txt 2>err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    fs::path kept = fs::path(PAKUSO_GOLDEN_DIR) / (std::string(g.name) + ".png");
    if (getenv("PAKUSO_UPDATE_GOLDEN")) {
        fs::create_directories(kept.parent_path());
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "kept anew: " << kept;
    }
    Pixels now, want;
    ASSERT_TRUE(now.Load(shot)) << shot;
    ASSERT_TRUE(want.Load(kept)) << "no golden picture " << kept
                                 << " (PAKUSO_UPDATE_GOLDEN=1 takes one)";
    ASSERT_EQ(now.Width(), want.Width());
    ASSERT_EQ(now.Height(), want.Height());
    int w = now.Width(), h = now.Height(), differing = 0;
    cairo_surface_t* diff = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* dd = cairo_image_surface_get_data(diff);
    int stride = cairo_image_surface_get_stride(diff);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t a = now.At(x, y), b = want.At(x, y), out = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                int d = std::abs((int)((a >> shift) & 255) - (int)((b >> shift) & 255));
                out |= (uint32_t)std::min(255, d * 8) << shift;
            }
            differing += a != b;
            *(uint32_t*)(dd + y * stride + x * 4) = out;
        }
    cairo_surface_mark_dirty(diff);
    fs::path diffPath = dir / (std::string(g.name) + ".diff.png");
    if (differing > 0)
        cairo_surface_write_to_png(diff, diffPath.c_str());
    cairo_surface_destroy(diff);
    EXPECT_EQ(differing, 0) << differing << " pixels differ from " << kept
                            << "; the new picture is " << shot << ", the difference " << diffPath;
}

INSTANTIATE_TEST_SUITE_P(Frames, Golden, ::testing::ValuesIn(Frames),
                         [](const ::testing::TestParamInfo<GoldenFrame>& info) {
                             return std::string(info.param.name);
                         });
