// The SDL kit's sound.cpp. Sounds counted in virtual time: their voices, loads shared and decoded
// ahead, tracks switched, files still coming, and sounds refused for what they hold.
#include "sdl_kit_fixture.h"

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
