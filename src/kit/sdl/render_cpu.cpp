// The kit's CPU renderer: pictures as premultiplied pixels, the frame as 640 x 480 pixels that
// the rasteriser draws into, shown in a window through one streaming texture (one upload a
// frame), or nowhere when headless. The same renderer in bands on several threads shares all of
// it but the draws (render_bands.cpp).
#include "kit/picture_format.h"
#include "kit/sdl/render.h"
#include "raster/raster.h"

#include <cmath>

#include <cstdlib>
#include <cstring>

#include <SDL.h>

namespace {

RasterImage Screen;     // the frame
SDL_Texture* Streaming; // in a window: the frame's texture

RasterRect PartOf(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

// The pixels a draw reads: the stored colours for an opaque draw when they were kept.
const RasterImage& SourceOf(const KitPicture& p, int transparent) {
    return !transparent && p.straight.pixels ? p.straight : p.raster;
}

// The white glyphs tinted by the colour and the multiplier, blended over (or added).
RasterState TextState(const RasterState& s, unsigned colour) {
    RasterState state = s;
    state.brightR = (int)((colour >> 16) & 255) * s.brightR / 255;
    state.brightG = (int)((colour >> 8) & 255) * s.brightG / 255;
    state.brightB = (int)(colour & 255) * s.brightB / 255;
    state.param = s.blend == RasterBlendNone ? 255 : s.param;
    state.blend = s.blend == RasterBlendAdd ? RasterBlendAdd : RasterBlendAlpha;
    return state;
}

bool Open(SDL_Renderer* window, KitRenderTarget* target) {
    uint32_t* pixels = (uint32_t*)calloc((size_t)KitScreenWidth * KitScreenHeight, 4);
    if (!pixels)
        return false;
    Screen = {pixels, KitScreenWidth, KitScreenHeight, KitScreenWidth};
    *target = {&Screen, nullptr};
    if (!window)
        return true;
    Streaming = SDL_CreateTexture(window, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  KitScreenWidth, KitScreenHeight);
    if (!Streaming)
        return false;
    SDL_SetTextureBlendMode(Streaming, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(Streaming, SDL_ScaleModeNearest);
    return true;
}

void Close() {
    if (Streaming)
        SDL_DestroyTexture(Streaming);
    Streaming = nullptr;
    free(Screen.pixels);
    Screen = {};
    KitForgetTurned();
}

int Begin() {
    return 0;
}

bool HasFrame() {
    return Screen.pixels != nullptr;
}

// The stored colours of a picture not wholly opaque, beside its premultiplied pixels: as the
// pixels that differ, when they are a few (freeing stored), else whole.
void KeepStoredColours(uint32_t* stored, KitPicture* out) {
    const uint32_t* premultiplied = out->raster.pixels;
    size_t n = (size_t)out->raster.width * out->raster.height, count = 0;
    for (size_t i = 0; i < n; i++)
        count += stored[i] != premultiplied[i];
    if (count == 0) { // wholly opaque, or clear where it is not
        free(stored);
        return;
    }
    uint32_t* pairs = count < n / 4 ? (uint32_t*)malloc(count * 8) : nullptr;
    if (!pairs) {
        out->straight = {stored, out->raster.width, out->raster.height, out->raster.width};
        out->bytes += (long long)n * 4;
        return;
    }
    size_t k = 0;
    for (size_t i = 0; i < n; i++)
        if (stored[i] != premultiplied[i]) {
            pairs[k++] = (uint32_t)i;
            pairs[k++] = stored[i];
        }
    free(stored);
    out->differing = pairs;
    out->differingCount = (int)count;
    out->bytes += (long long)count * 8;
}

// The surface's pixels as 0xAARRGGBB, straight, into out (w x h, packed): converted in place
// where SDL can (saving a second copy of a large picture while it loads), else through a
// converted surface (a palette, or a colour key that turns into clear pixels).
bool ArgbPixels(SDL_Surface* surface, uint32_t* out) {
    int w = surface->w, h = surface->h;
    if (!surface->format->palette && !SDL_HasColorKey(surface)) {
        SDL_LockSurface(surface);
        int done = SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                                     SDL_PIXELFORMAT_ARGB8888, out, w * 4);
        SDL_UnlockSurface(surface);
        if (done == 0)
            return true;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return false;
    SDL_LockSurface(argb);
    for (int y = 0; y < h; y++)
        memcpy(out + (size_t)y * w, (const char*)argb->pixels + (size_t)y * argb->pitch,
               (size_t)w * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

bool WhollyOpaque(const uint32_t* pixels, size_t n) {
    for (size_t i = 0; i < n; i++)
        if (pixels[i] >> 24 != 0xFF)
            return false;
    return true;
}

bool FromSurface(SDL_Surface* surface, bool keepStraight, KitPicture* out) {
    int w = surface->w, h = surface->h;
    size_t n = (size_t)w * h;
    // The pixels, then each row's span of pixels that are not clear (two 16-bit numbers a row).
    uint32_t* pixels = (uint32_t*)malloc(n * 4 + (size_t)h * 4);
    if (!pixels || !ArgbPixels(surface, pixels)) {
        free(pixels);
        return false;
    }
    // Only asked of pictures that would keep their stored colours.
    uint32_t* stored =
        keepStraight && !WhollyOpaque(pixels, n) ? (uint32_t*)malloc(n * 4) : nullptr;
    if (stored)
        memcpy(stored, pixels, n * 4);
    RasterPremultiply(pixels, w * h);
    out->raster = {pixels, w, h, w};
    int16_t* spans = (int16_t*)(pixels + n);
    RasterFindRowSpans(out->raster, spans);
    out->raster.rowSpans = spans;
    out->bytes = (long long)n * 4 + (long long)h * 4;
    if (stored)
        KeepStoredColours(stored, out);
    return true;
}

bool Blank(int width, int height, KitPicture* out) {
    if (width > KitMaxPictureSide || height > KitMaxPictureSide)
        return false;
    out->raster = {(uint32_t*)calloc((size_t)width * height, 4), width, height, width};
    return out->raster.pixels != nullptr;
}

void Free(KitPicture* picture) {
    free(picture->raster.pixels);
    free(picture->straight.pixels);
    free(picture->differing);
}

void CopyFrame(SDL_Rect from, const KitPicture& to, SDL_Rect at) {
    const RasterImage& p = to.raster;
    for (int row = 0; row < from.h; row++)
        for (int col = 0; col < from.w; col++)
            p.pixels[(at.y + row) * p.stride + at.x + col] =
                Screen.pixels[(from.y + row) * Screen.stride + from.x + col] | 0xFF000000u;
}

void ReadFrame(Uint32* pixels) {
    memcpy(pixels, Screen.pixels, sizeof(Uint32) * KitScreenWidth * KitScreenHeight);
}

// Fills the frame with opaque black at once and reports 0, as nothing here can fail.
int Clear(const KitRenderTarget& t) {
    RasterClear(t.frame, 0xFF000000u);
    return 0;
}

void Draw(const KitRenderTarget& t, const KitDraw& d) {
    KitDraw copy;
    bool cached = KitTurnedAsCopy(d, &copy);
    KitCpuDraw(t.frame, cached ? copy : d);
    KitTurnedDrawsDone(); // drawn at once: nothing waits on it
}

void Present() {
    if (!Streaming)
        return;
    SDL_UpdateTexture(Streaming, nullptr, Screen.pixels, KitScreenWidth * 4);
    KitShowFrame(Streaming);
}

} // namespace

void KitCpuDraw(RasterImage* frame, const KitDraw& d) {
    switch (d.kind) {
    case KitDrawKind::Clear:
        RasterClear(frame, 0xFF000000u);
        break;
    case KitDrawKind::Copy:
        RasterDrawPart(frame, SourceOf(*d.picture, d.transparent), PartOf(d.part), d.copy.x,
                       d.copy.y, d.mirror, d.transparent, d.state);
        break;
    case KitDrawKind::Turned:
        // The corner is a whole pixel (KitDrawRotated); one far off the screen draws nothing.
        if (std::fabs(d.turned.left) < 1e7 && std::fabs(d.turned.top) < 1e7)
            RasterDrawTurned(frame, SourceOf(*d.picture, d.transparent), PartOf(d.part),
                             (int)d.turned.left, (int)d.turned.top, d.turned.scale, d.turned.angle,
                             d.mirror, d.transparent, d.state);
        break;
    case KitDrawKind::Quad: {
        float c[8];
        for (int i = 0; i < 8; i++)
            c[i] = (float)d.quad.corners[i];
        RasterDrawQuad(frame, SourceOf(*d.picture, d.transparent), PartOf(d.part), c, d.transparent,
                       d.state);
        break;
    }
    case KitDrawKind::Box:
        RasterFillBox(frame, d.box.x1, d.box.y1, d.box.x2, d.box.y2, d.box.colour, d.box.fill,
                      d.state);
        break;
    case KitDrawKind::Text: {
        const RasterImage& g = d.picture->raster;
        RasterDrawPart(frame, g, {0, 0, g.width, g.height}, d.text.x, d.text.y, 0, 1,
                       TextState(d.state, d.text.colour));
        break;
    }
    }
}

const KitRenderer KitCpuRenderer = {
    .open = Open,
    .close = Close,
    .begin = Begin,
    .hasFrame = HasFrame,
    .fromSurface = FromSurface,
    .blank = Blank,
    .free = Free,
    .copyFrame = CopyFrame,
    .readFrame = ReadFrame,
    .clear = Clear,
    .draw = Draw,
    .finish = nullptr,
    .present = Present,
};
// The same renderer with its draws kept and drawn in bands of rows on the helper threads.
const KitRenderer KitBandRenderer = [] {
    KitRenderer bands = KitCpuRenderer;
    bands.clear = KitBandClear;
    bands.draw = KitBandDraw;
    bands.finish = KitBandFinish;
    return bands;
}();
