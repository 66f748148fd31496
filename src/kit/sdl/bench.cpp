// The side-by-side benchmark of the renderers: the draw calls of a frame are kept as the game
// makes them, then replayed many times, in turn through the kit's CPU renderer on one thread, on
// its threads in bands (when the kit has them) and through SDL's software renderer (with
// textures of the same pictures), each into a frame of its own: the benchmark makes its own
// targets and leaves the kit's as they are.
#include "kit/kit.h"
#include "kit/kit_bench.h"
#include "kit/kit_host.h"
#include "kit/sdl/bench_keeper.h"
#include "kit/sdl/pictures.h"
#include "kit/sdl/render.h"
#include "kit/sdl/state.h"
#include "numbers/spread.h"
#include "raster/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

namespace {

// The benchmark's own picture table: each slot's picture by value, for one renderer or the other.
struct RaceSlot {
    KitPicture picture;
    SDL_Rect rect;
};

constexpr int MaxCalls = 16384;
KitDraw Calls[MaxCalls];
int CallCount;

// A kept draw's picture in a picture table of the benchmark's own, or null when it has none.
const KitPicture* PictureIn(const std::vector<RaceSlot>& slots, const KitDraw& d) {
    if (d.image < 0 || d.image >= (int)slots.size() || !KitPictureValid(slots[d.image].picture))
        return nullptr;
    return &slots[d.image].picture;
}

// A kept draw as it goes to a renderer with the pictures of the given table; false when its
// picture is not there.
bool InTable(const std::vector<RaceSlot>& slots, const KitDraw& kept, KitDraw* d) {
    *d = kept;
    if (kept.kind == KitDrawKind::Box)
        return true;
    d->picture = PictureIn(slots, kept);
    if (d->picture)
        d->generation = d->picture->generation;
    return d->picture != nullptr;
}

// Replays the kept draws on a renderer, with the pictures of the given slots.
void Replay(const KitRenderer& r, const KitRenderTarget& t, const std::vector<RaceSlot>& slots) {
    KitDraw d;
    for (int i = 0; i < CallCount; i++)
        if (InTable(slots, Calls[i], &d))
            r.draw(t, d);
}

void MedianAndP99(const std::vector<double>& times, double* median, double* p99) {
    Spread<double> s = SpreadOf(times);
    *median = s.median;
    *p99 = s.p99;
}

// Straight alpha again, for SDL's textures (SDL blends straight colours).
uint32_t Unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    // Alpha 0 must leave here, as the division below is by alpha; at 255 both forms are the same.
    if (a == 0 || a == 255)
        return a == 0 ? 0 : p;
    // Rounds to the nearest and caps at 255, for a channel above its alpha. Alpha 128 with channel
    // 64 gives (16320 + 64) / 128 = 128.
    auto c = [&](int shift) { return std::min(255u, (((p >> shift) & 255) * 255 + a / 2) / a); };
    return a << 24 | c(16) << 16 | c(8) << 8 | c(0);
}

// The kind a draw is counted under in the breakdown: how it places the picture, how it writes
// and, for the mapped ones, its filter.
void KindName(const KitDraw& d, char* name, size_t size) {
    const char* place = d.kind == KitDrawKind::Turned ? "turned"
                        : d.kind == KitDrawKind::Quad ? "quad"
                        : d.kind == KitDrawKind::Box  ? "box"
                                                      : "copy";
    bool transparent = d.kind != KitDrawKind::Box && d.transparent;
    const char* write = d.state.blend == RasterBlendAdd     ? "added"
                        : d.state.blend == RasterBlendAlpha ? "faded"
                        : transparent                       ? "over"
                                                            : "opaque";
    bool mapped = d.kind == KitDrawKind::Turned || d.kind == KitDrawKind::Quad;
    bool tinted = d.state.brightR != 255 || d.state.brightG != 255 || d.state.brightB != 255;
    snprintf(name, size, "%s, %s%s%s", place, write,
             mapped ? (d.state.bilinear ? ", bilinear" : ", nearest") : "",
             tinted ? ", tinted" : "");
}

// The share of the box from (x0, y0) to (x1, y1) that lies on the screen.
double OnScreen(double x0, double y0, double x1, double y1) {
    double w = x1 - x0, h = y1 - y0;
    // An empty box has no share, and leaving here keeps the division below from being by zero.
    if (w <= 0 || h <= 0)
        return 0;
    // A box from (-10, 0) to (30, 20) has 30 of its 40 columns on the screen and all its rows: 30
    // * 20 / 800 = 0.75.
    double cw = std::min(x1, (double)KitScreenWidth) - std::max(x0, 0.0);
    double ch = std::min(y1, (double)KitScreenHeight) - std::max(y0, 0.0);
    return cw <= 0 || ch <= 0 ? 0 : cw * ch / (w * h);
}

// The area of the shape a draw covers, as far as its box lies on the screen.
double DrawArea(const KitDraw& d) {
    switch (d.kind) {
    case KitDrawKind::Copy: {
        double x = d.copy.x, y = d.copy.y, w = d.part.w, h = d.part.h;
        return w * h * OnScreen(x, y, x + w, y + h);
    }
    case KitDrawKind::Turned: {
        double w = d.part.w * d.turned.scale, h = d.part.h * d.turned.scale, a = d.turned.angle;
        double cx = d.turned.left + w / 2, cy = d.turned.top + h / 2;
        double ex = (fabs(cos(a)) * w + fabs(sin(a)) * h) / 2;
        double ey = (fabs(sin(a)) * w + fabs(cos(a)) * h) / 2;
        return w * h * OnScreen(cx - ex, cy - ey, cx + ex, cy + ey);
    }
    case KitDrawKind::Quad: {
        const double* v = d.quad.corners;
        double area = 0, x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (int i = 0; i < 4; i++) {
            int j = (i + 1) % 4;
            area += v[2 * i] * v[2 * j + 1] - v[2 * j] * v[2 * i + 1];
            x0 = std::min(x0, v[2 * i]), x1 = std::max(x1, v[2 * i]);
            y0 = std::min(y0, v[2 * i + 1]), y1 = std::max(y1, v[2 * i + 1]);
        }
        return fabs(area) / 2 * OnScreen(x0, y0, x1, y1);
    }
    case KitDrawKind::Box: {
        const KitBoxAt& b = d.box;
        double w = abs(b.x2 - b.x1), h = abs(b.y2 - b.y1);
        double area = b.fill ? w * h : std::min(w * h, 2 * (w + h));
        return area * OnScreen(std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2),
                               std::max(b.y1, b.y2));
    }
    default:
        return 0;
    }
}

// Each call timed alone on one thread, rounds times, summed by kind.
void Breakdown(const KitRenderTarget& t, const std::vector<RaceSlot>& slots, int rounds,
               KitDrawBenchResult* result) {
    result->kindCount = 0;
    int kindOf[MaxCalls];
    constexpr int MaxKinds = (int)(sizeof result->kinds / sizeof result->kinds[0]);
    std::vector<KitDraw> draws(CallCount);
    for (int i = 0; i < CallCount; i++) {
        kindOf[i] = -1;
        if (!InTable(slots, Calls[i], &draws[i]))
            continue;
        char name[sizeof result->kinds[0].name];
        KindName(draws[i], name, sizeof name);
        int k = 0;
        while (k < result->kindCount && strcmp(result->kinds[k].name, name) != 0)
            k++;
        if (k == result->kindCount) {
            if (k == MaxKinds)
                continue;
            KitDrawBenchResult::Kind& kind = result->kinds[result->kindCount++];
            snprintf(kind.name, sizeof kind.name, "%s", name);
            kind.calls = 0;
            kind.us = kind.pixels = 0;
        }
        kindOf[i] = k;
        result->kinds[k].calls++;
        result->kinds[k].pixels += DrawArea(draws[i]);
    }
    double toUs = 1e6 / (double)SDL_GetPerformanceFrequency();
    for (int round = 0; round < rounds; round++) {
        KitCpuRenderer.clear(t);
        for (int i = 0; i < CallCount; i++) {
            if (kindOf[i] < 0)
                continue;
            Uint64 start = SDL_GetPerformanceCounter();
            KitCpuRenderer.draw(t, draws[i]);
            result->kinds[kindOf[i]].us +=
                (double)(SDL_GetPerformanceCounter() - start) * toUs / rounds;
        }
    }
}

void KeepDraw(const KitDraw& d) {
    if (CallCount < MaxCalls)
        Calls[CallCount++] = d;
}

} // namespace

// Only switching on empties the list; switching off leaves the kept calls for KitHostDrawBench.
void KitHostRecordDraws(int on) {
    KitDrawKeeper = on ? KeepDraw : nullptr;
    if (on)
        CallCount = 0;
}

namespace {

// SDL's software renderer drawing into a 640 x 480 texture of its own.
struct SoftwareTarget {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
};

void FreeSoftwareTarget(SoftwareTarget* t) {
    if (t->texture)
        SDL_DestroyTexture(t->texture);
    if (t->renderer)
        SDL_DestroyRenderer(t->renderer);
    if (t->surface)
        SDL_FreeSurface(t->surface);
    *t = {};
}

bool MakeSoftwareTarget(SoftwareTarget* t) {
    *t = {};
    t->surface = SDL_CreateRGBSurfaceWithFormat(0, KitScreenWidth, KitScreenHeight, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
    t->renderer = t->surface ? SDL_CreateSoftwareRenderer(t->surface) : nullptr;
    t->texture = t->renderer
                     ? SDL_CreateTexture(t->renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, KitScreenWidth, KitScreenHeight)
                     : nullptr;
    if (!t->texture) {
        FreeSoftwareTarget(t);
        return false;
    }
    SDL_SetRenderTarget(t->renderer, t->texture);
    return true;
}

// The picture table twice: as the CPU renderer holds it, and with a texture of SDL's software
// renderer for every picture (shared by its cells) made from the same pixels.
struct RacePictures {
    std::vector<RaceSlot> cpu, sdl;
    std::vector<SDL_Texture*> made;
};

// A texture of the premultiplied pixels, in the straight colours SDL blends.
SDL_Texture* TextureOf(SDL_Renderer* renderer, const RasterImage& r) {
    std::vector<uint32_t> straight((size_t)r.width * r.height);
    for (int y = 0; y < r.height; y++)
        for (int x = 0; x < r.width; x++)
            straight[(size_t)y * r.width + x] = Unpremultiply(r.pixels[y * r.stride + x]);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, r.width, r.height);
    if (texture)
        SDL_UpdateTexture(texture, nullptr, straight.data(), r.width * 4);
    return texture;
}

void TablePictures(SDL_Renderer* renderer, RacePictures* p) {
    for (int i = 0; i < KitImageCount(); i++) {
        SDL_Rect rect;
        KitPicture* picture = KitImagePicture(i, &rect);
        RaceSlot slot = {picture ? *picture : KitPicture{}, rect};
        p->cpu.push_back(slot);
        bool pixels = picture && picture->raster.pixels;
        SDL_Texture* texture = nullptr;
        for (int j = 0; j < i && !texture && pixels; j++)
            if (p->cpu[j].picture.raster.pixels == picture->raster.pixels)
                texture = p->sdl[j].picture.texture;
        if (!texture && pixels) {
            texture = TextureOf(renderer, picture->raster);
            if (texture)
                p->made.push_back(texture);
        }
        slot.picture = {texture, {}, {}, nullptr, 0, 0, 1};
        p->sdl.push_back(slot);
    }
}

double Elapsed(Uint64 start) {
    return (double)(SDL_GetPerformanceCounter() - start) * 1e6 /
           (double)SDL_GetPerformanceFrequency();
}

// The kept draws replayed repeats times, in turn through the CPU renderer on one thread, in
// bands on its threads (when the kit has them) and through SDL's software renderer, each into a
// frame of its own; the times of each round.
struct RaceTimes {
    std::vector<double> cpu, bands, sdl;
};

void Race(int repeats, bool bands, const RacePictures& p, const KitRenderTarget& cpuTarget,
          const KitRenderTarget& bandTarget, const KitRenderTarget& sdlTarget, RaceTimes* times) {
    for (int round = 0; round < repeats; round++) {
        KitCpuRenderer.clear(cpuTarget);
        Uint64 start = SDL_GetPerformanceCounter();
        Replay(KitCpuRenderer, cpuTarget, p.cpu);
        times->cpu.push_back(Elapsed(start));

        if (bands) {
            KitCpuRenderer.clear(bandTarget);
            start = SDL_GetPerformanceCounter();
            Replay(KitBandRenderer, bandTarget, p.cpu);
            KitBandRenderer.finish(bandTarget);
            times->bands.push_back(Elapsed(start));
        }

        KitSdlRenderer.clear(sdlTarget);
        SDL_RenderFlush(sdlTarget.renderer);
        start = SDL_GetPerformanceCounter();
        Replay(KitSdlRenderer, sdlTarget, p.sdl);
        SDL_RenderFlush(sdlTarget.renderer); // SDL draws its queued calls here
        times->sdl.push_back(Elapsed(start));
    }
}

// How far the two renderers' pictures are apart, channel by channel.
void ComparePictures(const std::vector<uint32_t>& cpu, const std::vector<uint32_t>& sdl,
                     KitDrawBenchResult* result) {
    double sum = 0;
    long over8 = 0;
    for (size_t i = 0; i < cpu.size(); i++) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            int d = abs((int)((cpu[i] >> shift) & 255) - (int)((sdl[i] >> shift) & 255));
            sum += d;
            most = std::max(most, d);
        }
        over8 += most > 8;
    }
    result->meanDifference = sum / ((double)cpu.size() * 3.0);
    result->differingShare = (double)over8 / (double)cpu.size();
}

} // namespace

int KitHostDrawBench(int repeats, KitDrawBenchResult* result) {
    // The race needs the kit's pictures as the CPU renderers hold them.
    bool bands = Kit.render == &KitBandRenderer;
    if (!Kit.alive || (Kit.render != &KitCpuRenderer && !bands) || CallCount == 0 || repeats <= 0)
        return -1;
    SoftwareTarget software;
    if (!MakeSoftwareTarget(&software))
        return -1;
    RacePictures pictures;
    TablePictures(software.renderer, &pictures);
    const size_t screen = (size_t)KitScreenWidth * KitScreenHeight;
    std::vector<uint32_t> cpuPixels(screen), bandPixels(screen), sdlPixels(screen);
    RasterImage cpuFrame = {cpuPixels.data(), KitScreenWidth, KitScreenHeight, KitScreenWidth};
    RasterImage bandFrame = {bandPixels.data(), KitScreenWidth, KitScreenHeight, KitScreenWidth};
    const KitRenderTarget cpuTarget = {&cpuFrame, nullptr}, bandTarget = {&bandFrame, nullptr};
    const KitRenderTarget sdlTarget = {nullptr, software.renderer};
    RaceTimes times;
    long long shareAbove = KitShareDrawsAbove(0); // the race is of the bands on every thread
    Race(repeats, bands, pictures, cpuTarget, bandTarget, sdlTarget, &times);
    KitShareDrawsAbove(shareAbove);
    Breakdown(cpuTarget, pictures.cpu, repeats / 4 + 1, result);
    // The pictures of the last round.
    SDL_RenderReadPixels(software.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, sdlPixels.data(),
                         KitScreenWidth * 4);
    ComparePictures(cpuPixels, sdlPixels, result);
    for (SDL_Texture* texture : pictures.made)
        SDL_DestroyTexture(texture);
    FreeSoftwareTarget(&software);
    result->calls = CallCount;
    result->threads = bands ? KitDrawThreads() : 1;
    result->bandMedianUs = result->bandP99Us = 0;
    result->bandSame = bands && bandPixels == cpuPixels;
    if (bands)
        MedianAndP99(times.bands, &result->bandMedianUs, &result->bandP99Us);
    MedianAndP99(times.cpu, &result->cpuMedianUs, &result->cpuP99Us);
    MedianAndP99(times.sdl, &result->sdlMedianUs, &result->sdlP99Us);
    return 0;
}
