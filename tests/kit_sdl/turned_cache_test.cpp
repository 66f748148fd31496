// The SDL kit's turned_cache.cpp. Turned pictures kept: drawn the same as turned anew.
#include "sdl_kit_fixture.h"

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
