// The SDL kit itself, run on SDL's dummy drivers with the software renderer: what a draw puts on
// the screen, pictures cut into cells, text, and sounds counted in virtual time.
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

namespace {

unsigned Screen[640 * 480];

unsigned PixelAt(int x, int y) {
    EXPECT_EQ(KitHostReadScreen(Screen), 0);
    return Screen[y * 640 + x];
}

int Red(unsigned p) {
    return (p >> 16) & 255;
}
int Green(unsigned p) {
    return (p >> 8) & 255;
}
int Blue(unsigned p) {
    return p & 255;
}

void PutLe(std::string* s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++)
        s->push_back((char)((v >> (8 * i)) & 255));
}

// A mono 16-bit WAV of the given length.
std::string MakeWav(int ms) {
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

} // namespace

class SdlKitTest : public ::testing::Test {
  protected:
    static fs::path root;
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

fs::path SdlKitTest::root;

TEST_F(SdlKitTest, BrightnessMultipliesEveryFollowingDraw) {
    KitDrawBright(128, 255, 64);
    KitFillBox(10, 10, 20, 20, KitColor(255, 255, 255), 1);
    unsigned p = PixelAt(15, 15);
    EXPECT_NEAR(Red(p), 128, 1);
    EXPECT_EQ(Green(p), 255);
    EXPECT_NEAR(Blue(p), 64, 1);
    KitDrawBright(-40, 999, 0); // clamped
    KitFillBox(30, 10, 40, 20, KitColor(255, 255, 255), 1);
    p = PixelAt(35, 15);
    EXPECT_EQ(Red(p), 0);
    EXPECT_EQ(Green(p), 255);
}

TEST_F(SdlKitTest, BlendModesMixWithWhatIsBelow) {
    KitFillBox(0, 0, 100, 100, KitColor(200, 0, 0), 1);
    KitBlendMode(KitBlendAlpha, 128);
    KitFillBox(0, 0, 50, 100, KitColor(0, 0, 200), 1);
    KitBlendMode(KitBlendAdd, 255);
    KitFillBox(50, 0, 100, 100, KitColor(0, 100, 0), 1);
    KitBlendMode(KitBlendNone, 0);
    unsigned alpha = PixelAt(25, 50), add = PixelAt(75, 50);
    EXPECT_NEAR(Red(alpha), 100, 3);
    EXPECT_NEAR(Blue(alpha), 100, 3);
    EXPECT_EQ(Red(add), 200);
    EXPECT_EQ(Green(add), 100);
}

TEST_F(SdlKitTest, PicturesDrawAtTheirCornerAndMirror) {
    ImageHandle image = KitLoadImage("dat/img/halves.png");
    ASSERT_NE(image, KitInvalidHandle);
    int w, h;
    KitImageSize(image, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    KitDrawImage(0, 0, image, 0);
    EXPECT_EQ(PixelAt(100, 100), 0xFF0000u);
    EXPECT_EQ(PixelAt(300, 100), 0x0000FFu);
    // Centred on the screen and mirrored: the red half ends up on the right.
    KitClearScreen();
    KitDrawRotated(320, 240, 1.0, 0.0, image, 0, 1);
    EXPECT_EQ(PixelAt(600, 100), 0xFF0000u);
    EXPECT_EQ(PixelAt(400, 100), 0x0000FFu);
}

TEST_F(SdlKitTest, CellsThatDoNotFitAreInvalid) {
    ImageHandle cells[4];
    ASSERT_EQ(KitLoadImageCells("dat/img/halves.png", 4, 2, 2, 400, 300, cells), 0);
    EXPECT_NE(cells[0], KitInvalidHandle);
    EXPECT_EQ(cells[1], KitInvalidHandle); // 400..800 is wider than the picture
    EXPECT_EQ(cells[2], KitInvalidHandle); // 300..600 is taller than the picture
    EXPECT_EQ(cells[3], KitInvalidHandle);
}

TEST_F(SdlKitTest, InvalidHandlesDrawNothing) {
    KitFillBox(0, 0, 640, 480, KitColor(10, 20, 30), 1);
    for (ImageHandle bad : {KitInvalidHandle, 9999, -7}) {
        KitDrawImage(0, 0, bad, 1);
        KitDrawRotated(100, 100, 2.0, 1.0, bad, 1, 1);
        KitDrawPart(0, 0, 0, 0, 50, 50, bad, 1, 0);
        KitDrawQuad(0, 0, 100, 0, 100, 100, 0, 100, bad, 1);
        int w, h;
        EXPECT_EQ(KitImageSize(bad, &w, &h), -1);
    }
    EXPECT_EQ(KitLoadImage("dat/img/none.png"), KitInvalidHandle);
    EXPECT_EQ(KitLoadImage("dat/../halves.png"), KitInvalidHandle);
    EXPECT_EQ(PixelAt(50, 50), 0x0A141Eu);
}

TEST_F(SdlKitTest, ScreenCopyKeepsTheFrame) {
    KitFillBox(0, 0, 640, 480, KitColor(0, 255, 0), 1);
    ImageHandle frozen = KitMakeImage(640, 480);
    ASSERT_EQ(GetDrawScreenGraph(0, 0, 640, 480, frozen), 0);
    KitClearScreen();
    KitDrawImage(0, 0, frozen, 0);
    EXPECT_EQ(PixelAt(320, 240), 0x00FF00u);
}

TEST_F(SdlKitTest, QuadStretchesThePicture) {
    ImageHandle cells[1];
    KitLoadImageCells("dat/img/halves.png", 1, 1, 1, 400, 300, cells);
    KitDrawQuadInt(0, 0, 100, 0, 100, 50, 0, 50, cells[0], 0);
    EXPECT_EQ(PixelAt(20, 25), 0xFF0000u);
    EXPECT_EQ(PixelAt(80, 25), 0x0000FFu);
    EXPECT_EQ(PixelAt(120, 25), 0u);
}

TEST_F(SdlKitTest, ThinUprightQuadsTileWithoutGaps) {
    ImageHandle cells[1];
    KitLoadImageCells("dat/img/halves.png", 1, 1, 1, 100, 100, cells); // all red
    // 240 slices of half a pixel, as a full life gauge draws them.
    for (int i = 0; i < 240; i++) {
        float t = (float)(165 - 0.5 * (i + 1)), b = (float)(165 - 0.5 * i);
        KitDrawQuad(605, t, 625, t, 625, b, 605, b, cells[0], 1);
    }
    for (int y = 45; y < 165; y++)
        ASSERT_EQ(PixelAt(615, y), 0xFF0000u) << y;
    EXPECT_EQ(PixelAt(615, 44), 0u);
    EXPECT_EQ(PixelAt(615, 165), 0u);
}

TEST_F(SdlKitTest, TextShowsInTheJapaneseFont) {
    FontHandle font = CreateFontToHandle("HGPｺﾞｼｯｸE", 15, 2, 3);
    ASSERT_NE(font, KitInvalidHandle);
    EXPECT_GT(KitTextWidthFont(font, "%s", "一時停止"), 40);
    KitDrawTextFont(100, 100, KitColor(255, 255, 255), font, "%s", "一時停止");
    KitHostReadScreen(Screen);
    int lit = 0;
    for (int y = 95; y < 125; y++)
        for (int x = 95; x < 180; x++)
            lit += Red(Screen[y * 640 + x]) > 200;
    EXPECT_GT(lit, 40);
}

TEST_F(SdlKitTest, SoundsPlayInVirtualTimeWithThreeVoices) {
    SoundHandle beep = KitLoadSound("dat/se/beep.wav", 3);
    ASSERT_NE(beep, KitInvalidHandle);
    EXPECT_EQ(KitSoundPlaying(beep), 0);
    KitPlaySound(beep, KitPlayOnce, 1);
    EXPECT_EQ(KitSoundPlaying(beep), 1);
    for (int i = 0; i < 7; i++) // 7 frames = 116 ms > 100 ms
        KitFlipScreen();
    EXPECT_EQ(KitSoundPlaying(beep), 0);
    KitPlaySound(beep, KitPlayLoop, 1);
    for (int i = 0; i < 30; i++)
        KitFlipScreen();
    EXPECT_EQ(KitSoundPlaying(beep), 1);
    KitStopSound(beep);
    EXPECT_EQ(KitSoundPlaying(beep), 0);
    KitDeleteSound(beep);
    KitPlaySound(beep, KitPlayOnce, 1); // freed: nothing happens
    EXPECT_EQ(KitSoundPlaying(beep), 0);
    EXPECT_EQ(KitLoadSound("dat/se/none.wav", 3), KitInvalidHandle);
}

// A sound decoded ahead on a hint is the sound a load then gives; a file changed after the hint
// is read again, and a hint given up for another (its decoder still at work or not) leaves the
// loads as they were.
TEST_F(SdlKitTest, SoundsDecodedAheadAreTheFilesAsLoaded) {
    auto write = [](const char* name, int ms) {
        std::ofstream(root / "dat" / "se" / name, std::ios::binary | std::ios::trunc)
            << MakeWav(ms);
    };
    // How long a sound plays, in frames of virtual time.
    auto framesPlayed = [](const char* path) {
        SoundHandle sound = KitLoadSound(path, 1);
        EXPECT_NE(sound, KitInvalidHandle) << path;
        KitPlaySound(sound, KitPlayOnce, 1);
        int frames = 0;
        while (KitSoundPlaying(sound) && frames < 1000) {
            KitFlipScreen();
            frames++;
        }
        KitDeleteSound(sound);
        return frames;
    };
    write("ahead.wav", 500);
    write("other.wav", 200);
    KitPrefetchSound("dat/se/ahead.wav");
    EXPECT_EQ(framesPlayed("dat/se/ahead.wav"), 30);

    KitPrefetchSound("dat/se/ahead.wav");
    write("ahead.wav", 1000); // changed after the hint: the new file
    EXPECT_EQ(framesPlayed("dat/se/ahead.wav"), 60);

    for (int i = 0; i < 20; i++) { // hints given up, at every stage of their decoding
        KitPrefetchSound("dat/se/ahead.wav");
        KitPrefetchSound("dat/se/other.wav");
        KitPrefetchSound("dat/se/long.wav");
    }
    EXPECT_EQ(framesPlayed("dat/se/other.wav"), 12);
    EXPECT_EQ(framesPlayed("dat/se/long.wav"), 180);
    KitPrefetchSound("dat/se/none.wav"); // no such file: nothing
    EXPECT_EQ(KitLoadSound("dat/se/none.wav", 3), KitInvalidHandle);
}

// The kit's decoding of a file gives the samples SDL_mixer's own reader gives; frees the chunk.
void ExpectWhatSdlMixerReads(Mix_Chunk* ours, const fs::path& path) {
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

TEST_F(SdlKitTest, SwitchingTracksFreesThem) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine; its leak check covers this";
#endif
    auto peakKiB = [] {
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    auto cycle = [] {
        SoundHandle track = KitLoadSound("dat/se/long.wav", 3);
        ASSERT_NE(track, KitInvalidHandle);
        KitPlaySound(track, KitPlayLoop, 1);
        KitStopSound(track);
        KitDeleteSound(track);
    };
    for (int i = 0; i < 20; i++)
        cycle();
    long before = peakKiB();
    for (int i = 0; i < 300; i++) // each track decodes to about 500 KiB
        cycle();
    EXPECT_LT(peakKiB() - before, 20 * 1024);
}

// A stage entered again loads its pictures again: the kit hands back the ones it holds, and
// reads a file changed on disk since into the same handles.
TEST_F(SdlKitTest, PicturesLoadedAgainAreTheOnesHeld) {
    fs::copy_file(root / "dat" / "img" / "halves.png", root / "dat" / "img" / "again.png",
                  fs::copy_options::overwrite_existing);
    ImageHandle whole = KitLoadImage("dat/img/again.png");
    ImageHandle cells[2];
    ASSERT_EQ(KitLoadImageCells("dat/img/again.png", 2, 2, 1, 200, 300, cells), 0);
    int live = KitHostLivePictures();
    for (int i = 0; i < 50; i++) {
        ImageHandle again[2];
        EXPECT_EQ(KitLoadImage("dat/img/again.png"), whole);
        ASSERT_EQ(KitLoadImageCells("dat/img/again.png", 2, 2, 1, 200, 300, again), 0);
        EXPECT_EQ(again[0], cells[0]);
        EXPECT_EQ(again[1], cells[1]);
    }
    EXPECT_EQ(KitHostLivePictures(), live);
    // The same size, new colours: the same handles draw the new picture.
    KitClearScreen();
    KitFillBox(0, 0, 640, 480, KitColor(0, 255, 0), 1);
    ASSERT_EQ(KitHostSaveScreenshot((root / "dat" / "img" / "again.png").c_str()), 0);
    EXPECT_EQ(KitLoadImage("dat/img/again.png"), whole);
    ImageHandle changed[2];
    ASSERT_EQ(KitLoadImageCells("dat/img/again.png", 2, 2, 1, 200, 300, changed), 0);
    EXPECT_EQ(changed[1], cells[1]);
    KitClearScreen();
    KitDrawImage(0, 0, cells[1], 0);
    EXPECT_EQ(PixelAt(100, 100), 0x00FF00u);
    EXPECT_EQ(KitHostLivePictures(), live);
}

TEST_F(SdlKitTest, SoundsLoadedAgainShareOneBufferUntilEveryLoadIsDeleted) {
    int live = KitHostLiveSounds();
    SoundHandle first = KitLoadSound("dat/se/beep.wav", 3);
    SoundHandle second = KitLoadSound("dat/se/beep.wav", 3);
    ASSERT_NE(first, KitInvalidHandle);
    EXPECT_EQ(second, first);
    EXPECT_EQ(KitHostLiveSounds(), live + 1);
    KitDeleteSound(first);
    KitPlaySound(second, KitPlayOnce, 1); // still held for the second load
    EXPECT_EQ(KitSoundPlaying(second), 1);
    KitDeleteSound(second);
    EXPECT_EQ(KitHostLiveSounds(), live);
}

// A page brings its music after the start: a sound whose file is still coming loads silent and
// untold, plays (said to play) until the file comes, then sounds from its start; one that comes
// damaged, or never, is told then and plays no more.
TEST_F(SdlKitTest, SoundsStillComingPlaySilentUntilTheirFilesCome) {
    std::vector<std::string> told, wanted;
    static std::vector<std::string>*problems, *wants;
    problems = &told;
    wants = &wanted;
    KitHostListenToLoadProblems([](const char* path, const char* what) {
        problems->push_back(std::string(path) + ": " + what);
    });
    KitHostListenToWantedFiles([](const char* path) { wants->push_back(path); });
    for (const char* name : {"late.wav", "jingle.wav", "bad.wav", "never.wav"}) {
        fs::remove(root / "dat" / "se" / name);
        KitHostFileComing((std::string("dat/se/") + name).c_str());
    }
    int live = KitHostLiveSounds();
    SoundHandle late = KitLoadSound("dat/se/late.wav", 3);
    ASSERT_NE(late, KitInvalidHandle);
    EXPECT_EQ(KitLoadSound("dat/se/late.wav", 3), late); // its loads share it, as ever
    KitSoundVolume(128, late);
    KitPlaySound(late, KitPlayLoop, 1);
    SoundHandle jingle = KitLoadSound("dat/se/jingle.wav", 1);
    KitPlaySound(jingle, KitPlayOnce, 1);
    SoundHandle bad = KitLoadSound("dat/se/bad.wav", 1);
    KitPlaySound(bad, KitPlayOnce, 1);
    SoundHandle never = KitLoadSound("dat/se/never.wav", 1);
    KitPrefetchSound("dat/se/beep.wav"); // here already: not wanted from the host
    EXPECT_EQ(told, std::vector<std::string>{});
    EXPECT_EQ(wanted,
              (std::vector<std::string>{"dat/se/late.wav", "dat/se/late.wav", "dat/se/jingle.wav",
                                        "dat/se/bad.wav", "dat/se/never.wav"}));
    EXPECT_EQ(KitHostLiveSounds(), live + 4);
    for (int i = 0; i < 30; i++)
        KitFlipScreen();
    EXPECT_EQ(KitSoundPlaying(late), 1);
    EXPECT_EQ(KitSoundPlaying(jingle), 1); // half a second of a 100 ms sound: not come yet

    std::ofstream(root / "dat" / "se" / "late.wav", std::ios::binary) << MakeWav(100);
    std::ofstream(root / "dat" / "se" / "jingle.wav", std::ios::binary) << MakeWav(100);
    std::ofstream(root / "dat" / "se" / "bad.wav", std::ios::binary) << "no sound at all";
    for (const char* name : {"late.wav", "jingle.wav", "bad.wav", "never.wav"})
        KitHostFileCame((std::string("dat/se/") + name).c_str());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].rfind("dat/se/bad.wav: ", 0), 0u) << told[0];
    EXPECT_EQ(told[1], "dat/se/never.wav: missing, or not a plain file");
    EXPECT_EQ(KitSoundPlaying(bad), 0);
    EXPECT_EQ(KitSoundPlaying(jingle), 1); // from its start, now
    for (int i = 0; i < 7; i++)
        KitFlipScreen();
    EXPECT_EQ(KitSoundPlaying(jingle), 0);
    EXPECT_EQ(KitSoundPlaying(late), 1);                 // looping
    EXPECT_EQ(KitLoadSound("dat/se/late.wav", 3), late); // the file come, unchanged: shared
    EXPECT_EQ(KitLoadSound("dat/se/never.wav", 1), KitInvalidHandle); // no longer coming
    for (SoundHandle h : {late, late, late, jingle, bad, never})
        KitDeleteSound(h);
    EXPECT_EQ(KitHostLiveSounds(), live);
    KitHostListenToLoadProblems(nullptr);
    KitHostListenToWantedFiles(nullptr);
}

// A folder, a pipe or a device where a data file should be reads as a missing file, at once.
TEST_F(SdlKitTest, OnlyPlainFilesAreRead) {
    fs::create_directories(root / "dat" / "img" / "folder.png");
    fs::create_directories(root / "dat" / "csv" / "folder.csv");
    fs::path pipe = root / "dat" / "csv" / "pipe.csv";
    fs::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::path pipePicture = root / "dat" / "img" / "pipe.png";
    fs::remove(pipePicture);
    ASSERT_EQ(mkfifo(pipePicture.c_str(), 0600), 0);
    fs::remove(root / "dat" / "se" / "null.wav");
    fs::create_symlink("/dev/zero", root / "dat" / "se" / "null.wav");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(KitFileOpen("dat/csv/folder.csv"), 0);
    EXPECT_EQ(KitFileOpen("dat/csv/pipe.csv"), 0);
    EXPECT_EQ(KitLoadImage("dat/img/folder.png"), KitInvalidHandle);
    EXPECT_EQ(KitLoadImage("dat/img/pipe.png"), KitInvalidHandle);
    EXPECT_EQ(KitLoadSound("dat/se/null.wav", 3), KitInvalidHandle);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Damaged pictures fail to load, at once: a chunk that runs past the end of the file (the PNG
// decoder would read on past it for ever), a file cut short, bytes that are no picture at all.
TEST_F(SdlKitTest, DamagedPicturesFailCleanly) {
    std::ifstream in(root / "dat" / "img" / "halves.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(png.size(), 100u);
    const std::string damaged[] = {
        png.substr(0, 33) + std::string("\0\0\xff\x02bKGD", 8) + std::string(40, '\xff'),
        png.substr(0, png.size() / 2),
        png.substr(0, 8),
        "GIF89a",
        std::string("\xff\xd8\xff\xd9", 4), // a JPEG with no frame
    };
    auto start = std::chrono::steady_clock::now();
    for (const std::string& bytes : damaged) {
        std::ofstream(root / "dat" / "img" / "damaged.png", std::ios::binary) << bytes;
        EXPECT_EQ(KitLoadImage("dat/img/damaged.png"), KitInvalidHandle) << bytes.size();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A WAV whose second data chunk's size wraps (SDL's own WAV reader corrupted the heap on it) is
// refused before anything is decoded, and a file that is no sound does not load; one whose data
// chunk claims more than the file holds plays what it holds, no more.
TEST_F(SdlKitTest, DamagedSoundsLoadNoMoreThanTheyHold) {
    std::string wav = MakeWav(100);
    std::string claims = wav;
    claims.replace(40, 4, std::string("\x00\x00\x00\x86", 4)); // data: 2 GB
    claims.replace(4, 4, std::string("\xff\xff\xff\x7f", 4));  // RIFF: 2 GB
    std::string wraps = wav + "data" + std::string("\xf8\xff\xff\xff", 4) + "xxxxxxxx";
    for (const std::string& bytes : {wraps, std::string(500, 'x')}) {
        std::ofstream(root / "dat" / "se" / "damaged.wav", std::ios::binary) << bytes;
        EXPECT_EQ(KitLoadSound("dat/se/damaged.wav", 3), KitInvalidHandle) << bytes.size();
    }
    // The data chunk that claims 2 GB holds what the file holds: it plays the 100 ms there are.
    std::ofstream(root / "dat" / "se" / "claims.wav", std::ios::binary) << claims;
    std::ofstream(root / "dat" / "se" / "whole.wav", std::ios::binary) << wav;
    for (const char* path : {"dat/se/whole.wav", "dat/se/claims.wav"}) {
        SoundHandle whole = KitLoadSound(path, 3);
        ASSERT_NE(whole, KitInvalidHandle) << path;
        KitPlaySound(whole, KitPlayOnce, 1);
        for (int i = 0; i < 7; i++) // 116 ms: longer than the 100 ms the file holds
            KitFlipScreen();
        EXPECT_EQ(KitSoundPlaying(whole), 0) << path;
        KitDeleteSound(whole);
    }
}

// A table that is really full says so once, naming the table and the picture.
TEST_F(SdlKitTest, AFullPictureTableSaysSoOnce) {
    KitHostClearFrameDebugLines();
    int made = 0;
    while (KitMakeImage(1, 1) != KitInvalidHandle && made < 5000)
        made++;
    EXPECT_LT(made, 5000);
    EXPECT_EQ(KitMakeImage(1, 1), KitInvalidHandle);
    ASSERT_EQ(KitHostFrameDebugLineCount(), 1);
    EXPECT_STREQ(KitHostFrameDebugLine(0),
                 "picture table full (4096 pictures): a made picture not loaded");
    // A fresh kit for the tests that follow in this process.
    KitEnd();
    KitHostSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(KitSetBackBuffer(), 0);
}

TEST_F(SdlKitTest, MessageBoxGoesToTheDebugLog) {
    KitHostClearFrameDebugLines();
    KitMessageBox("読み込みエラー", "ゲームを終了してください");
    ASSERT_EQ(KitHostFrameDebugLineCount(), 1);
    EXPECT_STREQ(KitHostFrameDebugLine(0), "[読み込みエラー] ゲームを終了してください");
    EXPECT_EQ(KitAskYesNo("スクリーン設定", "フルスクリーンモードで起動しますか?"), 0);
}

namespace {

uint32_t Crc(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; k++)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

void PutBe(std::string* s, uint32_t v) {
    for (int i = 3; i >= 0; i--)
        s->push_back((char)((v >> (8 * i)) & 255));
}

// A w x h RGBA PNG around its zlib stream of filtered rows.
std::string PngFile(int w, int h, const std::string& zlib) {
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
std::string MakePng(int w, int h, const std::vector<uint32_t>& pixels) {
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
std::pair<int, int> LitColumns(int y) {
    EXPECT_EQ(KitHostReadScreen(Screen), 0);
    int first = -1, last = -1;
    for (int x = 0; x < 640; x++)
        if (Screen[y * 640 + x] != 0) {
            first = first < 0 ? x : first;
            last = x;
        }
    return {first, last};
}

} // namespace

// A turned or scaled picture's centre lands on the nearest whole pixel: a 64-pixel picture at
// x = 100.5 covers 69..132, and it leaves column 0 when its left edge passes -0.5.
TEST_F(SdlKitTest, TurnedPicturesAreCentredOnTheNearestPixel) {
    ImageHandle cells[1];
    ASSERT_EQ(KitLoadImageCells("dat/img/halves.png", 1, 1, 1, 64, 64, cells), 0); // all red
    const struct {
        double x;
        int first, last;
    } cases[] = {{100.0, 68, 131}, {100.4, 68, 131}, {100.5, 69, 132},
                 {100.9, 69, 132}, {-31.4, 0, 0},    {-31.6, -1, -1}};
    for (const auto& c : cases) {
        KitClearScreen();
        KitDrawRotated(c.x, 240.0, 1.0, 0.0, cells[0], 1, 0);
        EXPECT_EQ(LitColumns(240), std::make_pair(c.first, c.last)) << c.x;
    }
}

// An opaque draw shows the colours the file stores, also under pixels that are clear or half
// clear; a transparent draw blends them.
TEST_F(SdlKitTest, OpaqueDrawsShowTheStoredColours) {
    std::vector<uint32_t> pixels = {0x00C86432u, 0x80C86432u, 0xFFC86432u, 0x00FFFFFFu};
    std::ofstream(root / "dat" / "img" / "clear.png", std::ios::binary) << MakePng(4, 1, pixels);
    ImageHandle image = KitLoadImage("dat/img/clear.png");
    ASSERT_NE(image, KitInvalidHandle);
    KitDrawImage(10, 10, image, 0);
    for (int x = 0; x < 3; x++)
        EXPECT_EQ(PixelAt(10 + x, 10), 0xC86432u) << x;
    EXPECT_EQ(PixelAt(13, 10), 0xFFFFFFu);
    KitClearScreen();
    KitDrawImage(10, 10, image, 1);
    EXPECT_EQ(PixelAt(10, 10), 0u);
    EXPECT_NEAR(Red(PixelAt(11, 10)), 0xC8 / 2, 2);
    EXPECT_EQ(PixelAt(12, 10), 0xC86432u);
}

namespace {

// A PCM WAV of the given format holding frames frames of a quiet saw.
std::string WavOf(uint32_t rate, int channels, int bits, int frames, int blockAlign = -1) {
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
std::string OggOf(uint32_t rate, int channels, uint64_t samples) {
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

} // namespace

// A sound must not cost more than it can justify: formats the mixer cannot convert, rates that
// would blow up when converted, streams longer than ten minutes and sounds with no samples are
// refused before they are decoded (or as soon as they are), each with why.
TEST_F(SdlKitTest, SoundsOfNoSaneFormatAreRefusedWithWhy) {
    std::vector<std::string> told;
    static std::vector<std::string>* sink;
    sink = &told;
    KitHostListenToLoadProblems([](const char*, const char* what) { sink->push_back(what); });
    const struct {
        std::string bytes;
        const char* why; // null: it loads
    } cases[] = {
        {WavOf(8000, 1, 8, 800), nullptr},
        {WavOf(1, 1, 8, 4000), "its sample rate is outside 4000 to 192000 Hz"},
        {WavOf(100, 1, 8, 4000), "its sample rate is outside 4000 to 192000 Hz"},
        {WavOf(400000, 1, 16, 4000), "its sample rate is outside 4000 to 192000 Hz"},
        {WavOf(8000, 0, 16, 100, 2), "it has no channels or more than 8"},
        {WavOf(8000, 1, 12, 100, 2), "its bit depth is none the mixer converts"},
        {WavOf(8000, 2, 16, 100, 2), "its block size does not match its channels and bit depth"},
        {WavOf(4000, 1, 8, 4000 * 601), "it lasts more than ten minutes"},
        {WavOf(8000, 1, 16, 0), "its data chunk holds no sound"},
        {OggOf(1, 2, 1000), "its sample rate is outside 4000 to 192000 Hz"},
        {OggOf(44100, 9, 1000), "it has no channels or more than 8"},
        {OggOf(44100, 2, 44100ULL * 60 * 30), "it lasts more than ten minutes"},
    };
    for (const auto& c : cases) {
        std::ofstream(root / "dat" / "se" / "odd.wav", std::ios::binary) << c.bytes;
        told.clear();
        SoundHandle sound = KitLoadSound("dat/se/odd.wav", 3);
        if (!c.why) {
            EXPECT_NE(sound, KitInvalidHandle);
            KitDeleteSound(sound);
            continue;
        }
        EXPECT_EQ(sound, KitInvalidHandle) << c.why;
        EXPECT_EQ(told, std::vector<std::string>{c.why});
    }
    KitHostListenToLoadProblems(nullptr);
}

// A sound is decoded no further than the room left for sound: with one of ten minutes held, a
// second as long is refused from its length before it is decoded. An honest 24-bit WAV of three
// minutes at 48 kHz (its samples widened to 32 bits on the way to the mixer) loads.
TEST_F(SdlKitTest, SoundsAreDecodedNoFurtherThanTheRoomLeft) {
    std::vector<std::string> told;
    static std::vector<std::string>* sink;
    sink = &told;
    KitHostListenToLoadProblems([](const char*, const char* what) { sink->push_back(what); });
    std::string minutes = WavOf(8000, 1, 8, 8000 * 599);
    for (const char* name : {"long0.wav", "long1.wav"})
        std::ofstream(root / "dat" / "se" / name, std::ios::binary) << minutes;
    SoundHandle first = KitLoadSound("dat/se/long0.wav", 1);
    EXPECT_NE(first, KitInvalidHandle);
    EXPECT_EQ(KitLoadSound("dat/se/long1.wav", 1), KitInvalidHandle);
    EXPECT_EQ(told, std::vector<std::string>{"the sounds held already take all the room for sound "
                                             "(15 minutes)"});
    KitDeleteSound(first);
    std::ofstream(root / "dat" / "se" / "wide.wav", std::ios::binary)
        << WavOf(48000, 2, 24, 48000 * 180);
    told.clear();
    SoundHandle wide = KitLoadSound("dat/se/wide.wav", 1);
    EXPECT_NE(wide, KitInvalidHandle) << (told.empty() ? "" : told[0]);
    KitDeleteSound(wide);
    KitHostListenToLoadProblems(nullptr);
    for (const char* name : {"long0.wav", "long1.wav", "wide.wav"})
        fs::remove(root / "dat" / "se" / name);
}

// A picture that fails late (its data cut short inside a whole chunk) costs its decoding for
// nothing: asked for again unchanged it is refused at once for the same reason, and once a
// folder's refused pictures have cost 256 MB of decoding, its other pictures are decoded no more.
TEST_F(SdlKitTest, PicturesThatFailLateCostTheirWorkOnce) {
    const int side = 4096; // 64 MB decoded
    std::string raw((size_t)side * (side * 4 + 1), '\0');
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    ASSERT_EQ(
        compress2((Bytef*)packed.data(), &packedSize, (const Bytef*)raw.data(), raw.size(), 1),
        Z_OK);
    packed.resize(packedSize - 64); // the stream's end, and the last rows, cut away
    std::string png = PngFile(side, side, packed);
    for (int i = 1; i <= 5; i++)
        std::ofstream(root / "dat" / "img" / ("late" + std::to_string(i) + ".png"),
                      std::ios::binary)
            << png;
    std::vector<std::string> told;
    static std::vector<std::string>* sink;
    sink = &told;
    KitHostListenToLoadProblems([](const char*, const char* what) { sink->push_back(what); });
    for (int i : {1, 1, 1, 2, 3, 4, 5})
        EXPECT_EQ(KitLoadImage(("dat/img/late" + std::to_string(i) + ".png").c_str()),
                  KitInvalidHandle);
    KitHostListenToLoadProblems(nullptr);
    ASSERT_EQ(told.size(), 7u);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(told[i].rfind("not a whole PNG or JPEG picture", 0), 0u) << told[i];
    EXPECT_EQ(told[6], "the pictures of its folder refused so far took 256 MB of decoding for "
                       "nothing: no more of them are decoded");
    // Started again, the kit tries anew.
    KitEnd();
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(KitSetBackBuffer(), 0);
    for (int i = 1; i <= 5; i++)
        fs::remove(root / "dat" / "img" / ("late" + std::to_string(i) + ".png"));
}

// Pictures are refused once those held would pass their budget (256 MB decoded), before they
// are decoded, each with why; a folder of the largest pictures must not ask for gigabytes.
TEST_F(SdlKitTest, PicturesPastTheBudgetAreRefusedAtOnce) {
    // An opaque black 4096 x 4096 PNG: 64 MB decoded, a few kilobytes on disk.
    const int side = 4096;
    std::string raw((size_t)side * (side * 4 + 1), '\0');
    for (size_t row = 0; row < (size_t)side; row++)
        for (size_t x = 0; x < (size_t)side; x++)
            raw[row * (side * 4 + 1) + 1 + x * 4 + 3] = '\xff';
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    ASSERT_EQ(compress((Bytef*)packed.data(), &packedSize, (const Bytef*)raw.data(), raw.size()),
              Z_OK);
    packed.resize(packedSize);
    std::string png = PngFile(side, side, packed);
    std::vector<std::string> told;
    static std::vector<std::string>* sink;
    sink = &told;
    KitHostListenToLoadProblems([](const char*, const char* what) { sink->push_back(what); });
    int loaded = 0;
    for (int i = 0; i < 6; i++) {
        std::string name = "big" + std::to_string(i) + ".png";
        std::ofstream(root / "dat" / "img" / name, std::ios::binary) << png;
        loaded += KitLoadImage(("dat/img/" + name).c_str()) != KitInvalidHandle;
    }
    KitHostListenToLoadProblems(nullptr);
    EXPECT_GE(loaded, 3);
    EXPECT_LE(loaded, 4);
    ASSERT_EQ(told.size(), 6u - loaded);
    EXPECT_EQ(told[0], "the pictures held already take all the room for pictures (256 MB): it is "
                       "not loaded");
    // Pictures the kit gives back make room again.
    KitEnd();
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(KitSetBackBuffer(), 0);
    EXPECT_NE(KitLoadImage("dat/img/big5.png"), KitInvalidHandle);
    KitEnd();
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(KitSetBackBuffer(), 0);
}

// On several threads the CPU renderer keeps a frame's draws and draws them in bands of rows when
// the frame is needed: the same pixels as one thread gives, every time, also when the frame is
// copied from in its middle (each earlier draw seen) and when pictures are freed in its middle
// (texts pushed out of their cache). The threads in use are told with the renderer's name.
TEST_F(SdlKitTest, ThreadsDrawTheSamePixelsAsOne) {
    auto restart = [](int threads) {
        KitEnd();
        KitHostSetDrawThreads(threads);
        KitShareDrawsAbove(threads > 1 ? 0 : KitShareDrawsAboveUs); // shared however cheap
        KitHostSetHeadless(1);
        ASSERT_EQ(KitInit(), 0);
        ASSERT_EQ(KitSetBackBuffer(), 0);
    };
    auto busyFrame = [](ImageHandle cell, ImageHandle frozen, FontHandle font) {
        KitClearScreen();
        KitFilterMode(1);
        for (int i = 0; i < 300; i++) {
            KitBlendMode(i % 3 == 0 ? KitBlendAdd : KitBlendAlpha, 60 + i % 190);
            KitDrawBright(255, 128 + i % 128, 200);
            KitDrawRotated(320 + 330 * sin(i * 0.37), 240 + 250 * cos(i * 0.53),
                           0.3 + (i % 7) * 0.2, i * 0.1, cell, 1, i % 2);
        }
        KitFilterMode(0);
        KitBlendMode(KitBlendNone, 0);
        KitDrawBright(255, 255, 255);
        EXPECT_EQ(GetDrawScreenGraph(0, 0, 320, 240, frozen), 0);
        KitDrawQuad(10, 300, 200, 280, 230, 470, 30, 440, cell, 1);
        KitDrawImage(330, 250, frozen, 0);
        for (int i = 0; i < 600; i++)
            KitDrawTextFont((i * 37) % 600, (i * 53) % 460, KitColor(255, i % 256, 90), font, "%d",
                            i);
        KitFillBox(500, 20, 620, 140, KitColor(20, 40, 240), 0);
        std::vector<unsigned> pixels(640 * 480);
        EXPECT_EQ(KitHostReadScreen(pixels.data()), 0);
        return pixels;
    };
    std::vector<unsigned> oneThread;
    for (int threads : {1, 2, 3, 4}) {
        restart(threads);
        std::string told = std::to_string(threads) + (threads == 1 ? " thread" : " threads");
        EXPECT_NE(std::string(KitHostRendererName()).find(told), std::string::npos)
            << KitHostRendererName();
        ImageHandle cell;
        ASSERT_EQ(KitLoadImageCells("dat/img/halves.png", 1, 1, 1, 48, 40, &cell), 0);
        ImageHandle frozen = KitMakeImage(320, 240);
        FontHandle font = CreateFontToHandle("HGPｺﾞｼｯｸE", 15, 2, 3);
        ASSERT_NE(font, KitInvalidHandle);
        for (int round = 0; round < 4; round++) {
            std::vector<unsigned> pixels = busyFrame(cell, frozen, font);
            if (oneThread.empty())
                oneThread = pixels;
            ASSERT_TRUE(pixels == oneThread) << threads << " threads, round " << round;
        }
    }
    restart(0); // as the other tests have it
}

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

// A text of more than 255 bytes is kept in the text cache like a short one: drawn twice in a
// frame, and again after the kit was ended and started anew (its picture ends with the kit; once
// it outlived it, and SDL's renderer then freed a texture of a renderer already gone), with either
// renderer, it draws the same pixels.
TEST_F(SdlKitTest, LongTextsDrawTheSameAcrossAKitRestart) {
    std::string text(300, 'W');
    for (int renderer : {KitHostRendererCpu, KitHostRendererSdl}) {
        SCOPED_TRACE(renderer);
        std::vector<unsigned> first(640 * 480), again(640 * 480);
        for (std::vector<unsigned>* pixels : {&first, &again}) {
            KitEnd();
            KitHostSetRenderer(renderer);
            KitHostSetHeadless(1);
            ASSERT_EQ(KitInit(), 0);
            ASSERT_EQ(KitSetBackBuffer(), 0);
            KitClearScreen();
            KitDrawText(0, 100, KitColor(255, 255, 255), "%s", text.c_str());
            KitDrawText(0, 200, KitColor(255, 255, 255), "%s", text.c_str());
            ASSERT_EQ(KitHostReadScreen(pixels->data()), 0);
            KitFlipScreen();
        }
        EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 640 * 480) << "drawn";
        EXPECT_TRUE(first == again);
    }
    KitEnd();
    KitHostSetRenderer(KitHostRendererAuto);
    KitHostSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(KitSetBackBuffer(), 0);
}

namespace {

// The kit anew, headless, drawing on so many threads (0: as the other tests have it).
void RestartKitOnThreads(int threads) {
    KitEnd();
    KitHostSetDrawThreads(threads);
    KitShareDrawsAbove(threads > 1 ? 0 : KitShareDrawsAboveUs); // shared however cheap
    KitHostSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(KitSetBackBuffer(), 0);
}

} // namespace

// On several threads a frame's draws are kept and drawn when the frame is needed, reading their
// pictures' pixels only then. Whatever writes or frees a picture in the middle of a frame draws
// the kept draws first: each of these frames is the same on four threads as on one, byte for
// byte (and under the sanitizers nothing reads pixels already freed).
TEST_F(SdlKitTest, PicturesChangedMidFrameDrawTheSameOnOneAndFourThreads) {
    fs::path img = root / "dat" / "img";
    auto frameOfColours = [&](const char* name, unsigned a, unsigned b) {
        KitClearScreen();
        KitFillBox(0, 0, 640, 240, a, 1);
        KitFillBox(0, 240, 640, 480, b, 1);
        ASSERT_EQ(KitHostSaveScreenshot((img / name).c_str()), 0);
    };
    auto reload = [&] {
        frameOfColours("first.png", KitColor(250, 10, 10), KitColor(10, 10, 250));
        frameOfColours("second.png", KitColor(10, 250, 10), KitColor(250, 250, 10));
        fs::copy_file(img / "first.png", img / "changing.png",
                      fs::copy_options::overwrite_existing);
        ImageHandle cells[2];
        ASSERT_EQ(KitLoadImageCells("dat/img/changing.png", 2, 1, 2, 640, 240, cells), 0);
        KitClearScreen();
        KitDrawRotated(160, 120, 0.5, 0.3, cells[0], 1, 0);
        KitDrawImage(0, 240, cells[1], 0);
        // Changed on disk: loaded again into the same handles.
        fs::copy_file(img / "second.png", img / "changing.png",
                      fs::copy_options::overwrite_existing);
        fs::last_write_time(img / "changing.png",
                            fs::last_write_time(img / "first.png") + std::chrono::seconds(5));
        ImageHandle again[2];
        ASSERT_EQ(KitLoadImageCells("dat/img/changing.png", 2, 1, 2, 640, 240, again), 0);
        ASSERT_EQ(again[0], cells[0]);
        KitDrawRotated(480, 120, 0.5, -0.3, cells[0], 1, 1);
    };
    auto screenCopy = [&] {
        ImageHandle frozen = KitMakeImage(320, 240);
        ASSERT_NE(frozen, KitInvalidHandle);
        KitClearScreen();
        KitFillBox(0, 0, 320, 240, KitColor(200, 30, 30), 1);
        KitFillBox(60, 60, 200, 200, KitColor(30, 200, 30), 1);
        ASSERT_EQ(GetDrawScreenGraph(0, 0, 320, 240, frozen), 0);
        KitDrawImage(320, 0, frozen, 0);
        KitBlendMode(KitBlendAlpha, 128);
        KitDrawRotated(200, 200, 1.2, 0.7, frozen, 1, 0);
        KitBlendMode(KitBlendNone, 0);
        // The picture drawn above is written again while those draws may still be kept.
        ASSERT_EQ(GetDrawScreenGraph(100, 100, 420, 340, frozen), 0);
        KitDrawImage(0, 240, frozen, 0);
    };
    auto evictions = [&] {
        FontHandle font = CreateFontToHandle("HGPｺﾞｼｯｸE", 15, 2, 3);
        ASSERT_NE(font, KitInvalidHandle);
        KitClearScreen();
        // More texts than the cache holds: entries drawn earlier in the frame are freed.
        for (int i = 0; i < 1200; i++)
            KitDrawTextFont((i * 37) % 600, (i * 53) % 460, KitColor(255, i % 256, 90), font, "%d!",
                            i);
    };
    std::string longText(300, 'M');
    auto longTwice = [&] {
        KitClearScreen();
        KitDrawText(0, 100, KitColor(255, 255, 255), "%s", longText.c_str());
        KitBlendMode(KitBlendAdd, 200);
        KitDrawText(3, 104, KitColor(90, 255, 90), "%s", longText.c_str());
        KitBlendMode(KitBlendNone, 0);
    };
    int threadsNow = 0;
    auto afterRestart = [&] {
        KitClearScreen();
        KitDrawText(0, 100, KitColor(255, 255, 255), "%s", longText.c_str());
        RestartKitOnThreads(threadsNow);
        KitClearScreen();
        KitDrawText(0, 200, KitColor(255, 255, 255), "%s", longText.c_str());
        KitDrawText(0, 300, KitColor(255, 200, 255), "%s", longText.c_str());
    };
    // Its stored colours are made whole for the opaque draw, after the blended ones were kept.
    auto storedColours = [&] {
        std::vector<uint32_t> soft(64 * 64);
        for (size_t i = 0; i < soft.size(); i++)
            soft[i] = (uint32_t)(i % 256) << 24 | 0xC86432u;
        std::ofstream(img / "soft.png", std::ios::binary) << MakePng(64, 64, soft);
        ImageHandle image = KitLoadImage("dat/img/soft.png");
        ASSERT_NE(image, KitInvalidHandle);
        KitClearScreen();
        KitFillBox(0, 0, 640, 480, KitColor(30, 90, 200), 1);
        for (int i = 0; i < 20; i++)
            KitDrawImage(i * 30, i * 20, image, 1);
        KitDrawImage(300, 100, image, 0);
        KitDrawRotated(400, 300, 1.5, 0.4, image, 0, 0);
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a reload into held handles", reload},
        {"a soft picture drawn blended, then opaque", storedColours},
        {"a screen copy into a picture drawn earlier in the frame", screenCopy},
        {"texts pushed out of the text cache", evictions},
        {"a long text drawn twice", longTwice},
        {"the kit ended and started again, then a long text drawn", afterRestart},
    };
    for (const auto& [name, frame] : cases) {
        SCOPED_TRACE(name);
        std::vector<unsigned> oneThread;
        for (int threads : {1, 4}) {
            threadsNow = threads;
            RestartKitOnThreads(threads);
            frame();
            std::vector<unsigned> pixels(640 * 480);
            ASSERT_EQ(KitHostReadScreen(pixels.data()), 0);
            ASSERT_GT(std::count_if(pixels.begin(), pixels.end(), [](unsigned p) { return p; }),
                      1000)
                << "drawn";
            if (threads == 1)
                oneThread = pixels;
            else
                EXPECT_TRUE(pixels == oneThread) << "four threads differ from one";
        }
    }
    RestartKitOnThreads(0);
}

// The debug and sanitizer builds check every kept draw as it is drawn: one whose picture changed
// behind the kit's back (not through the one way pixels change) stops the run at once, before it
// reads pixels that may be gone.
TEST_F(SdlKitTest, AKeptDrawOfAPictureChangedBehindTheKitStopsTheRun) {
#ifndef PAKUSO_CHECK_KEPT_DRAWS
    GTEST_SKIP() << "checked in the debug and sanitizer builds";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            RestartKitOnThreads(4);
            ImageHandle picture = KitLoadImage("dat/img/halves.png");
            KitClearScreen();
            KitDrawImage(0, 0, picture, 0);
            KitImageOf(picture)->picture.generation++;
            std::vector<unsigned> pixels(640 * 480);
            KitHostReadScreen(pixels.data());
        },
        "reads a picture changed since it was kept");
#endif
}

// A picture and a sound of a folder laid over the data folder are the ones drawn and played; a
// file the layer lacks is the data's own.
TEST_F(SdlKitTest, PicturesAndSoundsOfALayerAreTheOnesUsed) {
    fs::path layer = root / "mod";
    fs::create_directories(layer / "img");
    fs::create_directories(layer / "se");
    // The layer's halves.png is all green (the data's is red and blue); only.wav is the layer's
    // alone.
    KitClearScreen();
    KitFillBox(0, 0, 640, 480, KitColor(0, 255, 0), 1);
    ASSERT_EQ(KitHostSaveScreenshot((layer / "img" / "halves.png").c_str()), 0);
    std::ofstream(layer / "se" / "only.wav", std::ios::binary) << MakeWav(100);
    const char* layers[] = {layer.c_str()};
    for (bool laid : {true, false}) {
        SCOPED_TRACE(laid);
        KitEnd();
        KitSetDataLayers(layers, laid ? 1 : 0);
        KitHostSetHeadless(1);
        ASSERT_EQ(KitInit(), 0);
        ASSERT_EQ(KitSetBackBuffer(), 0);
        ImageHandle picture = KitLoadImage("dat/img/halves.png");
        ASSERT_NE(picture, KitInvalidHandle);
        KitClearScreen();
        KitDrawImage(0, 0, picture, 0);
        unsigned p = PixelAt(50, 50);
        EXPECT_EQ(Green(p), laid ? 255 : 0);
        EXPECT_EQ(Red(p), laid ? 0 : 255);
        SoundHandle only = KitLoadSound("dat/se/only.wav", 3);
        EXPECT_EQ(only != KitInvalidHandle, laid);
        SoundHandle beep = KitLoadSound("dat/se/beep.wav", 3); // the data's own, either way
        EXPECT_NE(beep, KitInvalidHandle);
        KitDeleteSound(only);
        KitDeleteSound(beep);
    }
    KitSetDataLayers(nullptr, 0);
    RestartKitOnThreads(0);
}

// A turned draw that blends or adds is drawn from a picture turned once and kept: the frames are
// the ones turning anew gives, byte for byte, for pictures turned any way, scaled, mirrored,
// tinted, faded, added, sampled either way, cut by the screen's edges, on one thread and on four;
// and a picture loaded again with other pixels is turned anew, not drawn as it was.
TEST_F(SdlKitTest, PicturesTurnedOnceDrawAsTurnedAnew) {
    fs::path img = root / "dat" / "img";
    auto storm = [&](int round) {
        ImageHandle cells[2];
        EXPECT_EQ(KitLoadImageCells("dat/img/turning.png", 2, 2, 1, 40, 40, cells), 0);
        KitClearScreen();
        for (int i = 0; i < 160; i++) {
            KitFilterMode(i % 5 != 0);
            KitBlendMode(i % 7 == 0   ? KitBlendAdd
                         : i % 3 == 0 ? KitBlendAlpha
                                      : KitBlendNone,
                         40 + i % 200);
            KitDrawBright(255, 150 + i % 100, 255 - i % 60);
            // Most keep their angle from round to round, as bullets do; some spin; all move, and
            // some cross the screen's edges.
            double angle = i % 4 == 0 ? (round + i) * 0.2 : i * 0.77;
            KitDrawRotated(-20 + (i * 53 + round * 7) % 680, -20 + (i * 31 + round * 5) % 520,
                           i % 6 == 0 ? 1.6 : 1.0, angle, cells[i % 2], 1, i % 2);
        }
        KitFilterMode(0);
        KitBlendMode(KitBlendNone, 0);
        KitDrawBright(255, 255, 255);
        std::vector<unsigned> pixels(640 * 480);
        EXPECT_EQ(KitHostReadScreen(pixels.data()), 0);
        return pixels;
    };
    auto paint = [&](unsigned a, unsigned b) {
        KitClearScreen();
        KitFillBox(0, 0, 40, 40, a, 1);
        KitFillBox(40, 0, 80, 40, b, 1);
        KitFillBox(10, 10, 30, 30, KitColor(255, 255, 255), 1);
        ASSERT_EQ(KitHostSaveScreenshot((img / "screen.png").c_str()), 0);
    };
    for (int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        RestartKitOnThreads(threads);
        // The picture: the top-left 80 x 40 of a screenshot, cut into two cells.
        paint(KitColor(250, 40, 40), KitColor(40, 40, 250));
        fs::copy_file(img / "screen.png", img / "turning.png",
                      fs::copy_options::overwrite_existing);
        KitHostTurnedStats before, after;
        KitHostTurnedPictures(&before);
        for (int round = 0; round < 6; round++) {
            if (round == 3) { // other pixels, on disk and then in the held handles
                paint(KitColor(40, 250, 40), KitColor(250, 250, 40));
                fs::copy_file(img / "screen.png", img / "turning.png",
                              fs::copy_options::overwrite_existing);
                fs::last_write_time(img / "turning.png",
                                    fs::file_time_type::clock::now() + std::chrono::seconds(5));
            }
            KitHostReuseTurnedPictures(0);
            std::vector<unsigned> anew = storm(round);
            KitHostReuseTurnedPictures(1);
            std::vector<unsigned> reused = storm(round);
            ASSERT_TRUE(reused == anew) << "round " << round;
        }
        // Those keeping their angle reuse their turned picture, but in the first round and the
        // one after the change.
        KitHostTurnedPictures(&after);
        EXPECT_GT(after.hits - before.hits, 3 * 100) << after.misses - before.misses;
    }
    RestartKitOnThreads(0);
}
