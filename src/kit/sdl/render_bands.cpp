// The kit's CPU renderer on several cores. The draws of a frame are kept, in order, and drawn
// only when the frame is needed (shown, read back, copied from, or a picture it uses is freed):
// the frame is cut into bands of rows that the threads share out, and each band replays every
// kept draw that reaches its rows. A row is drawn by one thread, with the draws in the order
// the game made them, exactly as the one-thread renderer draws it: the pixels never depend on
// the timing of the threads.
#include "kit/sdl/internal.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

enum BandOp { BandClear, BandPart, BandTurned, BandQuad, BandBox };

// One kept draw, with everything the rasteriser needs and the rows it may reach.
struct BandDraw {
    BandOp op;
    int top, bottom; // rows top .. bottom - 1 at most
    RasterImage picture;
    RasterRect part;
    RasterState state;
    int x, y, mirror, transparent; // parts, and a box's first corner
    int x2, y2, fill;              // boxes
    unsigned colour;               // boxes
    float corners[8];              // quads
    double cx, cy, scale, angle;   // turned
};

constexpr int DrawCapacity = 4096; // more in a frame and the kept ones are drawn first
BandDraw Draws[DrawCapacity];
int DrawCount;
RasterImage* Frame; // where the kept draws go

constexpr int BandRows = 16;  // 30 bands: small enough for the threads to share out evenly
constexpr int MaxThreads = 8; // the game's thread and up to 7 helpers

// The helpers and what they wait on are made once and never destroyed: a program that ends
// without ending the kit must not wait for (or destroy) helpers asleep on a condition.
struct HelperSync {
    std::mutex lock;
    std::condition_variable wake, finished;
    int round;   // a new round of bands to draw
    int busy;    // helpers still drawing this round
    bool ending; // the helpers are to stop
};
HelperSync* Sync;
std::thread* Helpers[MaxThreads - 1];
int HelperCount;
std::atomic<int> NextBand;
int BandCount;

// Rows as a clamped range: a draw far off the frame reaches nothing.
int Row(double y) {
    return (int)std::clamp(y, -1e6, 1e6);
}

void DrawBand(int band) {
    RasterImage t = *Frame;
    t.clipTop = band * BandRows;
    t.clipBottom = t.clipTop + BandRows;
    for (int i = 0; i < DrawCount; i++) {
        const BandDraw& d = Draws[i];
        if (d.bottom <= t.clipTop || d.top >= t.clipBottom)
            continue;
        switch (d.op) {
        case BandClear:
            RasterClear(&t, 0xFF000000u);
            break;
        case BandPart:
            RasterDrawPart(&t, d.picture, d.part, d.x, d.y, d.mirror, d.transparent, d.state);
            break;
        case BandTurned:
            RasterDrawRotated(&t, d.picture, d.part, d.cx, d.cy, d.scale, d.angle, d.mirror,
                              d.transparent, d.state);
            break;
        case BandQuad:
            RasterDrawQuad(&t, d.picture, d.part, d.corners, d.transparent, d.state);
            break;
        case BandBox:
            RasterFillBox(&t, d.x, d.y, d.x2, d.y2, d.colour, d.fill, d.state);
            break;
        }
    }
}

void DrawBandsOfThisRound() {
    for (int band = NextBand.fetch_add(1); band < BandCount; band = NextBand.fetch_add(1))
        DrawBand(band);
}

void Helper(int seen) {
    HelperSync& s = *Sync;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(s.lock);
            s.wake.wait(hold, [&] { return s.ending || s.round != seen; });
            if (s.ending)
                return;
            seen = s.round;
        }
        DrawBandsOfThisRound();
        std::lock_guard<std::mutex> hold(s.lock);
        if (--s.busy == 0)
            s.finished.notify_one();
    }
}

// Draws what is kept, every band, and forgets it.
void DrawKept() {
    if (DrawCount == 0 || !Frame)
        return;
    BandCount = (Frame->height + BandRows - 1) / BandRows;
    NextBand = 0;
    if (HelperCount == 0) {
        DrawBandsOfThisRound();
    } else {
        HelperSync& s = *Sync;
        {
            std::lock_guard<std::mutex> hold(s.lock);
            s.round++;
            s.busy = HelperCount;
        }
        s.wake.notify_all();
        DrawBandsOfThisRound();
        std::unique_lock<std::mutex> hold(s.lock);
        s.finished.wait(hold, [&] { return s.busy == 0; });
    }
    DrawCount = 0;
}

// A place for one more draw on the target's frame.
BandDraw& Keep(const KitRenderTarget& t, BandOp op, int top, int bottom) {
    if (DrawCount == DrawCapacity || (Frame && Frame != t.frame))
        DrawKept();
    Frame = t.frame;
    BandDraw& d = Draws[DrawCount++];
    d.op = op;
    d.top = top;
    d.bottom = bottom;
    return d;
}

// ... for a draw of a picture's part.
BandDraw& KeepPicture(const KitRenderTarget& t, BandOp op, int top, int bottom,
                      const RasterImage& picture, RasterRect part, int transparent,
                      const RasterState& state) {
    BandDraw& d = Keep(t, op, top, bottom);
    d.picture = picture;
    d.part = part;
    d.transparent = transparent;
    d.state = state;
    return d;
}

int Clear(const KitRenderTarget& t) {
    Keep(t, BandClear, 0, t.frame->height);
    return 0;
}

void Part(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part, int x, int y,
          int mirror, int transparent, const RasterState& state) {
    BandDraw& d =
        KeepPicture(t, BandPart, Row(y), Row((double)y + part.h),
                    KitDrawSource(picture, transparent), KitPart(part), transparent, state);
    d.x = x;
    d.y = y;
    d.mirror = mirror;
}

void Turned(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part, double left,
            double top, double scale, double angle, int mirror, int transparent,
            const RasterState& state) {
    double w = part.w * scale, h = part.h * scale;
    double cy = top + h / 2;
    // Turned any way, the picture stays within half its width and height of the centre.
    double reach = (w + h) / 2 + 2;
    bool somewhere = std::isfinite(cy) && std::isfinite(reach);
    BandDraw& d =
        KeepPicture(t, BandTurned, somewhere ? Row(cy - reach) : 0, somewhere ? Row(cy + reach) : 0,
                    KitDrawSource(picture, transparent), KitPart(part), transparent, state);
    d.cx = left + w / 2;
    d.cy = cy;
    d.scale = scale;
    d.angle = angle;
    d.mirror = mirror;
}

void Quad(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part,
          const double corners[8], int transparent, const RasterState& state) {
    float c[8];
    for (int i = 0; i < 8; i++)
        c[i] = (float)corners[i];
    double low = std::min({c[1], c[3], c[5], c[7]}), high = std::max({c[1], c[3], c[5], c[7]});
    bool somewhere = std::isfinite(low) && std::isfinite(high);
    BandDraw& d =
        KeepPicture(t, BandQuad, somewhere ? Row(low - 2) : 0, somewhere ? Row(high + 2) : 0,
                    KitDrawSource(picture, transparent), KitPart(part), transparent, state);
    std::copy(c, c + 8, d.corners);
}

void Box(const KitRenderTarget& t, int x1, int y1, int x2, int y2, unsigned colour, int fill,
         const RasterState& state) {
    BandDraw& d = Keep(t, BandBox, std::min(y1, y2), std::max(y1, y2));
    d.state = state;
    d.x = x1;
    d.y = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.colour = colour;
    d.fill = fill;
}

void Text(const KitRenderTarget& t, const KitPicture& glyphs, int x, int y, unsigned colour,
          const RasterState& s) {
    const RasterImage& g = glyphs.raster;
    BandDraw& d = KeepPicture(t, BandPart, Row(y), Row((double)y + g.height), g,
                              {0, 0, g.width, g.height}, 1, KitTextState(s, colour));
    d.x = x;
    d.y = y;
    d.mirror = 0;
}

void Finish(const KitRenderTarget&) {
    DrawKept();
}

void StopHelpers() {
    if (HelperCount == 0)
        return;
    {
        std::lock_guard<std::mutex> hold(Sync->lock);
        Sync->ending = true;
    }
    Sync->wake.notify_all();
    for (int i = 0; i < HelperCount; i++) {
        Helpers[i]->join();
        delete Helpers[i];
        Helpers[i] = nullptr;
    }
    HelperCount = 0;
    Sync->ending = false;
}

} // namespace

const KitRenderer KitBandRenderer = {Clear, Part, Turned, Quad, Box, Text, Finish};

int KitDrawThreadsWanted(int asked) {
    if (asked >= 1)
        return std::min(asked, MaxThreads);
    const char* chosen = getenv("PAKUSO_THREADS");
    int n = chosen ? atoi(chosen) : 0;
    if (n >= 1)
        return std::min(n, MaxThreads);
    unsigned cores = KitHasThreads ? std::thread::hardware_concurrency() : 1;
    return (int)std::clamp(cores, 1u, 4u);
}

void KitStartDrawThreads(int threads) {
    KitStopDrawThreads();
    int helpers = KitHasThreads ? std::clamp(threads, 1, MaxThreads) - 1 : 0;
    if (!Sync && helpers > 0)
        Sync = new HelperSync();
    for (int i = 0; i < helpers; i++) {
        try {
            Helpers[HelperCount] = new std::thread(Helper, Sync->round);
            HelperCount++;
        } catch (const std::system_error&) {
            break; // fewer helpers: the main thread draws the rest
        }
    }
}

int KitDrawThreads() {
    return HelperCount + 1;
}

void KitStopDrawThreads() {
    DrawKept();
    Frame = nullptr;
    StopHelpers();
}
