#include "kit/screen_fit.h"

#include "kit/kit_host.h"

#include <cmath>

namespace {

constexpr int PictureW = 640, PictureH = 480;
constexpr int MaxPrescale = 4; // past 2560 x 1920 the smoothing has nothing more to gain

KitScreenRect Centred(int outW, int outH, int w, int h) {
    return KitScreenRect{(outW - w) / 2, (outH - h) / 2, w, h};
}

} // namespace

KitScreenFit KitFitScreen(int outW, int outH, int fit) {
    if (outW < 1 || outH < 1)
        return KitScreenFit{{0, 0, PictureW, PictureH}, false, 1};
    double most = fmin((double)outW / PictureW, (double)outH / PictureH);
    int whole = (int)floor(most);
    bool fill = fit == KitHostFitFill || (fit != KitHostFitWhole && whole < 2) || whole < 1;
    if (!fill)
        return KitScreenFit{Centred(outW, outH, PictureW * whole, PictureH * whole), false, 1};
    // As high as the output where it is wider than 4:3, else as wide; 4:3 kept to the pixel.
    int w = outW, h = outH;
    if ((long long)outW * 3 > (long long)outH * 4)
        w = outH * 4 / 3;
    else
        h = outW * 3 / 4;
    if (w == PictureW * whole && h == PictureH * whole) // a whole step after all
        return KitScreenFit{Centred(outW, outH, w, h), false, 1};
    int prescale = (int)ceil(most);
    prescale = prescale < 1 ? 1 : prescale > MaxPrescale ? MaxPrescale : prescale;
    return KitScreenFit{Centred(outW, outH, w, h), true, prescale};
}

int KitWindowScale(int usableW, int usableH, int asked, bool* shrunk) {
    *shrunk = false;
    if (asked < 1) {
        // Room for the window's frame and a panel or two beside twice the picture.
        bool twice = usableW >= PictureW * 2 + 32 && usableH >= PictureH * 2 + 64;
        return twice ? 2 : 1;
    }
    int scale = asked > 4 ? 4 : asked;
    while (scale > 1 && (usableW < PictureW * scale || usableH < PictureH * scale))
        scale--;
    *shrunk = scale != asked;
    return scale;
}
