// The generated demo data: every file the game loads is there with the size and cells its loader
// cuts, the stage files parse, the story scripts keep to their format.
#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sndfile.h>
#include <string>
#include <type_traits>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every relative path below, in the tables and in the tests, is joined to this folder.
const fs::path Data = PAKUSO_DATA_DIR;

// A file that is missing or cannot be opened comes back as an empty string, with no error of its
// own, so callers test for emptiness or size. Binary mode keeps the CR LF pairs that the format
// tests look for.
std::string Read(const std::string& rel) {
    std::ifstream in(Data / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts four bytes together, highest first, the order PNG uses. The first is widened before its
// shift because a byte of 0x80 or more moved up 24 bits would not fit a signed int. The caller
// makes sure that four bytes are there.
uint32_t Big32(const unsigned char* p) {
    return (uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Width and height of a PNG or JPEG file, or (0, 0).
std::pair<int, int> PictureSize(const std::string& rel) {
    std::string b = Read(rel);
    const unsigned char* p = (const unsigned char*)b.data();
    // Eight signature bytes, then the first chunk's length and type (four bytes each), put the
    // width at byte 16 and the height at byte 20. The size test comes first so that both reads
    // stay inside the file.
    if (b.size() > 24 && b.compare(1, 3, "PNG") == 0)
        return {(int)Big32(p + 16), (int)Big32(p + 20)};
    // A JPEG is a chain of segments after its two opening bytes. The loop hops from marker to
    // marker until it meets the frame header, which holds the size.
    if (b.size() > 4 && p[0] == 0xFF && p[1] == 0xD8) {
        size_t i = 2;
        // The furthest byte read in a turn is i + 8, which this bound keeps inside the file.
        while (i + 9 < b.size()) {
            if (p[i] != 0xFF)
                return {0, 0};
            int marker = p[i + 1];
            // The length counts its own two bytes but not the marker's two, hence the extra 2 in
            // the step: bytes 00 10 give 16, and the next marker is 18 bytes on. Even a length of
            // 0 moves forward, so the loop ends.
            int len = p[i + 2] << 8 | p[i + 3];
            // After the marker, length and one precision byte come the height (i + 5) and then the
            // width (i + 7). They are swapped here because the pair is width first.
            if (marker >= 0xC0 && marker <= 0xC2)
                return {p[i + 7] << 8 | p[i + 8], p[i + 5] << 8 | p[i + 6]};
            i += 2 + len;
        }
    }
    return {0, 0};
}

// Looks at the content, not the extension. A missing file is simply no JPEG, so a caller that
// needs the file to exist has to check that separately.
bool IsJpeg(const std::string& rel) {
    std::string b = Read(rel);
    return b.size() > 3 && (unsigned char)b[0] == 0xFF && (unsigned char)b[1] == 0xD8;
}

struct Picture {
    std::string path;
    int cells; // cells in one row; 0: a single picture of any size
    // In pixels. The size test ignores them when cells is 0; the edge test takes a 0 as the
    // picture's whole width or height.
    int cellW, cellH;
};

// The table the size test walks. A picture with fixed cells is listed with its row count and cell
// size, and one of free size with zeros. The numbered tiles and the portraits are added by the
// loops at the end.
std::vector<Picture> Pictures() {
    std::vector<Picture> list = {
        // The player.
        {"img/char/pakuso_stop.png", 2, 128, 128},
        {"img/char/pakuso_run.png", 6, 128, 128},
        {"img/char/pakuso_dash.png", 4, 128, 128},
        {"img/char/pakuso_jump.png", 0, 0, 0},
        {"img/char/pakuso_shot.png", 0, 0, 0},
        {"img/char/pakuso_shot2.png", 4, 192, 128},
        {"img/char/pakuso_jumpshot.png", 0, 0, 0},
        {"img/char/pakuso_jumpshot2.png", 4, 192, 128},
        {"img/char/pakuso_damage.png", 0, 0, 0},
        {"img/char/pakuso_bullet.png", 0, 0, 0},
        {"img/char/pakuso_tame_bullet.png", 0, 0, 0},
        {"img/char/pakuso_hp_box.png", 0, 0, 0},
        {"img/char/pakuso_hp.png", 0, 0, 0},
        {"img/char/job_blade.png", 0, 0, 0},
        {"img/char/job_shot.png", 0, 0, 0},
        {"img/char/job_9.png", 0, 0, 0},
        {"img/char/big_pakuso_stop.png", 2, 256, 256},
        {"img/char/big_pakuso_run.png", 6, 256, 256},
        {"img/char/big_pakuso_jump.png", 0, 0, 0},
        {"img/char/big_pakuso_punch.png", 0, 0, 0},
        {"img/char/big_pakuso_jump_attack.png", 0, 0, 0},
        {"img/char/bom_punch.png", 0, 0, 0},
        // Enemies.
        {"img/enemy/enemy00.png", 4, 64, 64},
        {"img/enemy/enemy01.png", 8, 64, 64},
        {"img/enemy/enemy02.png", 2, 96, 96},
        {"img/enemy/enemy03.png", 3, 96, 96},
        {"img/enemy/enemy04.png", 4, 64, 64},
        {"img/enemy/enemy05.png", 4, 64, 64},
        {"img/enemy/enemy06-1.png", 4, 64, 64},
        {"img/enemy/enemy06-2.png", 3, 64, 64},
        {"img/enemy/enemy07.png", 0, 0, 0},
        {"img/enemy/enemy08.png", 4, 64, 64},
        {"img/enemy/enemy09.png", 4, 64, 64},
        {"img/enemy/enemy10.png", 4, 64, 64},
        {"img/enemy/enemy11.png", 5, 64, 64},
        {"img/enemy/enemy12.png", 4, 64, 64},
        {"img/enemy/enemy13.png", 4, 64, 64},
        {"img/enemy/enemy14.png", 5, 96, 96},
        {"img/enemy/e_bullet.png", 0, 0, 0},
        // Bosses and their bullets.
        {"img/stage1/dorvi_stop.png", 2, 128, 128},
        {"img/stage1/dorvi_dash.png", 4, 128, 128},
        {"img/stage1/dorvi_huriage_jump.png", 1, 128, 128},
        {"img/stage1/dorvi_attack.png", 4, 192, 128},
        {"img/stage1/dorvi_jump_kiri.png", 4, 192, 128},
        {"img/stage1/dorvi_hurioroshi.png", 4, 192, 128},
        {"img/stage1/boss_hp_box.png", 0, 0, 0},
        {"img/stage1/boss_hp.png", 0, 0, 0},
        {"img/stage1/zangekidan.png", 0, 0, 0},
        {"img/stage1/shougekiha.png", 2, 128, 128},
        {"img/stage2/bixo_stop.png", 2, 128, 128},
        {"img/stage2/bixo_dash.png", 4, 128, 128},
        {"img/stage2/bixo_jump.png", 1, 128, 128},
        {"img/stage2/bixo_tsume.png", 4, 192, 128},
        {"img/stage2/bixo_kaiten.png", 1, 128, 128},
        {"img/stage2/bixo_kougeki.png", 0, 0, 0},
        {"img/stage3/pim_stop.png", 2, 128, 128},
        {"img/stage3/pim_aruki.png", 6, 128, 128},
        {"img/stage3/pim_saiyajin.png", 4, 128, 128},
        {"img/stage3/bixo_jump.png", 1, 128, 128},
        {"img/stage3/pim_huyuu.png", 4, 128, 128},
        {"img/stage3/pim_te_mae.png", 1, 128, 128},
        {"img/stage3/hinotama.png", 0, 0, 0},
        {"img/stage3/manji.png", 0, 0, 0},
        {"img/stage4/mosenda_stop.png", 2, 128, 128},
        {"img/stage4/mosenda_aruki.png", 6, 128, 128},
        {"img/stage4/mosenda_sakeme_in.png", 9, 192, 128},
        {"img/stage4/mosenda_sakeme_out.png", 9, 192, 128},
        {"img/stage4/mosenda_kasa.png", 1, 128, 128},
        {"img/stage4/mosenda_tama.png", 0, 0, 0},
        {"img/stage4/kelfia_stop.png", 2, 128, 128},
        {"img/stage4/kelfia_huyuu.png", 4, 128, 128},
        {"img/stage4/kelfia_ryoute.png", 1, 128, 128},
        {"img/stage4/kelfia_stop_shot.png", 1, 128, 128},
        {"img/stage4/lazer1.png", 0, 0, 0},
        // Effects and items.
        {"img/eff/zan_eff.png", 0, 0, 0},
        {"img/eff/hikari_eff.png", 0, 0, 0},
        {"img/eff/ring_eff.png", 0, 0, 0},
        {"img/eff/tame_eff1.png", 0, 0, 0},
        {"img/eff/tame_eff2.png", 0, 0, 0},
        {"img/eff/bixo_eff.png", 0, 0, 0},
        {"img/eff/kelfia_eff.png", 0, 0, 0},
        {"img/eff/kelfia_eff2.png", 0, 0, 0},
        {"img/eff/punch_eff.png", 0, 0, 0},
        {"img/eff/cutin_eff.png", 0, 0, 0},
        {"img/item/hp02.png", 0, 0, 0},
        {"img/item/hp01.png", 0, 0, 0},
        {"img/item/bom.png", 0, 0, 0},
        {"img/item/1up.png", 0, 0, 0},
        {"img/item/super.png", 0, 0, 0},
        // Screens and story.
        {"img/title/tovu.png", 1, 640, 480},
        {"img/title/gameover.jpg", 1, 640, 480},
        {"img/title/fin.jpg", 1, 640, 480},
        {"img/title/main.jpg", 1, 640, 480},
        {"img/title/start.png", 0, 0, 0},
        {"img/title/end.png", 0, 0, 0},
        {"img/title/config.png", 0, 0, 0},
        {"img/adv/adv_textbox.png", 0, 0, 0},
        {"img/adv/back1.jpg", 1, 640, 480},
        // Tiles.
        {"img/stage1/block/block_top.png", 1, 160, 160},
        {"img/stage1/block/block_01.png", 1, 160, 160},
        {"img/stage4/big_sakura.png", 5, 160, 160},
    };
    for (int i = 1; i <= 6; i++)
        list.push_back({"img/stage1/block/kaidan_0" + std::to_string(i) + ".png", 1, 160, 160});
    // Two digits with a leading zero, so the names run from tera_01 to tera_10; the fixed "0"
    // prefix of the loop above would turn the tenth into 010.
    for (int i = 1; i <= 10; i++) {
        char name[64];
        snprintf(name, sizeof name, "img/stage2/tera/tera_%02d.png", i);
        list.push_back({name, 1, 160, 160});
    }
    const char* cast[] = {"pakuso", "wumo", "dorvi", "bixo", "pim", "mosenda", "kelfia"};
    // Runs parallel to cast: the first has pictures 01 to 08, the second 01 to 04, and so on, 31
    // in all. A new name needs its count here and a higher bound in the loop below.
    const int expressions[] = {8, 4, 3, 4, 3, 7, 2};
    for (int c = 0; c < 7; c++)
        for (int e = 1; e <= expressions[c]; e++) {
            char name[64];
            snprintf(name, sizeof name, "img/adv/%s/%s_%02d.png", cast[c], cast[c], e);
            list.push_back({name, 0, 0, 0});
        }
    return list;
}

} // namespace

// A missing picture has size (0, 0) and ends the test at once, since nothing more can be said of
// it. A wrong format or size is only noted, and the walk goes on to the next picture.
TEST(DemoData, EveryPictureHasItsCells) {
    for (const Picture& p : Pictures()) {
        SCOPED_TRACE(p.path);
        auto [w, h] = PictureSize(p.path);
        ASSERT_GT(w, 0) << "missing or unreadable";
        ASSERT_GT(h, 0);
        // The length is tested first because substr would throw if the subtraction wrapped around
        // on a shorter name.
        bool jpg = p.path.size() > 4 && p.path.substr(p.path.size() - 4) == ".jpg";
        EXPECT_EQ(IsJpeg(p.path), jpg) << "a .jpg is a JPEG, a .png a PNG";
        if (p.cells == 0)
            continue;
        // The table describes one row of cells, 5 x 160 = 800 wide, but this sheet also has five
        // rows, so the one-row height check below would reject it.
        if (p.path == "img/stage4/big_sakura.png") { // 5 x 5 cells
            EXPECT_EQ(w, 800);
            EXPECT_EQ(h, 800);
            continue;
        }
        // One row of cells exactly, with no margin: enemy01 with 8 cells of 64 must be 512 x 64.
        EXPECT_EQ(w, p.cells * p.cellW);
        EXPECT_EQ(h, p.cellH);
    }
}

// The largest alpha on the outermost pixels of each cell of a PNG: at the top, the bottom and the
// two sides. -1 when the picture cannot be read.
struct EdgeAlpha {
    // The callers expect 0, so the starting -1 makes an unreadable picture fail instead of passing
    // as transparent.
    int top = -1, bottom = -1, left = -1, right = -1;
};

// Each result is the maximum over all cells of the sheet, so a single visible pixel on one cell's
// border is enough to show. Only PNG files can be read this way.
EdgeAlpha CellEdgeAlpha(const std::string& rel, int cellW, int cellH) {
    EdgeAlpha e;
    // Cairo hands back a surface object even when loading fails, with the error in its status.
    // That is why the destroy at the end runs on both paths.
    cairo_surface_t* s = cairo_image_surface_create_from_png((Data / rel).c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        int stride = cairo_image_surface_get_stride(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        // Rows are stride bytes apart, which may be more than 4 * w. Alpha is the top byte of the
        // 32-bit pixel, so it lies at offset 3 on a little-endian machine.
        auto alpha = [&](int x, int y) { return (int)d[y * stride + x * 4 + 3]; };
        // From here on a size of 0 has become the whole picture, which also keeps the remainders
        // below from dividing by zero.
        cellW = cellW ? cellW : w;
        cellH = cellH ? cellH : h;
        e = {0, 0, 0, 0};
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                // Position inside the cell: with cells 128 wide, x = 127 is the right edge of the
                // first cell and x = 128 gives 0, the left edge of the second. A corner pixel
                // counts for both of its edges.
                int cx = x % cellW, cy = y % cellH;
                if (cy == 0)
                    e.top = std::max(e.top, alpha(x, y));
                if (cy == cellH - 1)
                    e.bottom = std::max(e.bottom, alpha(x, y));
                if (cx == 0)
                    e.left = std::max(e.left, alpha(x, y));
                if (cx == cellW - 1)
                    e.right = std::max(e.right, alpha(x, y));
            }
    }
    cairo_surface_destroy(s);
    return e;
}

// Glows, bullets, effects, items and the bosses' attack pictures fade out before the border of
// each cell: none ends in a hard line where its picture ends.
TEST(DemoData, GlowingPicturesFadeOutBeforeTheirEdges) {
    // Sheets carry their cell size so that the inner borders are tested too: at 192 wide, columns
    // 191 and 192 must be clear as well as the outermost ones. The cells field is not read here.
    const Picture soft[] = {
        {"img/eff/bixo_eff.png", 0, 0, 0},
        {"img/eff/hikari_eff.png", 0, 0, 0},
        {"img/eff/kelfia_eff.png", 0, 0, 0},
        {"img/eff/kelfia_eff2.png", 0, 0, 0},
        {"img/eff/punch_eff.png", 0, 0, 0},
        {"img/eff/ring_eff.png", 0, 0, 0},
        {"img/eff/tame_eff1.png", 0, 0, 0},
        {"img/eff/tame_eff2.png", 0, 0, 0},
        {"img/eff/zan_eff.png", 0, 0, 0},
        {"img/char/bom_punch.png", 0, 0, 0},
        {"img/char/pakuso_bullet.png", 0, 0, 0},
        {"img/char/pakuso_tame_bullet.png", 0, 0, 0},
        {"img/enemy/e_bullet.png", 0, 0, 0},
        {"img/item/1up.png", 0, 0, 0},
        {"img/item/bom.png", 0, 0, 0},
        {"img/item/hp01.png", 0, 0, 0},
        {"img/item/hp02.png", 0, 0, 0},
        {"img/item/super.png", 0, 0, 0},
        {"img/stage1/zangekidan.png", 0, 0, 0},
        {"img/stage1/shougekiha.png", 2, 128, 128},
        {"img/stage1/dorvi_attack.png", 4, 192, 128},
        {"img/stage1/dorvi_jump_kiri.png", 4, 192, 128},
        {"img/stage1/dorvi_hurioroshi.png", 4, 192, 128},
        {"img/stage2/bixo_kougeki.png", 0, 0, 0},
        {"img/stage2/bixo_tsume.png", 4, 192, 128},
        {"img/stage3/hinotama.png", 0, 0, 0},
        {"img/stage3/manji.png", 0, 0, 0},
        {"img/stage3/pim_te_mae.png", 0, 0, 0},
        {"img/stage4/mosenda_tama.png", 0, 0, 0},
        {"img/stage4/mosenda_kasa.png", 0, 0, 0},
        {"img/stage4/lazer1.png", 0, 0, 0},
        {"img/stage4/kelfia_ryoute.png", 0, 0, 0},
        {"img/stage4/kelfia_stop_shot.png", 0, 0, 0},
    };
    for (const Picture& p : soft) {
        EdgeAlpha e = CellEdgeAlpha(p.path, p.cellW, p.cellH);
        EXPECT_EQ(e.top, 0) << p.path;
        EXPECT_EQ(e.bottom, 0) << p.path;
        EXPECT_EQ(e.left, 0) << p.path;
        EXPECT_EQ(e.right, 0) << p.path;
    }
}

// Every portrait stands inside its picture: hats, ears and wings keep clear of the top and the
// sides (the bust runs off the bottom, behind the text box).
TEST(DemoData, PortraitsKeepClearOfTheirTopAndSides) {
    // Counted so that a folder with no portraits in it cannot pass: the loop would then check
    // nothing.
    int portraits = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Data / "img/adv")) {
        // The text box shares the folder but is no portrait, so its edges are not held to this
        // rule.
        if (entry.path().extension() != ".png" || entry.path().filename() == "adv_textbox.png")
            continue;
        std::string rel = fs::relative(entry.path(), Data).string();
        // The zeros treat the portrait as one cell. The bottom value is left unchecked on purpose,
        // and an unreadable file still fails through its -1 values.
        EdgeAlpha e = CellEdgeAlpha(rel, 0, 0);
        EXPECT_EQ(e.top, 0) << rel;
        EXPECT_EQ(e.left, 0) << rel;
        EXPECT_EQ(e.right, 0) << rel;
        portraits++;
    }
    EXPECT_GE(portraits, 7);
}

// Every sample of a sound file (channels interleaved), or nothing when it cannot be read.
template <typename Sample> std::vector<Sample> ReadSound(const fs::path& path, SF_INFO* info) {
    // The caller passes info zeroed, as libsndfile wants when it opens a file for reading, and
    // gets the rate, channels and length back in it.
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, info);
    if (!f)
        return {};
    // A frame is one sample per channel, so 1000 stereo frames need room for 2000 samples.
    std::vector<Sample> samples((size_t)(info->frames * info->channels));
    // Decided at compile time because each read function takes only its own pointer type. Any type
    // other than short goes to the float branch, so float is the only other one that compiles.
    if constexpr (std::is_same_v<Sample, short>)
        sf_read_short(f, samples.data(), (sf_count_t)samples.size());
    else
        sf_read_float(f, samples.data(), (sf_count_t)samples.size());
    sf_close(f);
    return samples;
}

// Every sound effect starts and ends on silence (no click) and stays below full scale (no
// clipping).
TEST(DemoData, SoundEffectsStartAndEndOnSilenceWithoutClipping) {
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(Data / "se")) {
        std::string name = entry.path().filename().string();
        SF_INFO info = {};
        std::vector<short> samples = ReadSound<short>(entry.path(), &info);
        // Stops here on an unreadable or empty file, since front and back below need at least one
        // sample.
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_EQ(samples.front(), 0) << name;
        EXPECT_EQ(samples.back(), 0) << name;
        int peak = 0;
        // Worked out as int, because the lowest sample, -32768, has a magnitude that does not fit
        // a short. A peak of 32766 is the highest that passes.
        for (short v : samples)
            peak = std::max(peak, std::abs((int)v));
        EXPECT_LT(peak, 32767) << name << " clips";
        sounds++;
    }
    EXPECT_GE(sounds, 20);
}

// The music's band above 8 kHz belongs to the drums: between their hits it falls below -70 dBFS
// (no hiss from the instruments' harmonics), while the hits still reach it.
TEST(DemoData, MusicIsQuietAbove8kHzBetweenDrumHits) {
    for (const auto& entry : fs::directory_iterator(Data / "bgm")) {
        std::string name = entry.path().filename().string();
        SF_INFO info = {};
        std::vector<float> pcm = ReadSound<float>(entry.path(), &info);
        ASSERT_FALSE(pcm.empty()) << name;
        // The left channel through an eighth-order Butterworth high-pass at 8 kHz.
        std::vector<double> x((size_t)info.frames);
        // Samples are interleaved, so stepping by the channel count picks the first channel: 0, 2,
        // 4 and so on in a stereo file.
        for (size_t i = 0; i < x.size(); i++)
            x[i] = pcm[i * info.channels];
        // Four second-order sections in a row make the eighth order. These Q values are the
        // Butterworth ones, 1 / (2 cos a) for a = 11.25, 33.75, 56.25 and 78.75 degrees, and only
        // all four together give the flat response.
        for (double q : {0.50979558, 0.60134489, 0.89997622, 2.56291545}) {
            // w is the cutoff as an angle per sample: at 48000 Hz it is pi / 3 and c is 0.5. The
            // rate must be above 16000 Hz for 8 kHz to lie below half of it.
            double w = 2 * M_PI * 8000 / info.samplerate, alpha = sin(w) / (2 * q), c = cos(w);
            double a0 = 1 + alpha;
            // The three b values add up to zero, so a constant input gives nothing out, as a
            // high-pass must. Everything is divided by a0 beforehand to spare the division in the
            // loop.
            double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0;
            double a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
            // Each section starts from silence with a memory of its own; values left from the
            // section before would disturb its start.
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            for (double& v : x) {
                double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
                // The older values are shifted before the newer ones overwrite them, and x1 takes
                // v before v is replaced. The output is written back into x, which makes it the
                // next section's input.
                x2 = x1, x1 = v, y2 = y1, y1 = y;
                v = y;
            }
        }
        // At 44100 Hz this is 882 samples, short enough to fall between two drum hits.
        size_t window = (size_t)info.samplerate / 50; // 20 ms
        std::vector<double> levels;
        // A last piece shorter than a window is left out, so each level averages the same number
        // of samples.
        for (size_t at = window; at + window <= x.size(); at += window) { // past the filter's start
            double sum = 0;
            for (size_t i = at; i < at + window; i++)
                sum += x[i] * x[i];
            // Mean power in decibels, where a mean square of 1 is 0 dB and 1e-7 is -70 dB. The
            // floor of 1e-20 keeps log10 away from zero and reads as -200 dB.
            levels.push_back(10 * log10(std::max(sum / window, 1e-20)));
        }
        // More than 100 windows means over two seconds of music, enough for the tenth taken below
        // to mean something.
        ASSERT_GT(levels.size(), 100u) << name;
        std::sort(levels.begin(), levels.end());
        // The levels are sorted from quiet to loud, so with 1000 windows this is number 100 from
        // the bottom: about a tenth of the track has to be this quiet. The last entry is the
        // loudest window.
        EXPECT_LT(levels[levels.size() / 10], -70.0) << name << ": the floor between hits";
        EXPECT_GT(levels.back(), -45.0) << name << ": the hats and snares";
    }
}

TEST(DemoData, BackgroundsCoverEveryCameraPosition) {
    // The background moves by camera/-11 across and camera/-28 (stage 1) or /-7 down: the widest
    // camera is 19840, the lowest 5280 on stage 1 and 960 elsewhere.
    struct Case {
        const char* path;
        // The furthest shift plus one 640 x 480 screen, with fractions dropped: 19840 / 11 gives
        // 1803, 5280 / 28 gives 188 and 960 / 7 gives 137. A wider camera range needs these worked
        // out again.
        int needW, needH;
    } cases[] = {{"img/stage1/stage1.jpg", 1803 + 640, 188 + 480},
                 {"img/stage2/stage2.jpg", 1803 + 640, 137 + 480},
                 {"img/stage3/stage3.jpg", 1803 + 640, 137 + 480},
                 {"img/stage4/stage4.jpg", 1803 + 640, 137 + 480}};
    for (const Case& c : cases) {
        // A missing background has size (0, 0) and fails each check below, without keeping the
        // other stages from being tested.
        auto [w, h] = PictureSize(c.path);
        EXPECT_TRUE(IsJpeg(c.path)) << c.path;
        EXPECT_GE(w, c.needW) << c.path;
        EXPECT_GE(h, c.needH) << c.path;
    }
}

TEST(DemoData, EverySoundAndTrackIsThere) {
    // These are file names without the extension and must match letter for letter, including the
    // odd spellings and the space in "ch_zan (3)".
    const char* effects[] = {
        "pakuso_shot", "ch_jump",       "ch_dash",        "ch_damage",      "pakuso_tameshot",
        "ch_death",    "e_damage",      "e_death",        "e_atack",        "tame",
        "mode_change", "button_kettei", "button_sentaku", "ch_bomb",        "boss_shot",
        "ch_punch",    "ch_zan (3)",    "damage_kiri",    "e_damage_punch", "b_zan",
        "mosend_warp", "get_hp_up",     "get_1up",        "get_super",      "get_bom_up",
        "kelf_tame",   "bomb"};
    for (const char* e : effects) {
        std::string b = Read(std::string("se/") + e + ".wav");
        // A plain WAV header takes 44 bytes, so a longer file has something after it. Bytes 4 to 7
        // hold a length, which is why the second mark is looked for at 8.
        EXPECT_TRUE(b.size() > 44 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0)
            << e;
    }
    std::vector<std::string> tracks = {"ttl_0", "muteki_0", "ed_0"};
    for (int s = 0; s < 5; s++) {
        tracks.push_back("stg_" + std::to_string(s));
        tracks.push_back("boss_" + std::to_string(s));
    }
    for (const std::string& t : tracks) {
        std::string b = Read("bgm/" + t + ".ogg");
        // OggS only names the container, which can carry other codecs, so the codec's own name has
        // to turn up as well.
        EXPECT_TRUE(b.size() > 1000 && b.compare(0, 4, "OggS") == 0 &&
                    b.find("vorbis") != std::string::npos)
            << t;
    }
}

TEST(DemoData, TerrainFilesParseAndStayInTheTable) {
    for (int s = 1; s <= 4; s++) {
        std::string b = Read("mapdat/stage" + std::to_string(s) + "map.txt");
        ASSERT_FALSE(b.empty()) << s;
        size_t lines = 0, at = 0;
        while (at < b.size()) {
            // Each turn cuts one line and then steps over its two end bytes. A last line without
            // CR LF finds no end and stops the test, so a good file leaves the loop exactly at its
            // size.
            size_t end = b.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
            std::string line = b.substr(at, end - at);
            int x1, y1, x2, y2;
            // A blank line fails here too, because sscanf then finds no number at all.
            ASSERT_EQ(sscanf(line.c_str(), "%d, %d, %d, %d", &x1, &y1, &x2, &y2), 4) << line;
            EXPECT_FALSE(x1 == x2 && y1 == y2) << "zero-length segment " << line;
            // Floors run left to right, walls are vertical: no ceilings, nothing steeper than
            // 45 degrees that is not a wall.
            EXPECT_TRUE(x1 == x2 || (x2 > x1 && std::abs(y2 - y1) < (x2 - x1))) << line;
            lines++;
            at = end + 2;
        }
        // 512 segments still pass and 513 do not. The lower bound catches a file that parses but
        // holds next to nothing.
        EXPECT_LE(lines, 512u);
        EXPECT_GT(lines, 10u);
    }
}

TEST(DemoData, TileMapsUseLoadedTilesOnly) {
    // Per stage: the tile numbers its pictures (and earlier stages' that stay loaded) provide.
    std::set<int> loaded[4] = {
        {0, 1, 2, 3, 4, 32}, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 32}, {}, {}};
    // Tiles carry over from stage to stage, so the third set starts from the second and adds its
    // own three.
    loaded[2] = loaded[1];
    loaded[2].insert({5, 6, 7});
    loaded[3] = {0, 1, 2, 3, 4, 5, 6, 7};
    // 8 to 32 are 25 numbers, one for each cell of the 5 x 5 tree picture.
    for (int t = 8; t <= 32; t++)
        loaded[3].insert(t); // the tree's cells replace 8..32
    for (int s = 0; s < 4; s++) {
        std::string b = Read("blockmat/stage" + std::to_string(s + 1) + ".txt");
        int cells = 0;
        for (char c : b) {
            // Line ends are skipped and not counted, so the length of the rows is not tested, only
            // the total below.
            if (c == '\n' || c == '\r')
                continue;
            // One letter is one tile: 'A' is 0, 'K' is 10 and 'a' is 32, the highest in use. A
            // character below 'A' gives a negative number, which is in none of the sets.
            int tile = c - 'A';
            EXPECT_TRUE(loaded[s].count(tile)) << "stage " << s + 1 << " tile " << tile;
            cells++;
        }
        // 4608 cells. A missing file has none and fails here.
        EXPECT_EQ(cells, 36 * 128) << s;
    }
}

TEST(DemoData, EnemyAndItemListsKeepToTheFormat) {
    // Gathered over all five stages and checked only after the loop, since no single stage has to
    // show everything.
    std::set<int> behaviours, kinds;
    for (int s = 0; s <= 4; s++) {
        std::string enemies = Read("csv/stage" + std::to_string(s) + ".csv");
        std::string items = Read("csv/item" + std::to_string(s) + ".csv");
        ASSERT_FALSE(enemies.empty());
        ASSERT_FALSE(items.empty());
        // The loops below rely on this. Without a final line feed, find returns npos, npos + 1
        // wraps round to 0, and the walk would start over from the top without end.
        ASSERT_EQ(enemies.back(), '\n') << "the last line needs its line feed";
        ASSERT_EQ(items.back(), '\n');
        // New for each stage: a slot may come back in another stage but not twice in the same one.
        std::set<int> slots;
        size_t at = 0;
        int line = 0;
        while (at < enemies.size()) {
            size_t end = enemies.find('\n', at);
            std::string l = enemies.substr(at, end - at);
            at = end + 1;
            // The first two lines of each file are passed over unread; entries start on the third.
            if (line++ < 2)
                continue;
            // Three whole numbers, three with fractions and three whole ones, in the order of the
            // format string below; the types here must change together with it.
            int slot, behaviour, set, life, bh, bw;
            float reach, x, y;
            ASSERT_EQ(sscanf(l.c_str(), "%d,%d,%d,%f,%f,%f,%d,%d,%d", &slot, &behaviour, &set,
                             &reach, &x, &y, &life, &bh, &bw),
                      9)
                << l;
            // The range is tested first, so only a valid slot is put in the set. insert reports
            // false when the slot is there already, which fails a duplicate.
            EXPECT_TRUE(slot >= 0 && slot < 256 && slots.insert(slot).second) << l;
            if (behaviour == 3 || behaviour == 7) {
                EXPECT_LT(slot, 128) << "a shooter needs a bullet group: " << l;
            }
            EXPECT_TRUE(behaviour >= 0 && behaviour < 15 && set >= 0 && set < 15) << l;
            EXPECT_GE(x, 1200) << "the start stays clear: " << l;
            behaviours.insert(behaviour);
        }
        at = 0;
        // Both counters are shared with the enemy list, so they go back to zero before the item
        // list is walked.
        line = 0;
        while (at < items.size()) {
            size_t end = items.find('\n', at);
            std::string l = items.substr(at, end - at);
            at = end + 1;
            if (line++ < 2)
                continue;
            int slot, kind;
            float x, y, r;
            ASSERT_EQ(sscanf(l.c_str(), "%d,%f,%f,%f,%d", &slot, &x, &y, &r, &kind), 5) << l;
            EXPECT_TRUE(slot >= 0 && slot < 64 && kind >= 0 && kind < 5) << l;
            kinds.insert(kind);
        }
    }
    // The values were held to 0 to 14 above, so 15 different ones mean that each appears at least
    // once. The five item kinds work the same way.
    EXPECT_EQ(behaviours.size(), 15u) << "every behaviour appears somewhere";
    EXPECT_EQ(kinds.size(), 5u) << "every item kind appears somewhere";
}

TEST(DemoData, ScriptsKeepToTheFormat) {
    std::vector<std::string> scripts = {"0_0"};
    // The scripts ending in _1 stop at stage 3 here, while _2 and _3 go on to stage 4; with 0_0
    // and 5_1 that makes 16 files.
    for (int s = 0; s <= 3; s++)
        scripts.push_back(std::to_string(s) + "_1");
    for (int s = 0; s <= 4; s++) {
        scripts.push_back(std::to_string(s) + "_2");
        scripts.push_back(std::to_string(s) + "_3");
    }
    scripts.push_back("5_1");
    for (const std::string& name : scripts) {
        SCOPED_TRACE(name);
        std::string b = Read("csv/" + name + ".csv");
        ASSERT_FALSE(b.empty());
        // The opposite of the enemy and item lists, which must end with a line feed. Here a
        // closing CR LF would make the splitting below produce one more, empty line.
        ASSERT_NE(b.substr(b.size() - 2), "\r\n") << "no empty last line";
        std::vector<std::string> lines;
        size_t at = 0;
        while (at <= b.size()) {
            size_t end = b.find("\r\n", at);
            // The last line has no line end and runs to the end of the file. Stepping two past it
            // then takes at beyond the size, which ends the loop.
            if (end == std::string::npos)
                end = b.size();
            lines.push_back(b.substr(at, end - at));
            at = end + 2;
        }
        ASSERT_LE(lines.size(), 99u);
        int pageLines = 0;
        for (const std::string& l : lines) {
            size_t comma = l.find(',');
            ASSERT_NE(comma, std::string::npos) << l;
            ASSERT_LT(comma, 50u) << "names are at most 49 bytes";
            ASSERT_EQ(l.find('/'), std::string::npos);
            // 4 one-digit fields and 2 numbers, twice, each followed by a comma, then the text.
            size_t p = comma + 1;
            for (int half = 0; half < 2; half++) {
                for (int k = 0; k < 4; k++) {
                    // A short line cannot lead past its end: the comma is looked at only after a
                    // digit was found, and a string may be read at its own length, where it holds
                    // a null character.
                    ASSERT_TRUE(isdigit((unsigned char)l[p]) && l[p + 1] == ',') << l;
                    p += 2;
                }
                for (int k = 0; k < 2; k++) {
                    size_t next = l.find(',', p);
                    // Also catches a missing comma, since npos minus p is far above 4. What the
                    // number consists of is not tested, only its length.
                    ASSERT_LE(next - p, 4u) << l;
                    p = next + 1;
                }
            }
            std::string text = l.substr(p);
            ASSERT_LE(text.size(), 255u);
            // Characters take two bytes, so only an odd length leaves room for a single mark: 21
            // bytes ending in C are ten characters and the mark. In an even length a final C is
            // the second half of a character and marks nothing.
            bool page = !text.empty() && text.back() == 'C' && text.size() % 2 == 1;
            size_t chars = page ? text.size() - 1 : text.size();
            ASSERT_EQ(chars % 2, 0u) << "double-byte characters only";
            for (size_t i = 0; i < chars; i += 2) {
                // In "{jump}" the closing brace is 5 bytes on, an odd distance, so the whole word
                // takes 6 bytes and keeps the pairs aligned. Setting i to one before the brace
                // lets the loop's step of 2 land just after it.
                if (text[i] == '{') { // a key word, an even number of bytes, filled in full width
                    size_t close = text.find('}', i);
                    ASSERT_NE(close, std::string::npos) << text;
                    ASSERT_EQ((close - i) % 2, 1u) << text;
                    i = close - 1;
                    continue;
                }
                // The cast matters where char is signed: 0x81 would otherwise compare as a
                // negative number and fail.
                ASSERT_GE((unsigned char)text[i], 0x81) << "a lead byte at every even offset";
            }
            ASSERT_NE((unsigned char)text[0], 'X');
            // Counted before the mark is looked at, so the marked line belongs to its own page and
            // a fourth line has to carry the mark. Lines with empty text count as well.
            pageLines++;
            ASSERT_LE(pageLines, 4) << "at most four shown lines a page";
            if (page)
                pageLines = 0;
        }
        // Anything other than 0 means that lines follow the last mark.
        EXPECT_EQ(pageLines, 0) << "the last page ends with its mark";
    }
}

TEST(DemoData, GeneratorWritesTheSameBytesEveryTime) {
    fs::path again = fs::path(PAKUSO_TEST_TMP) / "mkdat_again";
    // Clears what an interrupted run may have left, so that old files are neither compared nor
    // counted.
    fs::remove_all(again);
    // The quotes keep paths with spaces whole. Only the standard output is dropped, so the
    // generator's error messages still reach the test log.
    std::string command = std::string("'") + PAKUSO_MKDAT + "' '" + again.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    size_t files = 0, bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again / "dat")) {
        if (!entry.is_regular_file())
            continue;
        fs::path rel = fs::relative(entry.path(), again / "dat");
        std::ifstream a(entry.path(), std::ios::binary), b(Data / rel, std::ios::binary);
        std::string x((std::istreambuf_iterator<char>(a)), {}),
            y((std::istreambuf_iterator<char>(b)), {});
        // Compared as a plain condition so that a failure prints the file's name; an equality
        // check would print the binary contents of both files.
        EXPECT_TRUE(x == y) << rel << " differs between two runs";
        files++;
        bytes += x.size();
    }
    // Makes sure that the comparison saw a full set of files and did not pass on a nearly empty
    // folder.
    EXPECT_GT(files, 200u);
    EXPECT_LT(bytes, 40u * 1024 * 1024) << "the demo data stays under 40 MB";
    fs::remove_all(again);
}
