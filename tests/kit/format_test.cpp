// The picture and sound format checks on the named seeds of the fuzz corpora, with no SDL linked:
// what each file is, or why the kit refuses it before decoding.
#include "kit/picture_format.h"
#include "kit/sound_format.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A RIFF chunk: its name, its size as given (the true one unless said), its bytes, and the pad
// byte an odd size takes.
std::string Chunk(const std::string& name, const std::string& body, long long size = -1,
                  bool pad = true) {
    // A given size goes into the header unchecked, so a case can claim 5000 bytes over a body of
    // 2000.
    unsigned long n = size < 0 ? (unsigned long)body.size() : (unsigned long)size;
    std::string c = name;
    // Lowest byte first: 2000 is 0x7D0 and is written D0 07 00 00.
    for (int i = 0; i < 4; i++)
        c += (char)(n >> (8 * i) & 0xFF);
    c += body;
    // The pad follows the real body length and is not counted in the size: "abc" is written as
    // size 3, then four bytes.
    if (pad && body.size() % 2)
        c += '\0';
    return c;
}

// Writes the low bytes first and drops whatever does not fit: Le(0xFFFE, 2) gives FE FF.
std::string Le(unsigned long v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; i++)
        s += (char)(v >> (8 * i) & 0xFF);
    return s;
}

// A "fmt " chunk's body: tag, channels, rate, block size (a frame's unless given), bits (16
// bytes; 40 in the extensible layout, whose sub-format is the given tag).
std::string Format(unsigned tag, unsigned channels, unsigned long rate, unsigned bits,
                   bool extensible = false, unsigned block = 0) {
    block = block ? block : channels * bits / 8;
    std::string f = Le(extensible ? 0xFFFE : tag, 2) + Le(channels, 2) + Le(rate, 4) +
                    Le(rate * block, 4) + Le(block, 2) + Le(bits, 2);
    if (extensible)
        f += Le(22, 2) + Le(bits, 2) + Le(0, 4) + Le(tag, 2) +
             std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return f;
}

std::vector<unsigned char> Riff(const std::string& chunks) {
    // The RIFF size leaves out its own 8-byte header but includes the 4 bytes of "WAVE", hence the
    // 4.
    std::string file = "RIFF" + Le(chunks.size() + 4, 4) + "WAVE" + chunks;
    return std::vector<unsigned char>(file.begin(), file.end());
}

std::vector<unsigned char> Seed(const std::string& corpus, const std::string& name) {
    std::ifstream in(std::filesystem::path(PAKUSO_FUZZ_CORPUS) / corpus / name, std::ios::binary);
    // Does not stop the test: a seed that cannot be opened is reported by name and read as an
    // empty file, and the checks after it go on.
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
        // EXPECT_STREQ takes null pointers and holds two nulls equal, so one line covers both
        // accepted and refused seeds.
        EXPECT_STREQ(kind, c.kind) << c.name;
        // A refused picture has no size worth checking, and cutting it short would prove nothing
        // more.
        if (c.kind) {
            EXPECT_GT(w, 0) << c.name;
            EXPECT_GT(h, 0) << c.name;
            // Cut short, none of them is whole any more.
            EXPECT_EQ(KitPictureKind(bytes.data(), (long)bytes.size() / 2, &w, &h), nullptr)
                << c.name;
        }
    }
}

namespace {

// A JPEG of markers only: a progressive frame header, then scans (each a header and a byte of
// coded data), then the end marker.
std::vector<unsigned char> JpegOfScans(int scans) {
    std::string j = "\xFF\xD8";
    j += std::string("\xFF\xC2\x00\x0B\x08\x00\x10\x00\x10\x01\x01\x11\x00", 13);
    for (int i = 0; i < scans; i++)
        j += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\x55", 11);
    j += "\xFF\xD9";
    return std::vector<unsigned char>(j.begin(), j.end());
}

} // namespace

// Each scan of a progressive JPEG is a pass over the whole picture: a file of more scans than
// encoders write is refused from its markers, before any decoding (a valid progression of 2,000
// scans kept the decoder busy for seconds).
TEST(PictureFormat, JpegsOfTooManyScansAreRefusedWithWhy) {
    int w = 0, h = 0;
    const char* why = nullptr;
    std::vector<unsigned char> most = JpegOfScans(KitMaxJpegScans);
    EXPECT_STREQ(KitPictureKind(most.data(), (long)most.size(), &w, &h, &why), "JPG");
    EXPECT_EQ(why, nullptr);
    EXPECT_EQ(w, 16);
    std::vector<unsigned char> more = JpegOfScans(KitMaxJpegScans + 1);
    EXPECT_EQ(KitPictureKind(more.data(), (long)more.size(), &w, &h, &why), nullptr);
    EXPECT_STREQ(why, "a progressive JPEG of more than 100 scans (real pictures have a few dozen "
                      "at most)");
}

// A chunk the decoder needs (its type a capital first) with a wrong check sum is refused before
// anything is inflated; an ancillary chunk's, which the decoder passes over, is not.
TEST(PictureFormat, PngsWithADamagedNeededChunkAreRefusedWithWhy) {
    std::vector<unsigned char> png = Seed("picture", "hp01.png");
    // The chunks in turn: the first IDAT's last check-sum byte, and an ancillary chunk added.
    size_t idat = 0;
    for (size_t at = 8; at + 8 <= png.size();) {
        size_t length = (size_t)png[at] << 24 | (size_t)png[at + 1] << 16 |
                        (size_t)png[at + 2] << 8 | png[at + 3];
        if (memcmp(&png[at + 4], "IDAT", 4) == 0) {
            idat = at + 8 + length + 3;
            break;
        }
        at += 12 + length;
    }
    ASSERT_GT(idat, 0u);
    int w, h;
    const char* why = nullptr;
    std::vector<unsigned char> damaged = png;
    damaged[idat] ^= 1;
    EXPECT_EQ(KitPictureKind(damaged.data(), (long)damaged.size(), &w, &h, &why), nullptr);
    EXPECT_STREQ(why, "a PNG with a damaged chunk of picture data (its check sum is wrong)");
    std::vector<unsigned char> note = png;
    const unsigned char text[] = {0, 0, 0, 1, 't', 'E', 'X', 't', 'x', 1, 2, 3, 4};
    note.insert(note.begin() + 33, text, text + sizeof text); // after IHDR, a wrong check sum
    EXPECT_STREQ(KitPictureKind(note.data(), (long)note.size(), &w, &h, &why), "PNG");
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
        {"data-claims-gigabytes.wav", nullptr}, // cut short: played as far as it goes
        {"header-only.wav", "its data chunk holds no sound"},
        {"rate-1hz.wav", "its sample rate is outside 4000 to 192000 Hz"},
        {"rate-100hz.wav", "its sample rate is outside 4000 to 192000 Hz"},
        {"twelve-bits.wav", "its bit depth is none the mixer converts"},
        {"ogg-rate-1hz.ogg", "its sample rate is outside 4000 to 192000 Hz"},
        {"ogg-thirty-minutes.ogg", "it lasts more than ten minutes"},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes = Seed("sound", c.name);
        const char* problem = KitSoundFileProblem(bytes);
        EXPECT_STREQ(problem, c.problem) << c.name;
    }
    std::vector<unsigned char> noise(500, 'x');
    EXPECT_STREQ(KitSoundFileProblem(noise), "not a WAV or Ogg Vorbis sound that decodes");
}

// The one cell-cutting rule: row by row, only cells wholly inside the picture, nothing from a
// cutting that makes no cells (no division by a zero column count).
TEST(PictureFormat, CellsAreCutRowByRowInsideThePicture) {
    // Cell i sits in column i % columns and row i / columns. Cell 3 of a 2 x 2 cutting into 10 x
    // 20 cells is therefore column 1, row 1, and starts at (10, 20). Cell 1 spans x from 10 to 20,
    // which a picture 15 wide cannot hold.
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
        // No expected cell contains -1, so a cell reported as made but never filled in fails the
        // checks below.
        KitCell cell = {-1, -1, -1, -1};
        EXPECT_EQ(KitCutCell(c.i, c.columns, c.rows, c.cellW, c.cellH, c.w, c.h, &cell), c.made)
            << c.i << " of " << c.columns << "x" << c.rows;
        // The cell's contents are checked only when one was made; for a refused one just the
        // return value counts.
        if (c.made) {
            EXPECT_EQ(cell.x, c.cell.x);
            EXPECT_EQ(cell.y, c.cell.y);
            EXPECT_EQ(cell.w, c.cell.w);
            EXPECT_EQ(cell.h, c.cell.h);
        }
    }
}

// The kit reads WAV files itself, by written rules: one format chunk before one data chunk, every
// size within the file but a data chunk cut short, odd sizes padded, other chunks skipped; PCM,
// floating point, A-law, µ-law and ADPCM in a layout that goes with the channels.
TEST(SoundFormat, WavesAreReadByTheirChunkRules) {
    const std::string pcm16 = Chunk("fmt ", Format(1, 1, 22050, 16));
    const std::string tone = std::string(2000, '\x10');
    auto adpcm = [](unsigned tag, unsigned channels, unsigned block, unsigned bits = 4) {
        return Chunk("fmt ", Format(tag, channels, 22050, bits, false, block));
    };
    const struct {
        const char* what;
        std::string chunks;
        const char* problem; // null: read
        unsigned long bytes; // the samples read
        bool cutShort = false;
    } cases[] = {
        {"plain", pcm16 + Chunk("data", tone), nullptr, 2000},
        {"an odd chunk padded before the data", pcm16 + Chunk("LIST", "abc") + Chunk("data", tone),
         nullptr, 2000},
        {"an odd last chunk without its pad",
         Chunk("fmt ", Format(1, 1, 8000, 8)) + Chunk("data", "abc", -1, false), nullptr, 3},
        {"a chunk after the data", pcm16 + Chunk("data", tone) + Chunk("LIST", "info"), nullptr,
         2000},
        {"a last frame cut short", pcm16 + Chunk("data", "abc", -1, false), nullptr, 2},
        {"extensible", Chunk("fmt ", Format(1, 2, 44100, 16, true)) + Chunk("data", tone), nullptr,
         2000},
        {"24 bits", Chunk("fmt ", Format(1, 1, 44100, 24)) + Chunk("data", tone.substr(0, 999)),
         nullptr, 999},
        {"64-bit floating point", Chunk("fmt ", Format(3, 1, 44100, 64)) + Chunk("data", tone),
         nullptr, 2000},
        {"a data chunk cut short", pcm16 + Chunk("data", tone, 5000), nullptr, 2000, true},
        {"a data chunk whose size wraps", pcm16 + Chunk("data", tone, 0xFFFFFFF8), nullptr, 2000,
         true},
        {"IMA ADPCM", adpcm(17, 1, 256) + Chunk("data", tone), nullptr, 2000},
        {"Microsoft ADPCM in stereo", adpcm(2, 2, 512) + Chunk("data", tone), nullptr, 2000},
        {"an ADPCM block cut short", adpcm(17, 2, 512) + Chunk("data", tone, 5000), nullptr, 1536,
         true}, // the whole blocks before it
        {"a last ADPCM block shorter than the others", adpcm(17, 2, 512) + Chunk("data", tone),
         nullptr, 2000},
        {"mu-law", Chunk("fmt ", Format(7, 1, 8000, 8)) + Chunk("data", tone), nullptr, 2000},
        {"extensible A-law", Chunk("fmt ", Format(6, 2, 8000, 8, true)) + Chunk("data", tone),
         nullptr, 2000},
        {"two format chunks", pcm16 + pcm16 + Chunk("data", tone), "it has two format chunks", 0},
        {"two data chunks", pcm16 + Chunk("data", tone) + Chunk("data", tone),
         "it has two data chunks", 0},
        {"two data chunks whose sizes wrap",
         pcm16 + Chunk("data", "ab") + Chunk("data", "", 0xFFFFFFFE, false),
         "a chunk runs past the end of the file", 0},
        {"data before the format", Chunk("data", tone) + pcm16,
         "its data chunk comes before its format chunk", 0},
        {"another chunk past the end", pcm16 + Chunk("LIST", tone, 5000),
         "a chunk runs past the end of the file", 0},
        {"a format chunk past the end", Chunk("fmt ", Format(1, 1, 22050, 16), 5000),
         "a chunk runs past the end of the file", 0},
        {"a cut data chunk before its format", Chunk("data", tone, 5000),
         "a chunk runs past the end of the file", 0},
        {"a cut chunk header", pcm16 + Chunk("data", tone) + "LI",
         "it ends inside a chunk's header", 0},
        {"no data", pcm16, "it has no data chunk", 0},
        {"no format", Chunk("data", tone), "its data chunk comes before its format chunk", 0},
        {"a short format",
         Chunk("fmt ", Format(1, 1, 22050, 16).substr(0, 14)) + Chunk("data", tone),
         "its format chunk is too short", 0},
        {"GSM 6.10", Chunk("fmt ", Format(0x31, 1, 8000, 0)) + Chunk("data", tone),
         "its encoding is none the game decodes (PCM, floating point, A-law, µ-law, ADPCM)", 0},
        {"ADPCM of 16 bits", adpcm(2, 1, 256, 16) + Chunk("data", tone),
         "its bit depth is none the mixer converts", 0},
        {"an ADPCM block of headers alone", adpcm(17, 2, 8) + Chunk("data", tone),
         "its block size does not match its channels and bit depth", 0},
        {"an ADPCM block of no size", adpcm(2, 1, 0) + Chunk("data", tone),
         "its block size does not match its channels and bit depth", 0},
        {"mu-law of 16 bits", Chunk("fmt ", Format(7, 1, 8000, 16)) + Chunk("data", tone),
         "its bit depth is none the mixer converts", 0},
        {"0 channels", Chunk("fmt ", Format(1, 0, 22050, 16)) + Chunk("data", tone),
         "it has no channels or more than 8", 0},
        {"9 channels", Chunk("fmt ", Format(1, 9, 22050, 16)) + Chunk("data", tone),
         "it has no channels or more than 8", 0},
        {"12 bits", Chunk("fmt ", Format(1, 1, 22050, 12)) + Chunk("data", tone),
         "its bit depth is none the mixer converts", 0},
        {"an empty data chunk", pcm16 + Chunk("data", ""), "its data chunk holds no sound", 0},
        {"eleven minutes",
         Chunk("fmt ", Format(1, 1, 4000, 8)) + Chunk("data", std::string(2640000, 'x')),
         "it lasts more than ten minutes", 0},
        {"eleven minutes of ADPCM", // 505 samples a block of 256 bytes
         Chunk("fmt ", Format(17, 1, 4000, 4, false, 256)) +
             Chunk("data", std::string(5228 * 256, 'x')),
         "it lasts more than ten minutes", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> file = Riff(c.chunks);
        KitWave wave;
        EXPECT_STREQ(KitReadWave(file, &wave), c.problem);
        EXPECT_STREQ(KitSoundFileProblem(file), c.problem);
        if (c.problem)
            continue;
        EXPECT_EQ(wave.bytes, c.bytes);
        EXPECT_EQ(wave.cutShort, c.cutShort);
        ASSERT_NE(wave.samples, nullptr);
        EXPECT_GE(wave.samples, file.data());
        EXPECT_LE(wave.samples + wave.bytes, file.data() + file.size());
    }
}
