// The picture and sound format checks on the named seeds of the fuzz corpora, with no SDL linked:
// what each file is, or why the kit refuses it before decoding.
#include "kit/picture_format.h"
#include "kit/sound_format.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Seed(const std::string& corpus, const std::string& name) {
    std::ifstream in(std::filesystem::path(PAKUSO_FUZZ_CORPUS) / corpus / name, std::ios::binary);
    EXPECT_TRUE(in) << corpus << "/" << name;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(PictureFormat, SeedsAreWholePicturesOrRefused) {
    const struct {
        const char* name;
        const char* kind; // null: refused
    } cases[] = {
        {"hp01.png", "PNG"},  {"pakuso_hp.png", "PNG"},   {"bom.png", "PNG"},
        {"small.jpg", "JPG"}, {"progressive.jpg", "JPG"}, {"chunk-past-the-end.png", nullptr},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes = Seed("picture", c.name);
        int w = 0, h = 0;
        const char* kind = KitPictureKind(bytes.data(), (long)bytes.size(), &w, &h);
        EXPECT_STREQ(kind, c.kind) << c.name;
        if (c.kind) {
            EXPECT_GT(w, 0) << c.name;
            EXPECT_GT(h, 0) << c.name;
            // Cut short, none of them is whole any more.
            EXPECT_EQ(KitPictureKind(bytes.data(), (long)bytes.size() / 2, &w, &h), nullptr)
                << c.name;
        }
    }
}

TEST(SoundFormat, SeedsPlayOrAreRefusedWithWhy) {
    const struct {
        const char* name;
        const char* problem; // null: fine
    } cases[] = {
        {"beep.wav", nullptr},
        {"stereo8.wav", nullptr},
        {"adpcm.wav", nullptr},
        {"loop.ogg", nullptr},
        {"data-claims-gigabytes.wav", nullptr}, // held to what the file has
        {"header-only.wav", nullptr},           // told once decoded: it holds no sound
        {"rate-1hz.wav", "its sample rate is outside 4000 to 192000 Hz"},
        {"rate-100hz.wav", "its sample rate is outside 4000 to 192000 Hz"},
        {"twelve-bits.wav", "its bit depth is none the mixer converts"},
        {"ogg-rate-1hz.ogg", "its sample rate is outside 4000 to 192000 Hz"},
        {"ogg-thirty-minutes.ogg", "it lasts more than ten minutes"},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes = Seed("sound", c.name);
        const char* problem = KitSoundFileProblem(&bytes);
        EXPECT_STREQ(problem, c.problem) << c.name;
    }
    std::vector<unsigned char> noise(500, 'x');
    EXPECT_STREQ(KitSoundFileProblem(&noise), "not a WAV or Ogg Vorbis sound that decodes");
}

// The one cell-cutting rule: row by row, only cells wholly inside the picture, nothing from a
// cutting that makes no cells (no division by a zero column count).
TEST(PictureFormat, CellsAreCutRowByRowInsideThePicture) {
    const struct {
        int i, columns, rows, cellW, cellH, w, h;
        bool made;
        KitCell cell;
    } cases[] = {
        {0, 2, 2, 10, 20, 20, 40, true, {0, 0, 10, 20}},
        {3, 2, 2, 10, 20, 20, 40, true, {10, 20, 10, 20}},
        {1, 2, 2, 10, 20, 15, 40, false, {}},  // reaches past the right edge
        {2, 2, 2, 10, 20, 20, 30, false, {}},  // reaches past the bottom
        {4, 2, 2, 10, 20, 20, 40, false, {}},  // beyond the cutting
        {0, 0, 2, 10, 20, 20, 40, false, {}},  // no columns
        {0, 2, 2, 0, 20, 20, 40, false, {}},   // empty cells
        {0, 2, 2, -10, 20, 20, 40, false, {}}, // negative cells
        {-1, 2, 2, 10, 20, 20, 40, false, {}},
    };
    for (const auto& c : cases) {
        KitCell cell = {-1, -1, -1, -1};
        EXPECT_EQ(KitCutCell(c.i, c.columns, c.rows, c.cellW, c.cellH, c.w, c.h, &cell), c.made)
            << c.i << " of " << c.columns << "x" << c.rows;
        if (c.made) {
            EXPECT_EQ(cell.x, c.cell.x);
            EXPECT_EQ(cell.y, c.cell.y);
            EXPECT_EQ(cell.w, c.cell.w);
            EXPECT_EQ(cell.h, c.cell.h);
        }
    }
}
