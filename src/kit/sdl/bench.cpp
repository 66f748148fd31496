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
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct DrawCall {
    int op, image;
    KitDrawArgs args;
    RasterState state;
};

constexpr int MaxCalls = 16384;
DrawCall Calls[MaxCalls];
int CallCount;

// Replays the kept calls on a renderer, with the pictures of the given slots.
void Replay(const KitRenderer& r, const KitRenderTarget& t,
            const std::vector<KitImageSlot>& slots) {
    for (int i = 0; i < CallCount; i++) {
        const DrawCall& c = Calls[i];
        bool box = c.op == KitDrawCallBox;
        if (!box && (c.image < 0 || c.image >= (int)slots.size() ||
                     !KitPictureValid(slots[c.image].picture)))
            continue;
        KitRunDrawCall(r, t, c.state, c.op, box ? nullptr : &slots[c.image], c.args);
    }
}

void MedianAndP99(std::vector<double> times, double* median, double* p99) {
    std::sort(times.begin(), times.end());
    *median = times[times.size() / 2];
    *p99 = times[std::min(times.size() - 1, (times.size() * 99 + 99) / 100 - 1)];
}

// Straight alpha again, for SDL's textures (SDL blends straight colours).
uint32_t Unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0 || a == 255)
        return a == 0 ? 0 : p;
    auto c = [&](int shift) { return std::min(255u, (((p >> shift) & 255) * 255 + a / 2) / a); };
    return a << 24 | c(16) << 16 | c(8) << 8 | c(0);
}

void KeepDraw(int op, int image, const KitDrawArgs& args) {
    if (CallCount < MaxCalls)
        Calls[CallCount++] = {op, image, args, KitRasterState()};
}

} // namespace

void KitHostRecordDraws(int on) {
    KitDrawKeeper = on ? KeepDraw : nullptr;
    if (on)
        CallCount = 0;
}

int KitHostDrawBench(int repeats, KitDrawBenchResult* result) {
    if (!Kit.alive || !Kit.cpu || CallCount == 0 || repeats <= 0)
        return -1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, KitScreenWidth, KitScreenHeight, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* software = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* target =
        software ? SDL_CreateTexture(software, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     KitScreenWidth, KitScreenHeight)
                 : nullptr;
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
        for (int j = 0; j < i && !texture && picture && picture->raster.pixels; j++)
            if (cpuSlots[j].picture.raster.pixels == picture->raster.pixels)
                texture = sdlSlots[j].picture.texture;
        if (!texture && picture && picture->raster.pixels) {
            const RasterImage& r = picture->raster;
            straight.resize((size_t)r.width * r.height);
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
            KitBandRenderer.finish(bandTarget);
            bandTimes.push_back((double)(SDL_GetPerformanceCounter() - start) * toUs);
        }

        KitSdlRenderer.clear(sdlTarget);
        SDL_RenderFlush(software);
        start = SDL_GetPerformanceCounter();
        Replay(KitSdlRenderer, sdlTarget, sdlSlots);
        SDL_RenderFlush(software); // SDL draws its queued calls here
        sdlTimes.push_back((double)(SDL_GetPerformanceCounter() - start) * toUs);
    }
    // The two pictures of the last round, channel by channel.
    std::vector<uint32_t> sdlPixels(scratch.size());
    SDL_RenderReadPixels(software, nullptr, SDL_PIXELFORMAT_ARGB8888, sdlPixels.data(),
                         KitScreenWidth * 4);
    double sum = 0;
    long over8 = 0;
    for (size_t i = 0; i < scratch.size(); i++) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            int d = abs((int)((scratch[i] >> shift) & 255) - (int)((sdlPixels[i] >> shift) & 255));
            sum += d;
            most = std::max(most, d);
        }
        over8 += most > 8;
    }
    for (SDL_Texture* texture : made)
        SDL_DestroyTexture(texture);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
    result->calls = CallCount;
    result->threads = bands ? KitDrawThreads() : 1;
    result->bandMedianUs = result->bandP99Us = 0;
    result->bandSame = bands && bandPixels == scratch;
    if (bands)
        MedianAndP99(bandTimes, &result->bandMedianUs, &result->bandP99Us);
    MedianAndP99(cpuTimes, &result->cpuMedianUs, &result->cpuP99Us);
    MedianAndP99(sdlTimes, &result->sdlMedianUs, &result->sdlP99Us);
    result->meanDifference = sum / (scratch.size() * 3.0);
    result->differingShare = (double)over8 / (double)scratch.size();
    return 0;
}
