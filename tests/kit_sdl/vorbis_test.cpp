// The SDL kit's vorbis.cpp. Ogg Vorbis decoded by the kit: what SDL_mixer decodes, and no further
// than its limit.
#include "sdl_kit_fixture.h"

// The kit decodes Ogg Vorbis itself (SDL_mixer would hold the audio lock throughout, keeping the
// game's sound calls waiting while a track is decoded ahead): demo tracks of every kind give the
// bytes SDL_mixer gives, so tracks sound as before whichever way they were loaded.
TEST_F(SdlKitTest, VorbisDecodedByTheKitIsWhatSdlMixerDecodes) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    fs::path bgm = fs::path(PAKUSO_TEST_DATA) / "bgm";
    if (!fs::exists(bgm))
        GTEST_SKIP() << "no demo data at " << bgm;
    int tracks = 0;
    for (const char* name : {"ttl_0.ogg", "stg_0.ogg", "boss_4.ogg", "muteki_0.ogg", "ed_0.ogg"}) {
        fs::path path = bgm / name;
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        const char* problem = nullptr;
        Mix_Chunk* ours = KitDecodeVorbis(bytes, 600000, rate, format, channels, "long", &problem);
        EXPECT_EQ(problem, nullptr) << path;
        ExpectWhatSdlMixerReads(ours, path);
        tracks++;
    }
    EXPECT_GT(tracks, 0);
    // Not Vorbis, cut short, or cut after its headers: nothing, and why (SDL_mixer has no say).
    std::ifstream in(bgm / "ttl_0.ogg", std::ios::binary);
    std::vector<unsigned char> track((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    for (size_t keep : {(size_t)0, (size_t)4, (size_t)58, (size_t)400}) {
        std::vector<unsigned char> cut(track.begin(), track.begin() + std::min(keep, track.size()));
        const char* problem = nullptr;
        Mix_Chunk* chunk = KitDecodeVorbis(cut, 600000, rate, format, channels, "long", &problem);
        EXPECT_EQ(chunk, nullptr) << keep << " bytes";
        EXPECT_NE(problem, nullptr) << keep << " bytes";
        if (chunk)
            Mix_FreeChunk(chunk);
    }
}

// However long its headers say it is, a Vorbis stream is decoded no further than its limit, and
// one that runs past it is refused as too long, nothing of it converted for the mixer.
TEST_F(SdlKitTest, VorbisStopsDecodingAtItsLimit) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    fs::path track = fs::path(PAKUSO_TEST_DATA) / "bgm" / "stg_0.ogg";
    if (!fs::exists(track))
        GTEST_SKIP() << "no demo data";
    std::ifstream in(track, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    const char* problem = nullptr;
    const char* tooLong = "past the limit";
    EXPECT_EQ(KitDecodeVorbis(bytes, 1000, rate, format, channels, tooLong, &problem), nullptr);
    EXPECT_EQ(problem, tooLong);
    Mix_Chunk* chunk = KitDecodeVorbis(bytes, 600000, rate, format, channels, tooLong, &problem);
    ASSERT_NE(chunk, nullptr) << problem;
    Mix_FreeChunk(chunk);
}
