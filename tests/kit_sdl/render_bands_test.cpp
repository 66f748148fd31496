// The SDL kit's render_bands.cpp. Drawing on several threads: the same pixels as one, pictures
// changed mid-frame, and a kept draw of a picture changed behind the kit.
#include "sdl_kit_fixture.h"

// On several threads the CPU renderer keeps a frame's draws and draws them in bands of rows when
// the frame is needed: the same pixels as one thread gives, every time, also when the frame is
// copied from in its middle (each earlier draw seen) and when pictures are freed in its middle
// (texts pushed out of their cache). The threads in use are told with the renderer's name.
TEST_F(SdlKitTest, ThreadsDrawTheSamePixelsAsOne) {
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
        RestartKitOnThreads(threads);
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
    RestartKitOnThreads(0); // as the other tests have it
}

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
            KitImageOf(picture)->picture->generation++;
            std::vector<unsigned> pixels(640 * 480);
            KitHostReadScreen(pixels.data());
        },
        "reads a picture changed since it was kept");
#endif
}
