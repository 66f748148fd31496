// The side-by-side benchmark of the two renderers: the draw calls of a frame are kept as the game
// makes them, then replayed many times, alternately through the kit's CPU renderer and through
// SDL's software renderer (with textures of the same pictures), each into a frame of its own.
#include "kit/kit.h"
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

void Replay() {
    for (int i = 0; i < CallCount; i++) {
        const DrawCall& c = Calls[i];
        const double* v = c.args.v;
        KitDrawBright(c.state.brightR, c.state.brightG, c.state.brightB);
        KitBlendMode(KitBlendOf(c.state.blend), c.state.param);
        KitFilterMode(c.state.bilinear);
        switch (c.op) {
        case KitDrawCallImage:
            KitDrawImage((int)v[0], (int)v[1], c.image, (int)v[2]);
            break;
        case KitDrawCallRotated:
            KitDrawRotated(v[0], v[1], v[2], v[3], c.image, (int)v[4], (int)v[5]);
            break;
        case KitDrawCallPart:
            KitDrawPart((int)v[0], (int)v[1], (int)v[2], (int)v[3], (int)v[4], (int)v[5], c.image,
                        (int)v[6], (int)v[7]);
            break;
        case KitDrawCallQuad:
            KitDrawQuad(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], c.image, (int)v[8]);
            break;
        default:
            KitFillBox((int)v[0], (int)v[1], (int)v[2], (int)v[3], (unsigned)v[4], (int)v[5]);
            break;
        }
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

} // namespace

bool KitKeepingDraws;

void KitKeepDraw(int op, int image, const KitDrawArgs& args) {
    if (CallCount < MaxCalls)
        Calls[CallCount++] = {op, image, args, KitRasterState()};
}

void KitHostRecordDraws(int on) {
    KitKeepingDraws = on != 0;
    if (KitKeepingDraws)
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
    // A texture for every picture (shared by its cells), made from the same pixels.
    std::vector<SDL_Texture*> made;
    std::vector<uint32_t> straight;
    for (int i = 0; i < KitImageCount(); i++) {
        SDL_Rect rect;
        KitPicture* picture = KitImagePicture(i, &rect);
        if (!picture || !picture->raster.pixels)
            continue;
        SDL_Texture* texture = nullptr;
        for (int j = 0; j < i && !texture; j++) {
            SDL_Rect other;
            KitPicture* p = KitImagePicture(j, &other);
            if (p && p->raster.pixels == picture->raster.pixels)
                texture = p->texture;
        }
        if (!texture) {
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
        picture->texture = texture;
    }
    RasterState saved = KitRasterState();
    RasterImage gameScreen = Kit.screen;
    std::vector<uint32_t> scratch((size_t)KitScreenWidth * KitScreenHeight);
    RasterImage cpuScreen = {scratch.data(), KitScreenWidth, KitScreenHeight, KitScreenWidth};
    SDL_Renderer* gameRenderer = Kit.renderer;
    SDL_Texture* gameBackBuffer = Kit.backBuffer;
    std::vector<double> cpuTimes, sdlTimes;
    double toUs = 1e6 / (double)SDL_GetPerformanceFrequency();
    bool keeping = KitKeepingDraws; // the replay is not kept
    KitKeepingDraws = false;
    for (int round = 0; round < repeats; round++) {
        Kit.cpu = true;
        Kit.screen = cpuScreen;
        RasterClear(&Kit.screen, 0xFF000000u);
        Uint64 start = SDL_GetPerformanceCounter();
        Replay();
        cpuTimes.push_back((double)(SDL_GetPerformanceCounter() - start) * toUs);

        Kit.cpu = false;
        Kit.renderer = software;
        Kit.backBuffer = target;
        SDL_SetRenderTarget(software, target);
        SDL_SetRenderDrawBlendMode(software, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(software, 0, 0, 0, 255);
        SDL_RenderClear(software);
        SDL_RenderFlush(software);
        start = SDL_GetPerformanceCounter();
        Replay();
        SDL_RenderFlush(software); // SDL draws its queued calls here
        sdlTimes.push_back((double)(SDL_GetPerformanceCounter() - start) * toUs);
        Kit.renderer = gameRenderer;
        Kit.backBuffer = gameBackBuffer;
    }
    KitKeepingDraws = keeping;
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
    Kit.cpu = true;
    Kit.screen = gameScreen;
    KitDrawBright(saved.brightR, saved.brightG, saved.brightB);
    KitBlendMode(KitBlendOf(saved.blend), saved.param);
    KitFilterMode(saved.bilinear);
    for (int i = 0; i < KitImageCount(); i++) {
        SDL_Rect rect;
        if (KitPicture* picture = KitImagePicture(i, &rect))
            picture->texture = nullptr;
    }
    for (SDL_Texture* texture : made)
        SDL_DestroyTexture(texture);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
    result->calls = CallCount;
    MedianAndP99(cpuTimes, &result->cpuMedianUs, &result->cpuP99Us);
    MedianAndP99(sdlTimes, &result->sdlMedianUs, &result->sdlP99Us);
    result->meanDifference = sum / (scratch.size() * 3.0);
    result->differingShare = (double)over8 / (double)scratch.size();
    return 0;
}
