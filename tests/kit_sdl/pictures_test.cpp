// The SDL kit's pictures.cpp. The picture table: pictures cut into cells, loaded again, copied from
// the screen, damaged, too many or too large, and read from the layers laid over the data folder.
#include "sdl_kit_fixture.h"

TEST_F(SdlKitTest, CellsThatDoNotFitAreInvalid) {
    ImageHandle cells[4];
    ASSERT_EQ(KitLoadImageCells("dat/img/halves.png", 4, 2, 2, 400, 300, cells), 0);
    EXPECT_NE(cells[0], KitInvalidHandle);
    EXPECT_EQ(cells[1], KitInvalidHandle); // 400..800 is wider than the picture
    EXPECT_EQ(cells[2], KitInvalidHandle); // 300..600 is taller than the picture
    EXPECT_EQ(cells[3], KitInvalidHandle);
}

TEST_F(SdlKitTest, ScreenCopyKeepsTheFrame) {
    KitFillBox(0, 0, 640, 480, KitColor(0, 255, 0), 1);
    ImageHandle frozen = KitMakeImage(640, 480);
    ASSERT_EQ(GetDrawScreenGraph(0, 0, 640, 480, frozen), 0);
    KitClearScreen();
    KitDrawImage(0, 0, frozen, 0);
    EXPECT_EQ(PixelAt(320, 240), 0x00FF00u);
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
