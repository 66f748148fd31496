// The SDL kit's tests' fixture, run on SDL's dummy drivers with the software renderer: the kit up
// headless over a data folder of its own, and the helpers that make pictures and sounds to load.
#pragma once

#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_host.h"
#include "kit/sdl/decoders.h"
#include "kit/sdl/pictures.h"
#include "kit/sdl/render.h"
#include "kit/sound_format.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include <SDL.h>

namespace fs = std::filesystem;

inline unsigned Screen[640 * 480];

inline unsigned PixelAt(int x, int y) {
    EXPECT_EQ(KitHostReadScreen(Screen), 0);
    return Screen[y * 640 + x];
}

inline int Red(unsigned p) {
    return (p >> 16) & 255;
}
inline int Green(unsigned p) {
    return (p >> 8) & 255;
}
inline int Blue(unsigned p) {
    return p & 255;
}

inline void PutLe(std::string* s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++)
        s->push_back((char)((v >> (8 * i)) & 255));
}

// A mono 16-bit WAV of the given length.
inline std::string MakeWav(int ms) {
    int rate = 44100, samples = rate * ms / 1000;
    std::string wav = "RIFF";
    PutLe(&wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    PutLe(&wav, 16, 4);
    PutLe(&wav, 1, 2);
    PutLe(&wav, 1, 2);
    PutLe(&wav, rate, 4);
    PutLe(&wav, rate * 2, 4);
    PutLe(&wav, 2, 2);
    PutLe(&wav, 16, 2);
    wav += "data";
    PutLe(&wav, samples * 2, 4);
    for (int i = 0; i < samples; i++)
        PutLe(&wav, (uint32_t)(uint16_t)(int16_t)((i % 100) * 200 - 10000), 2);
    return wav;
}

inline uint32_t Crc(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; k++)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

inline void PutBe(std::string* s, uint32_t v) {
    for (int i = 3; i >= 0; i--)
        s->push_back((char)((v >> (8 * i)) & 255));
}

// A w x h RGBA PNG around its zlib stream of filtered rows.
inline std::string PngFile(int w, int h, const std::string& zlib) {
    std::string png = "\x89PNG\r\n\x1a\n";
    auto chunk = [&](const std::string& type, const std::string& data) {
        PutBe(&png, (uint32_t)data.size());
        png += type + data;
        PutBe(&png, Crc(type + data));
    };
    std::string header;
    PutBe(&header, (uint32_t)w);
    PutBe(&header, (uint32_t)h);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    chunk("IHDR", header);
    chunk("IDAT", zlib);
    chunk("IEND", "");
    return png;
}

// A w x h RGBA PNG of the given pixels (0xAARRGGBB).
inline std::string MakePng(int w, int h, const std::vector<uint32_t>& pixels) {
    std::string raw;
    for (int y = 0; y < h; y++) {
        raw.push_back(0); // no filter
        for (int x = 0; x < w; x++) {
            uint32_t p = pixels[(size_t)y * w + x];
            for (int shift : {16, 8, 0, 24})
                raw.push_back((char)((p >> shift) & 255));
        }
    }
    uLongf packedSize = compressBound(raw.size());
    std::string zlib(packedSize, '\0');
    compress((Bytef*)zlib.data(), &packedSize, (const Bytef*)raw.data(), raw.size());
    zlib.resize(packedSize);
    return PngFile(w, h, zlib);
}

// The first and last column of row y that is not black.
inline std::pair<int, int> LitColumns(int y) {
    EXPECT_EQ(KitHostReadScreen(Screen), 0);
    int first = -1, last = -1;
    for (int x = 0; x < 640; x++)
        if (Screen[y * 640 + x] != 0) {
            first = first < 0 ? x : first;
            last = x;
        }
    return {first, last};
}

// A PCM WAV of the given format holding frames frames of a quiet saw.
inline std::string WavOf(uint32_t rate, int channels, int bits, int frames, int blockAlign = -1) {
    int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    uint32_t bytes = (uint32_t)frames * (uint32_t)(channels * bits / 8);
    std::string wav = "RIFF";
    PutLe(&wav, 36 + bytes, 4);
    wav += "WAVEfmt ";
    PutLe(&wav, 16, 4);
    PutLe(&wav, 1, 2);
    PutLe(&wav, (uint32_t)channels, 2);
    PutLe(&wav, rate, 4);
    PutLe(&wav, rate * (uint32_t)align, 4);
    PutLe(&wav, (uint32_t)align, 2);
    PutLe(&wav, (uint32_t)bits, 2);
    wav += "data";
    PutLe(&wav, bytes, 4);
    for (uint32_t i = 0; i < bytes; i++)
        wav.push_back((char)(i % 64));
    return wav;
}

// The first page of an Ogg Vorbis file up to the identification header's rate, and a last page
// whose position says how many samples the stream holds (what the kit reads before decoding).
inline std::string OggOf(uint32_t rate, int channels, uint64_t samples) {
    std::string ogg = "OggS" + std::string(23, '\0') + "\x01vorbis" + std::string(4, '\0');
    ogg.push_back((char)channels);
    PutLe(&ogg, rate, 4);
    ogg += std::string(40, '\0');
    ogg += "OggS";
    ogg += std::string(2, '\0');
    PutLe(&ogg, (uint32_t)samples, 4);
    PutLe(&ogg, (uint32_t)(samples >> 32), 4);
    ogg += std::string(17, '\0');
    return ogg;
}

// The kit anew, headless, drawing on so many threads (0: as the other tests have it).
inline void RestartKitOnThreads(int threads) {
    KitEnd();
    KitHostSetDrawThreads(threads);
    KitShareDrawsAbove(threads > 1 ? 0 : KitShareDrawsAboveUs); // shared however cheap
    KitHostSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(KitSetBackBuffer(), 0);
}

// The kit's decoding of a file gives the samples SDL_mixer's own reader gives; frees the chunk.
inline void ExpectWhatSdlMixerReads(Mix_Chunk* ours, const fs::path& path) {
    Mix_Chunk* theirs = Mix_LoadWAV(path.c_str());
    EXPECT_TRUE(ours && theirs) << path;
    if (ours && theirs) {
        EXPECT_EQ(ours->alen, theirs->alen) << path;
        EXPECT_EQ(memcmp(ours->abuf, theirs->abuf, std::min(ours->alen, theirs->alen)), 0) << path;
    }
    if (ours)
        Mix_FreeChunk(ours);
    if (theirs)
        Mix_FreeChunk(theirs);
}

class SdlKitTest : public ::testing::Test {
  protected:
    static inline fs::path root;
    static void SetUpTestSuite() {
        // One folder per process: ctest runs the tests of this suite side by side.
        root = fs::path(PAKUSO_TEST_TMP) / ("sdl_kit_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "dat" / "img");
        fs::create_directories(root / "dat" / "se");
        std::ofstream(root / "dat" / "se" / "beep.wav", std::ios::binary) << MakeWav(100);
        std::ofstream(root / "dat" / "se" / "long.wav", std::ios::binary) << MakeWav(3000);
        KitSetDataFolder((root / "dat").c_str());
        KitHostSetHeadless(1);
        ASSERT_EQ(KitInit(), 0);
        ASSERT_EQ(KitSetBackBuffer(), 0);
        // A picture made on the screen: red left half, blue right half of 0..400 x 0..300.
        KitClearScreen();
        KitFillBox(0, 0, 200, 300, KitColor(255, 0, 0), 1);
        KitFillBox(200, 0, 400, 300, KitColor(0, 0, 255), 1);
        ASSERT_EQ(KitHostSaveScreenshot((root / "dat" / "img" / "halves.png").c_str()), 0);
    }
    static void TearDownTestSuite() {
        KitEnd();
        fs::remove_all(root);
        KitSetDataFolder(nullptr);
    }
    void SetUp() override {
        KitDrawBright(255, 255, 255);
        KitBlendMode(KitBlendNone, 0);
        KitClearScreen();
    }
};
