// The kit's CPU renderer on several cores. The draws of a frame are kept, in order, and drawn
// only when the frame is needed (shown, read back, copied from, or a picture it uses is freed):
// the frame is cut into bands of rows that the threads share out, and each band replays every
// kept draw that reaches its rows. A row is drawn by one thread, with the draws in the order
// the game made them, exactly as the one-thread renderer draws it: the pixels never depend on
// the timing of the threads.
#include "kit/kit_machine.h"
#include "kit/sdl/render.h"
#include "kit/sdl/state.h"
#include "raster/raster.h"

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
// A helper sleeps until the bands of a frame are handed out, and goes back to sleep once none is
// left: it never waits awake (on a laptop that is a fan and a battery). Woken late, it finds the
// game's thread already at work on the bands and takes those left. Bands are taken by ticket (the
// round's number, its count of bands and the next band), so a helper that wakes after its round
// has ended takes nothing of the next.
struct HelperSync {
    std::mutex lock;
    std::condition_variable wake, finished;
    int round;                              // the round handed out last (under the lock)
    std::atomic<unsigned long long> ticket; // the round's number, bands and next band: Ticket()
    std::atomic<int> drawn;                 // bands of this round drawn
    bool ending;                            // the helpers are to stop
};
HelperSync* Sync;
std::thread* Helpers[MaxThreads - 1];
int HelperCount;
unsigned Round; // the game's thread's count of rounds
// Helpers cost processor time to wake (about as much as a cheap frame's drawing): a frame's draws
// are shared out only when the last frame's drawing took at least this long, else the game's
// thread draws them alone, in one band.
long long ShareAboveUs = KitShareDrawsAboveUs;
long long LastDrawingUs;            // the last frame's drawing, all its bands on every thread
int BandCount;                      // bands of the round (fixed while it lasts)
std::atomic<long long> HelperCpuUs; // what the helpers' drawing has cost, for the bench

// Rows as a clamped range: a draw far off the frame reaches nothing.
int Row(double y) {
    return (int)std::clamp(y, -1e6, 1e6);
}

std::atomic<long long> BandUs; // the drawing time of this round's bands, every thread's

long long NowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Rows top .. bottom - 1 of the frame, every kept draw that reaches them.
void DrawRows(int top, int bottom) {
    long long start = NowUs();
    RasterImage t = *Frame;
    t.clipTop = top;
    t.clipBottom = bottom;
    for (int i = 0; i < DrawCount; i++) {
        const KeptDraw& d = Draws[i];
        if (d.bottom > t.clipTop && d.top < t.clipBottom)
            KitCpuDraw(&t, d.draw);
    }
    BandUs += NowUs() - start;
}

void DrawBand(int band) {
    DrawRows(band * BandRows, band * BandRows + BandRows);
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

// A round's ticket: its number, its count of bands and the next band to take. A helper reads
// nothing else of the round until it has taken a band, so one that wakes late for a round that
// is over takes nothing and reads nothing of the next.
unsigned long long Ticket(unsigned round, unsigned count, unsigned next) {
    return (unsigned long long)round << 32 | (unsigned long long)count << 16 | next;
}

// Takes and draws the bands of the round left, one at a time; nothing once the round is over.
void DrawBandsOfRound(unsigned round, std::atomic<int>* drawn) {
    auto& ticket = Sync->ticket;
    for (unsigned long long t = ticket.load(std::memory_order_acquire);;) {
        unsigned count = (unsigned)(t >> 16) & 0xFFFFu, next = (unsigned)t & 0xFFFFu;
        if ((unsigned)(t >> 32) != round || next >= count)
            return;
        if (!ticket.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel))
            continue; // t now holds the ticket as it is
        DrawBand((int)next);
        if (drawn->fetch_add(1, std::memory_order_acq_rel) + 1 == (int)count) {
            std::lock_guard<std::mutex> hold(Sync->lock);
            Sync->finished.notify_one();
        }
        t = ticket.load(std::memory_order_acquire);
    }
}

void Helper(int seen) {
    HelperSync& s = *Sync;
    long long counted = KitThreadCpuUs();
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(s.lock);
            s.wake.wait(hold, [&] { return s.ending || s.round != seen; });
            if (s.ending)
                return;
            seen = s.round;
        }
        DrawBandsOfRound((unsigned)seen, &s.drawn);
        long long now = KitThreadCpuUs(); // all of it since the last count: waking up too
        HelperCpuUs += now - counted;
        counted = now;
    }
}

// The game's thread, its bands drawn, waits for the last bands the helpers took: a few
// microseconds awake (a band takes about that), then asleep.
void WaitForBands() {
    HelperSync& s = *Sync;
    auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
    while (s.drawn.load(std::memory_order_acquire) < BandCount) {
        if (std::chrono::steady_clock::now() > until) {
            std::unique_lock<std::mutex> hold(s.lock);
            s.finished.wait(hold, [&] { return s.drawn.load() >= BandCount; });
            return;
        }
        std::this_thread::yield();
    }
}

// Draws what is kept, every band, and forgets it.
void DrawKept() {
    if (DrawCount == 0 || !Frame)
        return;
    CheckKeptPictures();
    BandCount = (Frame->height + BandRows - 1) / BandRows;
    BandUs = 0;
    if (HelperCount == 0 || LastDrawingUs < ShareAboveUs) {
        DrawRows(0, Frame->height);
    } else {
        HelperSync& s = *Sync;
        unsigned round = ++Round;
        s.drawn = 0;
        s.ticket.store(Ticket(round, (unsigned)BandCount, 0), std::memory_order_release);
        {
            std::lock_guard<std::mutex> hold(s.lock);
            s.round = (int)round;
        }
        s.wake.notify_all();
        DrawBandsOfRound(round, &s.drawn);
        WaitForBands();
    }
    LastDrawingUs = BandUs;
    DrawCount = 0;
    KitTurnedDrawsDone();
}

// Room for one more draw on the target's frame: the kept ones are drawn when the table is full
// or they are another frame's.
void MakeRoom(const KitRenderTarget& t) {
    if (DrawCount == DrawCapacity || (Frame && Frame != t.frame))
        DrawKept();
    Frame = t.frame;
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

long long KitDrawHelpersCpuUs() {
    return HelperCpuUs.load();
}

long long KitShareDrawsAbove(long long us) {
    long long before = ShareAboveUs;
    ShareAboveUs = us;
    return before;
}

void KitStopDrawThreads() {
    DrawKept();
    Frame = nullptr;
    StopHelpers();
}
