// The SDL kit's samples.cpp. WAV files read by the kit: what SDL_mixer reads, and compressed ones
// decoded to sox's samples.
#include "sdl_kit_fixture.h"

// The kit reads WAV files itself: the demo's sound effects, and WAVs of every depth it takes,
// give the samples SDL_mixer's own reader gave, so effects sound as before.
TEST_F(SdlKitTest, WavesReadByTheKitAreWhatSdlMixerReads) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    std::vector<fs::path> files;
    fs::path se = fs::path(PAKUSO_TEST_DATA) / "se";
    if (fs::exists(se))
        for (const auto& entry : fs::directory_iterator(se))
            files.push_back(entry.path());
    for (auto [fileRate, fileChannels, bits] :
         {std::tuple{8000, 1, 8}, {22050, 2, 16}, {48000, 1, 32}, {44100, 2, 16}}) {
        fs::path path = root / ("depth" + std::to_string(bits) + ".wav");
        std::ofstream(path, std::ios::binary) << WavOf(fileRate, fileChannels, bits, 3000);
        files.push_back(path);
    }
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        KitWave wave;
        ASSERT_EQ(KitReadWave(bytes, &wave), nullptr) << path;
        ExpectWhatSdlMixerReads(KitDecodeWave(wave, rate, format, channels), path);
    }
}

// Compressed WAVs, as Windows-era data holds them, made by sox from a demo effect in each
// encoding: the kit decodes them to sox's own samples, and one whose data chunk was cut short
// to as much of them as it holds.
TEST_F(SdlKitTest, CompressedWavesDecodeToSoxsSamples) {
    fs::path effect = fs::path(PAKUSO_TEST_DATA) / "se" / "ch_jump.wav";
    if (!fs::exists(effect))
        GTEST_SKIP() << "no demo data";
    if (std::system("command -v sox >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no sox (tools/setup.sh --tests installs it)";
    auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), {});
    };
    const struct {
        const char* name;
        const char* soxOptions; // how sox writes it
    } encodings[] = {
        {"ima-adpcm", "-e ima-adpcm"},
        {"ms-adpcm-stereo", "-e ms-adpcm -c 2"},
        {"mu-law", "-e u-law -r 8000"},
        {"a-law-stereo", "-e a-law -c 2 -r 22050"},
    };
    for (const auto& e : encodings) {
        SCOPED_TRACE(e.name);
        fs::path wav = root / (std::string(e.name) + ".wav");
        fs::path raw = root / (std::string(e.name) + ".raw");
        std::string made = "sox '" + effect.string() + "' " + e.soxOptions + " '" + wav.string() +
                           "' && sox '" + wav.string() + "' -t raw -e signed-integer -b 16 -L '" +
                           raw.string() + "'";
        ASSERT_EQ(std::system(made.c_str()), 0) << made;
        std::vector<unsigned char> file = read(wav), expected = read(raw);
        KitWave wave;
        ASSERT_EQ(KitReadWave(file, &wave), nullptr);
        EXPECT_TRUE(KitWaveIsCompressed(wave));
        std::vector<int16_t> samples;
        ASSERT_TRUE(KitDecodeWaveSamples(wave, &samples));
        ASSERT_EQ(samples.size() * 2, expected.size());
        EXPECT_EQ(memcmp(samples.data(), expected.data(), expected.size()), 0);
        // Into the mixer's format, as a load does.
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
        Mix_Chunk* chunk = KitDecodeWave(wave, rate, format, channels);
        ASSERT_NE(chunk, nullptr);
        EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);
        // Cut short a third of the way through its data: played as far as it goes (to the end
        // of the last whole ADPCM block).
        file.resize(file.size() - wave.bytes * 2 / 3);
        ASSERT_EQ(KitReadWave(file, &wave), nullptr);
        EXPECT_TRUE(wave.cutShort);
        ASSERT_TRUE(KitDecodeWaveSamples(wave, &samples));
        EXPECT_GT(samples.size() * 2, expected.size() / 5);
        EXPECT_LT(samples.size() * 2, expected.size() / 2);
        EXPECT_EQ(memcmp(samples.data(), expected.data(), samples.size() * 2), 0);
        // Loaded, freed and loaded again, it plays, and the debug log says it was cut once.
        std::string name = std::string("se/cut-") + e.name + ".wav";
        std::ofstream(root / "dat" / name, std::ios::binary)
            .write((const char*)file.data(), (std::streamsize)file.size());
        KitHostClearFrameDebugLines();
        for (int load = 0; load < 2; load++) {
            SoundHandle sound = KitLoadSound(("dat/" + name).c_str(), 1, -1);
            EXPECT_NE(sound, KitInvalidHandle);
            KitDeleteSound(sound);
        }
        ASSERT_EQ(KitHostFrameDebugLineCount(), 1);
        EXPECT_EQ(std::string(KitHostFrameDebugLine(0)),
                  "dat/" + name + ": its data chunk is cut short; played as far as it goes");
    }
}
