// The side-by-side benchmark of the renderers: the draw calls of a frame are kept as the game
// makes them, then replayed many times, in turn through the kit's CPU renderer on one thread, on
// its threads in bands (when the kit has them) and through SDL's software renderer (with
// textures of the same pictures), each into a frame of its own: the benchmark makes its own
// targets and leaves the kit's as they are.
#include "kit/kit.h"
#include "kit/kit_bench.h"
#include "kit/kit_host.h"
#include "kit/sdl/internal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The raster state is kept with each call, so a replay draws with the blend, filter and brightness
// of that moment, not with those in force when the benchmark runs.
struct DrawCall {
    int op, image;
    KitDrawArgs args;
    RasterState state;
};

// A fixed array, so keeping a call allocates nothing while the game draws.
constexpr int MaxCalls = 16384;
DrawCall Calls[MaxCalls];
int CallCount;

// Replays the kept calls on a renderer, with the pictures of the given slots.
void Replay(const KitRenderer& r, const KitRenderTarget& t,
            const std::vector<KitImageSlot>& slots) {
    for (int i = 0; i < CallCount; i++) {
        const DrawCall& c = Calls[i];
        // A box has no picture, so its image number is not looked at and it gets a null slot.
        // Other calls are skipped when their number lies outside the table or the picture is not
        // valid.
        bool box = c.op == KitDrawCallBox;
        if (!box && (c.image < 0 || c.image >= (int)slots.size() ||
                     !KitPictureValid(slots[c.image].picture)))
            continue;
        KitRunDrawCall(r, t, c.state, c.op, box ? nullptr : &slots[c.image], c.args);
    }
}

// Takes the times by value, so sorting leaves the caller's order alone. There must be at least one
// time. An even count gives the upper of the two middle values; the p99 is the nearest rank
// rounded up: of 200 times the 198th (index 197), of 10 the last.
void MedianAndP99(std::vector<double> times, double* median, double* p99) {
    std::sort(times.begin(), times.end());
    *median = times[times.size() / 2];
    *p99 = times[std::min(times.size() - 1, (times.size() * 99 + 99) / 100 - 1)];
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

// The kind a call is counted under in the breakdown: how it places the picture, how it writes
// and, for the mapped ones, its filter.
void KindName(const DrawCall& c, char* name, size_t size) {
    // Indexed by op, so the order must follow the values of the KitDrawCall constants.
    static const char* const places[] = {"copy", "turned", "copy", "quad", "box"};
    const double* v = c.args.v;
    // Each kind of call carries its transparency flag at another place in v; a box has none and
    // counts as opaque unless a blend is set.
    int transparent = c.op == KitDrawCallImage     ? (int)v[2]
                      : c.op == KitDrawCallRotated ? (int)v[4]
                      : c.op == KitDrawCallPart    ? (int)v[6]
                      : c.op == KitDrawCallQuad    ? (int)v[8]
                                                   : 0;
    // The blend is asked before the flag: a transparent picture drawn with adding counts as
    // "added", not "over".
    const char* write = c.state.blend == RasterBlendAdd     ? "added"
                        : c.state.blend == RasterBlendAlpha ? "faded"
                        : transparent                       ? "over"
                                                            : "opaque";
    bool mapped = c.op == KitDrawCallRotated || c.op == KitDrawCallQuad;
    bool tinted = c.state.brightR != 255 || c.state.brightG != 255 || c.state.brightB != 255;
    snprintf(name, size, "%s, %s%s%s", places[c.op], write,
             mapped ? (c.state.bilinear ? ", bilinear" : ", nearest") : "",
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

// The area of the shape a call draws, as far as its box lies on the screen.
double CallArea(const DrawCall& c, const KitImageSlot* slot) {
    // The slot may be null for a box only; the other cases but the part and the quad read its
    // rect.
    const double* v = c.args.v;
    switch (c.op) {
    case KitDrawCallImage:
        return slot->rect.w * slot->rect.h *
               OnScreen(v[0], v[1], v[0] + slot->rect.w, v[1] + slot->rect.h);
    case KitDrawCallPart:
        return v[4] * v[5] * OnScreen(v[0], v[1], v[0] + v[4], v[1] + v[5]);
    // v holds the centre, the scale and the angle in radians. ex and ey are half the sides of the
    // upright box around the turned picture: 100 x 50 turned a quarter gives 25 and 50. The area
    // itself does not change with the turn.
    case KitDrawCallRotated: {
        double w = slot->rect.w * v[2], h = slot->rect.h * v[2];
        double ex = (fabs(cos(v[3])) * w + fabs(sin(v[3])) * h) / 2;
        double ey = (fabs(sin(v[3])) * w + fabs(cos(v[3])) * h) / 2;
        return w * h * OnScreen(v[0] - ex, v[1] - ey, v[0] + ex, v[1] + ey);
    }
    case KitDrawCallQuad: {
        // The bounds start inside out, so the first corner sets all four.
        double area = 0, x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (int i = 0; i < 4; i++) {
            int j = (i + 1) % 4;
            // The shoelace sum over the edges, the last corner joined to the first. Its sign
            // depends on which way round the corners go, hence the fabs below. Corners (0,0),
            // (10,0), (10,5), (0,5) sum to 100, an area of 50.
            area += v[2 * i] * v[2 * j + 1] - v[2 * j] * v[2 * i + 1];
            x0 = std::min(x0, v[2 * i]), x1 = std::max(x1, v[2 * i]);
            y0 = std::min(y0, v[2 * i + 1]), y1 = std::max(y1, v[2 * i + 1]);
        }
        return fabs(area) / 2 * OnScreen(x0, y0, x1, y1);
    }
    default: {
        double w = fabs(v[2] - v[0]), h = fabs(v[3] - v[1]);
        double area = v[5] ? w * h : std::min(w * h, 2 * (w + h));
        return area * OnScreen(std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]),
                               std::max(v[1], v[3]));
    }
    }
}

// Each call timed alone on one thread, rounds times, summed by kind.
void Breakdown(const KitRenderTarget& t, const std::vector<KitImageSlot>& slots, int rounds,
               KitDrawBenchResult* result) {
    result->kindCount = 0;
    int kindOf[MaxCalls];
    constexpr int MaxKinds = (int)(sizeof result->kinds / sizeof result->kinds[0]);
    for (int i = 0; i < CallCount; i++) {
        const DrawCall& c = Calls[i];
        bool box = c.op == KitDrawCallBox;
        // -1 keeps a call out of the timing below. Sorting the calls into kinds first also keeps
        // the name building out of the measured time.
        kindOf[i] = -1;
        if (!box && (c.image < 0 || c.image >= (int)slots.size() ||
                     !KitPictureValid(slots[c.image].picture)))
            continue;
        char name[sizeof result->kinds[0].name];
        KindName(c, name, sizeof name);
        int k = 0;
        while (k < result->kindCount && strcmp(result->kinds[k].name, name) != 0)
            k++;
        if (k == result->kindCount) {
            // With the table full, a call of a new kind is left out altogether; calls of the kinds
            // already there still count.
            if (k == MaxKinds)
                continue;
            KitDrawBenchResult::Kind& kind = result->kinds[result->kindCount++];
            snprintf(kind.name, sizeof kind.name, "%s", name);
            kind.calls = 0;
            kind.us = kind.pixels = 0;
        }
        kindOf[i] = k;
        // Calls and pixels are counted once, for one frame, to go with the time, which is averaged
        // over the rounds.
        result->kinds[k].calls++;
        result->kinds[k].pixels += CallArea(c, box ? nullptr : &slots[c.image]);
    }
    double toUs = 1e6 / (double)SDL_GetPerformanceFrequency();
    for (int round = 0; round < rounds; round++) {
        KitCpuRenderer.clear(t);
        for (int i = 0; i < CallCount; i++) {
            if (kindOf[i] < 0)
                continue;
            const DrawCall& c = Calls[i];
            Uint64 start = SDL_GetPerformanceCounter();
            KitRunDrawCall(KitCpuRenderer, t, c.state, c.op,
                           c.op == KitDrawCallBox ? nullptr : &slots[c.image], c.args);
            // Dividing by rounds at each step makes the sum the time of one frame: 4 rounds of 8
            // us add 2 us each, 8 us in all.
            result->kinds[kindOf[i]].us +=
                (double)(SDL_GetPerformanceCounter() - start) * toUs / rounds;
        }
    }
}

// Runs for each draw while KitDrawKeeper points here. Once the array is full, later calls are
// dropped and the earlier ones stay.
void KeepDraw(int op, int image, const KitDrawArgs& args) {
    if (CallCount < MaxCalls)
        Calls[CallCount++] = {op, image, args, KitRasterState()};
}

} // namespace

// Only switching on empties the list; switching off leaves the kept calls for KitHostDrawBench.
void KitHostRecordDraws(int on) {
    KitDrawKeeper = on ? KeepDraw : nullptr;
    if (on)
        CallCount = 0;
}

int KitHostDrawBench(int repeats, KitDrawBenchResult* result) {
    // At least one repeat is needed, or there would be no times to take a median of. Each return
    // of -1 leaves the result untouched.
    if (!Kit.alive || !Kit.cpu || CallCount == 0 || repeats <= 0)
        return -1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, KitScreenWidth, KitScreenHeight, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* software = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* target =
        software ? SDL_CreateTexture(software, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     KitScreenWidth, KitScreenHeight)
                 : nullptr;
    // Each object is made only if the one before it was, so testing the last one covers all three.
    if (!target) {
        if (software)
            SDL_DestroyRenderer(software);
        if (surface)
            SDL_FreeSurface(surface);
        return -1;
    }
    // The picture table twice: as the CPU renderer holds it, and with a texture for every
    // picture (shared by its cells) made from the same pixels, for SDL's renderer.
    std::vector<KitImageSlot> cpuSlots, sdlSlots;
    std::vector<SDL_Texture*> made;
    std::vector<uint32_t> straight;
    for (int i = 0; i < KitImageCount(); i++) {
        SDL_Rect rect;
        KitPicture* picture = KitImagePicture(i, &rect);
        KitImageSlot slot = {picture ? *picture : KitPicture{}, rect, false};
        cpuSlots.push_back(slot);
        SDL_Texture* texture = nullptr;
        // Cells cut from one picture point at the same pixels, so a later cell takes the texture
        // of the earlier one. Each texture thus stands in made once and is destroyed once.
        for (int j = 0; j < i && !texture && picture && picture->raster.pixels; j++)
            if (cpuSlots[j].picture.raster.pixels == picture->raster.pixels)
                texture = sdlSlots[j].picture.texture;
        if (!texture && picture && picture->raster.pixels) {
            const RasterImage& r = picture->raster;
            straight.resize((size_t)r.width * r.height);
            // The source rows are stride pixels apart, the copy is packed tight, which is why the
            // upload's pitch is width * 4 bytes.
            for (int y = 0; y < r.height; y++)
                for (int x = 0; x < r.width; x++)
                    straight[(size_t)y * r.width + x] = Unpremultiply(r.pixels[y * r.stride + x]);
            texture = SDL_CreateTexture(software, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, r.width, r.height);
            if (texture) {
                SDL_UpdateTexture(texture, nullptr, straight.data(), r.width * 4);
                made.push_back(texture);
            }
        }
        slot.picture = {texture, {}, {}, 0};
        sdlSlots.push_back(slot);
    }
    std::vector<uint32_t> scratch((size_t)KitScreenWidth * KitScreenHeight);
    std::vector<uint32_t> bandPixels(scratch.size());
    // These frames point into the vectors' storage, so the vectors must not be resized while the
    // frames are in use.
    RasterImage cpuFrame = {scratch.data(), KitScreenWidth, KitScreenHeight, KitScreenWidth};
    RasterImage bandFrame = {bandPixels.data(), KitScreenWidth, KitScreenHeight, KitScreenWidth};
    const KitRenderTarget cpuTarget = {&cpuFrame, nullptr}, sdlTarget = {nullptr, software};
    const KitRenderTarget bandTarget = {&bandFrame, nullptr};
    bool bands = Kit.draw == &KitBandRenderer;
    SDL_SetRenderTarget(software, target);
    std::vector<double> cpuTimes, sdlTimes, bandTimes;
    double toUs = 1e6 / (double)SDL_GetPerformanceFrequency();
    for (int round = 0; round < repeats; round++) {
        KitCpuRenderer.clear(cpuTarget);
        Uint64 start = SDL_GetPerformanceCounter();
        Replay(KitCpuRenderer, cpuTarget, cpuSlots);
        cpuTimes.push_back((double)(SDL_GetPerformanceCounter() - start) * toUs);

        if (bands) {
            KitCpuRenderer.clear(bandTarget);
            start = SDL_GetPerformanceCounter();
            Replay(KitBandRenderer, bandTarget, cpuSlots);
            // Inside the timed span, so the work that finish completes counts as well.
            KitBandRenderer.finish(bandTarget);
            bandTimes.push_back((double)(SDL_GetPerformanceCounter() - start) * toUs);
        }

        KitSdlRenderer.clear(sdlTarget);
        // SDL queues its calls; flushing the clear first keeps it out of the time measured next.
        SDL_RenderFlush(software);
        start = SDL_GetPerformanceCounter();
        Replay(KitSdlRenderer, sdlTarget, sdlSlots);
        SDL_RenderFlush(software); // SDL draws its queued calls here
        sdlTimes.push_back((double)(SDL_GetPerformanceCounter() - start) * toUs);
    }
    // Breakdown draws on the same CPU frame, so the comparison below sees what its last round left
    // there. 100 repeats give 26 rounds here, and a single repeat still gives one.
    Breakdown(cpuTarget, cpuSlots, repeats / 4 + 1, result);
    // The two pictures of the last round, channel by channel.
    std::vector<uint32_t> sdlPixels(scratch.size());
    // Reads from the target texture, so it must come before that and the renderer are destroyed.
    SDL_RenderReadPixels(software, nullptr, SDL_PIXELFORMAT_ARGB8888, sdlPixels.data(),
                         KitScreenWidth * 4);
    double sum = 0;
    long over8 = 0;
    for (size_t i = 0; i < scratch.size(); i++) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            // The shifts 0, 8 and 16 cover blue, green and red; alpha is left out. Both sides
            // become int first, as an unsigned difference would wrap. Differences of 3, 9 and 0
            // add 12 to the sum and count the pixel once in over8.
            int d = abs((int)((scratch[i] >> shift) & 255) - (int)((sdlPixels[i] >> shift) & 255));
            sum += d;
            most = std::max(most, d);
        }
        over8 += most > 8;
    }
    // Textures go before their renderer, which would free them itself, and the renderer before the
    // surface it draws on.
    for (SDL_Texture* texture : made)
        SDL_DestroyTexture(texture);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
    result->calls = CallCount;
    result->threads = bands ? KitDrawThreads() : 1;
    result->bandMedianUs = result->bandP99Us = 0;
    // Exact equality of every pixel; false when there are no bands to compare.
    result->bandSame = bands && bandPixels == scratch;
    if (bands)
        MedianAndP99(bandTimes, &result->bandMedianUs, &result->bandP99Us);
    MedianAndP99(cpuTimes, &result->cpuMedianUs, &result->cpuP99Us);
    MedianAndP99(sdlTimes, &result->sdlMedianUs, &result->sdlP99Us);
    // The mean is per colour channel, from 0 to 255; the share below is of pixels, from 0 to 1.
    result->meanDifference = sum / (scratch.size() * 3.0);
    result->differingShare = (double)over8 / (double)scratch.size();
    return 0;
}
