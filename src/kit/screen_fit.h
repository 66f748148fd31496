// Where the 640 x 480 picture goes on a screen or in a window of another size, and the window's
// first size: plain arithmetic, apart from SDL so that every size can be tested.
#pragma once

struct KitScreenRect {
    int x, y, w, h;
};

// How the picture is laid on the output. Whole steps are sharp: every pixel of the picture
// becomes a square of whole pixels. A fill that is no whole step is drawn sharp too: the picture
// is first scaled by the whole step `prescale` with no smoothing, and that is then smoothed to the
// rectangle, so only the edges between pixels blend.
struct KitScreenFit {
    KitScreenRect rect;
    bool smooth;  // the rectangle is no whole step of the picture
    int prescale; // with smooth: the whole step scaled to first (1: smoothed straight from the
                  // picture)
};

// fit is KitHostFitAuto, KitHostFitWhole or KitHostFitFill (kit/kit_host.h): whole steps only
// (shrunk to fit below one step), as high or as wide as the output keeping the 4:3 shape, or
// whole steps where a step of 2 or more fits and a fill elsewhere.
KitScreenFit KitFitScreen(int outW, int outH, int fit);

// The window's first scale: the asked one (1 to 4) when the screen's usable area holds the
// picture at that scale, else the largest that it holds (*shrunk is then true); with none asked
// (0), 2 where the usable area holds twice the picture with room for a window's frame, else 1.
int KitWindowScale(int usableW, int usableH, int asked, bool* shrunk);
