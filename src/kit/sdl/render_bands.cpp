// The kit's CPU renderer on several cores. The draws of a frame are kept, in order, and drawn
// only when the frame is needed (shown, read back, copied from, or a picture it uses is freed):
// the frame is cut into bands of rows that the threads share out, and each band replays every
// kept draw that reaches its rows. A row is drawn by one thread, with the draws in the order
// the game made them, exactly as the one-thread renderer draws it: the pixels never depend on
// the timing of the threads.
#include "kit/sdl/internal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// One kept draw and the rows it may reach.
struct KeptDraw {
    KitDraw draw;
    int top, bottom; // rows top .. bottom - 1 at most
};

constexpr int DrawCapacity = 4096; // more in a frame and the kept ones are drawn first
KeptDraw Draws[DrawCapacity];
int DrawCount;
RasterImage* Frame; // where the kept draws go

constexpr int BandRows = 16;  // 30 bands: small enough for the threads to share out evenly
constexpr int MaxThreads = 8; // the game's thread and up to 7 helpers

// The helpers and what they wait on are made once and never destroyed: a program that ends
// without ending the kit must not wait for (or destroy) helpers asleep on a condition.
//
// A helper woken only when the bands are handed out starts late (waking a sleeping thread takes
// tens of microseconds, sometimes hundreds): the first draw of a frame wakes them instead, and
// they wait for the bands awake, for as long as a frame's draws take to be made at most, then
// sleep again. Between frames, on the title or in the pause, they sleep.
struct HelperSync {
    std::mutex lock;
    std::condition_variable wake, finished;
    std::atomic<int> round; // a new round of bands to draw
    int ready;              // a frame's draws have begun: the bands follow soon
    std::atomic<int> busy;  // helpers still drawing this round
    bool ending;            // the helpers are to stop
};
// How long a helper woken by a frame's first draw waits awake for its bands.
constexpr auto AwakeFor = std::chrono::milliseconds(4);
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
        const KeptDraw& d = Draws[i];
        if (d.bottom > t.clipTop && d.top < t.clipBottom)
            KitCpuDraw(&t, d.draw);
    }
}

// A kept draw reads its picture's pixels only now: nothing may have written or freed them since
// (every change draws the kept draws first). Checked in the debug and sanitizer builds.
void CheckKeptPictures() {
#ifdef PAKUSO_CHECK_KEPT_DRAWS
    for (int i = 0; i < DrawCount; i++) {
        const KitDraw& d = Draws[i].draw;
        if (d.picture && d.picture->generation != d.generation) {
            fprintf(stderr,
                    "pakuso: kept draw %d of %d reads a picture changed since it was kept\n", i,
                    DrawCount);
            abort();
        }
    }
#endif
}

void DrawBandsOfThisRound() {
    for (int band = NextBand.fetch_add(1); band < BandCount; band = NextBand.fetch_add(1))
        DrawBand(band);
}

// Waits awake, yielding, until done() or AwakeFor has passed; whether done() came.
template <typename Done> bool AwakeUntil(Done done) {
    auto until = std::chrono::steady_clock::now() + AwakeFor;
    for (int spins = 0; !done(); spins++) {
        if ((spins & 63) == 63 && std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// The round after seen comes soon (the helper waits for it awake).
bool RoundComesSoon(int seen) {
    return AwakeUntil([seen] { return Sync->round.load(std::memory_order_acquire) != seen; });
}

void Helper(int seen) {
    HelperSync& s = *Sync;
    int seenReady = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(s.lock);
            s.wake.wait(hold, [&] { return s.ending || s.round != seen || s.ready != seenReady; });
            if (s.ending)
                return;
            seenReady = s.ready;
        }
        if (s.round == seen && !RoundComesSoon(seen))
            continue;
        seen = s.round;
        DrawBandsOfThisRound();
        std::lock_guard<std::mutex> hold(s.lock);
        if (--s.busy == 0)
            s.finished.notify_one();
    }
}

// The game's thread, its bands drawn, waits awake a little while for the helpers to finish theirs;
// false when they did not.
bool FinishedSoon() {
    return AwakeUntil([] { return Sync->busy.load(std::memory_order_acquire) == 0; });
}

// The first draw of a frame: the helpers wake now, to be awake when its bands are handed out.
void WakeHelpers() {
    if (HelperCount == 0)
        return;
    {
        std::lock_guard<std::mutex> hold(Sync->lock);
        Sync->ready++;
    }
    Sync->wake.notify_all();
}

// Draws what is kept, every band, and forgets it.
void DrawKept() {
    if (DrawCount == 0 || !Frame)
        return;
    CheckKeptPictures();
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
        // The last bands are the helpers' now: a few microseconds, less than waking up takes.
        if (!FinishedSoon()) {
            std::unique_lock<std::mutex> hold(s.lock);
            s.finished.wait(hold, [&] { return s.busy == 0; });
        }
    }
    DrawCount = 0;
    KitTurnedDrawsDone();
}

// Room for one more draw on the target's frame: the kept ones are drawn when the table is full
// or they are another frame's.
void MakeRoom(const KitRenderTarget& t) {
    if (DrawCount == DrawCapacity || (Frame && Frame != t.frame))
        DrawKept();
    Frame = t.frame;
    if (DrawCount == 0)
        WakeHelpers();
}

// The rows a draw may reach.
void RowsOf(const RasterImage& frame, const KitDraw& d, int* top, int* bottom) {
    switch (d.kind) {
    case KitDrawKind::Clear:
        *top = 0;
        *bottom = frame.height;
        return;
    case KitDrawKind::Copy:
        *top = Row(d.copy.y);
        *bottom = Row((double)d.copy.y + d.part.h);
        return;
    case KitDrawKind::Text:
        *top = Row(d.text.y);
        *bottom = Row((double)d.text.y + d.picture->raster.height);
        return;
    case KitDrawKind::Turned: {
        double w = d.part.w * d.turned.scale, h = d.part.h * d.turned.scale;
        double cy = d.turned.top + h / 2;
        // Turned any way, the picture stays within half its width and height of the centre.
        double reach = (w + h) / 2 + 2;
        bool somewhere = std::isfinite(cy) && std::isfinite(reach);
        *top = somewhere ? Row(cy - reach) : 0;
        *bottom = somewhere ? Row(cy + reach) : 0;
        return;
    }
    case KitDrawKind::Quad: {
        // As the rasteriser takes the corners.
        const double* c = d.quad.corners;
        float y[4] = {(float)c[1], (float)c[3], (float)c[5], (float)c[7]};
        double low = std::min({y[0], y[1], y[2], y[3]}), high = std::max({y[0], y[1], y[2], y[3]});
        bool somewhere = std::isfinite(low) && std::isfinite(high);
        *top = somewhere ? Row(low - 2) : 0;
        *bottom = somewhere ? Row(high + 2) : 0;
        return;
    }
    case KitDrawKind::Box:
        *top = std::min(d.box.y1, d.box.y2);
        *bottom = std::max(d.box.y1, d.box.y2);
        return;
    }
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

int KitBandClear(const KitRenderTarget& t) {
    KitDraw d = {};
    d.kind = KitDrawKind::Clear;
    KitBandDraw(t, d);
    return 0;
}

void KitBandDraw(const KitRenderTarget& t, const KitDraw& d) {
    MakeRoom(t); // first: a turned picture taken now is waited on from now on
    KitDraw copy;
    const KitDraw& kept = KitTurnedAsCopy(d, &copy) ? copy : d;
    int top = 0, bottom = 0;
    RowsOf(*t.frame, kept, &top, &bottom);
    Draws[DrawCount++] = {kept, top, bottom};
}

void KitBandFinish(const KitRenderTarget&) {
    DrawKept();
}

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
            Helpers[HelperCount] = new std::thread(Helper, Sync->round.load());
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
