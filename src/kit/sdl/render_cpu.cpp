// The kit's CPU renderer: pictures as premultiplied pixels, the frame as 640 x 480 pixels that
// the rasteriser draws into, shown in a window through one streaming texture (one upload a
// frame), or nowhere when headless. The same renderer in bands on several threads shares all of
// it but the draws (render_bands.cpp).
#include "kit/picture_format.h"
#include "kit/sdl/internal.h"

#include <cmath>

#include <cstdlib>
#include <cstring>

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

bool FromSurface(SDL_Surface* surface, bool keepStraight, KitPicture* out) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return false;
    int w = argb->w, h = argb->h;
    // The pixels, then each row's span of pixels that are not clear (two 16-bit numbers a row).
    uint32_t* pixels = (uint32_t*)malloc((size_t)w * h * 4 + (size_t)h * 4);
    if (pixels) {
        SDL_LockSurface(argb);
        for (int y = 0; y < h; y++)
            memcpy(pixels + (size_t)y * w, (const char*)argb->pixels + (size_t)y * argb->pitch,
                   (size_t)w * 4);
        SDL_UnlockSurface(argb);
        size_t n = (size_t)w * h;
        bool opaque = true; // only asked of pictures that would keep their stored colours
        for (size_t i = 0; keepStraight && i < n && opaque; i++)
            opaque = pixels[i] >> 24 == 0xFF;
        uint32_t* straight = keepStraight && !opaque ? (uint32_t*)malloc(n * 4) : nullptr;
        if (straight) {
            memcpy(straight, pixels, n * 4);
            out->straight = {straight, w, h, w};
        }
        RasterPremultiply(pixels, w * h);
        out->raster = {pixels, w, h, w};
        int16_t* spans = (int16_t*)(pixels + n);
        RasterFindRowSpans(out->raster, spans);
        out->raster.rowSpans = spans;
        out->bytes = (long long)n * 4 * (straight ? 2 : 1) + (long long)h * 4;
    }
    SDL_FreeSurface(argb);
    return pixels != nullptr;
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

const KitRenderer KitCpuRenderer = {Open,  Close,   Begin,     HasFrame,  FromSurface,
                                    Blank, Free,    CopyFrame, ReadFrame, Clear,
                                    Draw,  nullptr, Present};
const KitRenderer KitBandRenderer = {Open,        Close,         Begin,     HasFrame,  FromSurface,
                                     Blank,       Free,          CopyFrame, ReadFrame, KitBandClear,
                                     KitBandDraw, KitBandFinish, Present};
