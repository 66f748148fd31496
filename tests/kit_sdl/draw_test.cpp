// The SDL kit's draw.cpp. What a draw puts on the screen: brightness, blending, pictures at their
// corner, mirrored, stretched and turned, and opaque draws with their stored colours.
#include "sdl_kit_fixture.h"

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
