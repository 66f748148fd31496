#include "kit/kit_host.h"
#include "kit/screen_fit.h"

#include <gtest/gtest.h>

// Where the picture lands on common screens: whole steps where a step of 2 or more fits, else as
// high as the screen in the 4:3 shape, drawn sharp through a whole step first.
TEST(ScreenFit, ThePictureFillsCommonScreens) {
    struct Case {
        int w, h, fit;
        KitScreenRect rect;
        bool smooth;
        int prescale;
    } cases[] = {
        {640, 480, KitHostFitAuto, {0, 0, 640, 480}, false, 1},
        {1280, 1024, KitHostFitAuto, {0, 32, 1280, 960}, false, 1},
        {1366, 768, KitHostFitAuto, {171, 0, 1024, 768}, true, 2},
        {1280, 720, KitHostFitAuto, {160, 0, 960, 720}, true, 2},
        {854, 480, KitHostFitAuto, {107, 0, 640, 480}, false, 1}, // handhelds' screens
        {480, 320, KitHostFitAuto, {27, 0, 426, 320}, true, 1},
        {1280, 800, KitHostFitAuto, {107, 0, 1066, 800}, true, 2},
        {1440, 900, KitHostFitAuto, {120, 0, 1200, 900}, true, 2},
        {1600, 900, KitHostFitAuto, {200, 0, 1200, 900}, true, 2},
        {1920, 1080, KitHostFitAuto, {320, 60, 1280, 960}, false, 1},
        {3840, 2160, KitHostFitAuto, {640, 120, 2560, 1920}, false, 1},
        {1000, 1000, KitHostFitAuto, {0, 125, 1000, 750}, true, 2}, // taller than 4:3
        {1366, 768, KitHostFitWhole, {363, 144, 640, 480}, false, 1},
        {1920, 1080, KitHostFitFill, {240, 0, 1440, 1080}, true, 3},
        {3840, 2160, KitHostFitFill, {480, 0, 2880, 2160}, true, 4},
        {1280, 960, KitHostFitFill, {0, 0, 1280, 960}, false, 1}, // a whole step all the same
        {320, 240, KitHostFitWhole, {0, 0, 320, 240}, true, 1},   // smaller than the picture
        {320, 240, KitHostFitAuto, {0, 0, 320, 240}, true, 1},
        {0, 0, KitHostFitAuto, {0, 0, 640, 480}, false, 1}, // no size yet: nothing to fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << ", fit " << c.fit);
        KitScreenFit fit = KitFitScreen(c.w, c.h, c.fit);
        EXPECT_EQ(fit.rect.x, c.rect.x);
        EXPECT_EQ(fit.rect.y, c.rect.y);
        EXPECT_EQ(fit.rect.w, c.rect.w);
        EXPECT_EQ(fit.rect.h, c.rect.h);
        EXPECT_EQ(fit.smooth, c.smooth);
        EXPECT_EQ(fit.prescale, c.prescale);
    }
}

// The window's first scale: an asked one is taken whenever the screen's usable area holds it
// (no room for a frame is asked of it), and a smaller one is said; auto leaves room for a frame.
TEST(ScreenFit, TheWindowTakesTheAskedScaleWhereItFits) {
    struct Case {
        int w, h, asked, scale;
        bool shrunk;
    } cases[] = {
        {1280, 1024, 2, 2, false},
        {1280, 1024, 3, 2, true},
        {1366, 768, 2, 1, true},
        {3840, 2160, 4, 4, false},
        {1280, 1024, 0, 1, false},
        {1920, 1080, 0, 2, false},
        {1312, 1024, 0, 2, false},
        {1366, 768, 1, 1, false},
        {600, 400, 2, 1, true},
        // The largest the settings screen offers: on 1920 x 1080 and 1366 x 768 with a panel.
        {1920, 1050, 4, 2, true},
        {1366, 740, 4, 1, true},
        {2560, 1400, 4, 2, true},
    };
    for (const Case& c : cases) {
        bool shrunk = !c.shrunk;
        EXPECT_EQ(KitWindowScale(c.w, c.h, c.asked, &shrunk), c.scale)
            << c.w << " x " << c.h << ", asked " << c.asked;
        EXPECT_EQ(shrunk, c.shrunk) << c.w << " x " << c.h << ", asked " << c.asked;
    }
}
