// The SDL kit's drawing: the draw state (colour multiplier, blend mode, filter) and the draw
// calls, each done by the CPU renderer into the kit's frame or by SDL's renderer.
#include "kit/kit.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_host.h"
#include "kit/sdl/internal.h"

#include <cmath>
#include <cstdlib>

namespace {

// Drawing state that applies to every following draw.
// Drawing state that applies to every following draw.
int BrightR = 255, BrightG = 255, BrightB = 255;

int Blend = KitBlendNone, BlendParam = 255;

int Filter = 0;

RasterState DrawState; // the same, for the CPU renderer

int Clamp255(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// The SDL blending of the current blend mode; opaque draws blend only when transparent.
void CurrentBlend(bool transparent, SDL_BlendMode* mode, Uint8* alpha) {
    *mode = transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    *alpha = 255;
    if (Blend == KitBlendAlpha) {
        *mode = SDL_BLENDMODE_BLEND;
        *alpha = (Uint8)BlendParam;
    } else if (Blend == KitBlendAdd) {
        *mode = SDL_BLENDMODE_ADD;
        *alpha = (Uint8)BlendParam;
    }
}

// Sets a texture up for one draw with the current brightness, blending and filter.
void PrepareTexture(SDL_Texture* texture, int transparent) {
    SDL_SetTextureColorMod(texture, (Uint8)BrightR, (Uint8)BrightG, (Uint8)BrightB);
    SDL_BlendMode mode;
    Uint8 alpha;
    CurrentBlend(transparent != 0, &mode, &alpha);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureScaleMode(texture, Filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void CopyImage(KitImageSlot* slot, const SDL_Rect* src, const SDL_FRect* dst, double degrees,
               int mirror) {
    SDL_RenderCopyExF(Kit.renderer, slot->picture.texture, src, dst, degrees, nullptr,
                      mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

} // namespace

Uint64 KitDrawTicks;

int KitDrawDepth;

void KitDrawImage(int x, int y, ImageHandle image, int transparent) {
    KitRecordDraw(KitDrawCallImage, image, {(double)x, (double)y, (double)transparent});
    KitDrawTimer timer;
    KitImageSlot* slot = KitImageOf(image);
    if (!slot || !Kit.alive)
        return;
    if (Kit.cpu) {
        RasterDrawPart(&Kit.screen, KitDrawSource(slot->picture, transparent), KitPart(slot->rect),
                       x, y, 0, transparent, DrawState);
        return;
    }
    PrepareTexture(slot->picture.texture, transparent);
    SDL_FRect dst = {(float)x, (float)y, (float)slot->rect.w, (float)slot->rect.h};
    CopyImage(slot, &slot->rect, &dst, 0.0, 0);
}

void KitDrawRotated(double x, double y, double scale, double angle, ImageHandle image,
                    int transparent, int mirror) {
    KitRecordDraw(KitDrawCallRotated, image,
                  {x, y, scale, angle, (double)transparent, (double)mirror});
    KitDrawTimer timer;
    KitImageSlot* slot = KitImageOf(image);
    if (!slot || !Kit.alive)
        return;
    // The picture's centre at (x, y), both renderers alike: the scaled picture's top-left corner
    // at the nearest whole pixel, the picture turned about the middle of that rectangle.
    double w = slot->rect.w * scale, h = slot->rect.h * scale;
    double left = floor(x - w / 2 + 0.5), top = floor(y - h / 2 + 0.5);
    if (Kit.cpu) {
        RasterDrawRotated(&Kit.screen, KitDrawSource(slot->picture, transparent),
                          KitPart(slot->rect), left + w / 2, top + h / 2, scale, angle, mirror,
                          transparent, DrawState);
        return;
    }
    PrepareTexture(slot->picture.texture, transparent);
    SDL_FRect dst = {(float)left, (float)top, (float)w, (float)h};
    CopyImage(slot, &slot->rect, &dst, angle * (180.0 / M_PI), mirror);
}

void KitDrawRotatedInt(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                       int mirror) {
    KitDrawRotated(x, y, scale, angle, image, transparent, mirror);
}

void KitDrawPart(int dx, int dy, int sx, int sy, int width, int height, ImageHandle image,
                 int transparent, int mirror) {
    KitRecordDraw(KitDrawCallPart, image,
                  {(double)dx, (double)dy, (double)sx, (double)sy, (double)width, (double)height,
                   (double)transparent, (double)mirror});
    KitDrawTimer timer;
    KitImageSlot* slot = KitImageOf(image);
    if (!slot || !Kit.alive)
        return;
    // Only the picture's own pixels are drawn, whatever rectangle is asked for.
    int x0 = SDL_max(sx, 0), y0 = SDL_max(sy, 0);
    int x1 = SDL_min(sx + width, slot->rect.w), y1 = SDL_min(sy + height, slot->rect.h);
    if (x1 <= x0 || y1 <= y0)
        return;
    int left = mirror ? dx + (sx + width - x1) : dx + (x0 - sx);
    if (Kit.cpu) {
        RasterDrawPart(&Kit.screen, KitDrawSource(slot->picture, transparent),
                       {slot->rect.x + x0, slot->rect.y + y0, x1 - x0, y1 - y0}, left,
                       dy + (y0 - sy), mirror, transparent, DrawState);
        return;
    }
    PrepareTexture(slot->picture.texture, transparent);
    SDL_Rect src = {slot->rect.x + x0, slot->rect.y + y0, x1 - x0, y1 - y0};
    SDL_FRect dst = {(float)left, (float)(dy + (y0 - sy)), (float)(x1 - x0), (float)(y1 - y0)};
    CopyImage(slot, &src, &dst, 0.0, mirror);
}

void KitDrawQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, ImageHandle image, int transparent) {
    KitRecordDraw(KitDrawCallQuad, image, {x1, y1, x2, y2, x3, y3, x4, y4, (double)transparent});
    KitDrawTimer timer;
    KitImageSlot* slot = KitImageOf(image);
    if (!slot || !Kit.alive)
        return;
    if (Kit.cpu) {
        const float corners[8] = {(float)x1, (float)y1, (float)x2, (float)y2,
                                  (float)x3, (float)y3, (float)x4, (float)y4};
        RasterDrawQuad(&Kit.screen, KitDrawSource(slot->picture, transparent), KitPart(slot->rect),
                       corners, transparent, DrawState);
        return;
    }
    PrepareTexture(slot->picture.texture, transparent);
    if (y1 == y2 && y3 == y4 && x1 == x4 && x2 == x3 && x2 > x1 && y4 > y1) {
        // An upright rectangle (gauges are stacks of them, some thinner than a pixel): the rows
        // and columns whose pixel centres it covers, so thin slices still tile without gaps.
        int left = (int)ceil(x1 - 0.5), right = (int)ceil(x2 - 0.5);
        int top = (int)ceil(y1 - 0.5), bottom = (int)ceil(y4 - 0.5);
        if (right > left && bottom > top) {
            SDL_Rect dst = {left, top, right - left, bottom - top};
            SDL_RenderCopy(Kit.renderer, slot->picture.texture, &slot->rect, &dst);
        }
        return;
    }
    int tw, th;
    SDL_QueryTexture(slot->picture.texture, nullptr, nullptr, &tw, &th);
    float u0 = (float)slot->rect.x / tw, v0 = (float)slot->rect.y / th;
    float u1 = (float)(slot->rect.x + slot->rect.w) / tw;
    float v1 = (float)(slot->rect.y + slot->rect.h) / th;
    Uint8 alpha = Blend == KitBlendNone ? 255 : (Uint8)BlendParam;
    SDL_Color colour = {(Uint8)BrightR, (Uint8)BrightG, (Uint8)BrightB, alpha};
    SDL_Vertex v[4] = {
        {{(float)x1, (float)y1}, colour, {u0, v0}},
        {{(float)x2, (float)y2}, colour, {u1, v0}},
        {{(float)x3, (float)y3}, colour, {u1, v1}},
        {{(float)x4, (float)y4}, colour, {u0, v1}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(Kit.renderer, slot->picture.texture, v, 4, indices, 6);
}

void KitDrawQuadInt(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                    ImageHandle image, int transparent) {
    KitDrawQuad(x1, y1, x2, y2, x3, y3, x4, y4, image, transparent);
}

void KitFillBox(int x1, int y1, int x2, int y2, unsigned colour, int fill) {
    KitRecordDraw(KitDrawCallBox, KitInvalidHandle,
                  {(double)x1, (double)y1, (double)x2, (double)y2, (double)colour, (double)fill});
    KitDrawTimer timer;
    if (!Kit.alive)
        return;
    if (Kit.cpu) {
        RasterFillBox(&Kit.screen, x1, y1, x2, y2, colour, fill, DrawState);
        return;
    }
    int r = (int)((colour >> 16) & 255) * BrightR / 255;
    int g = (int)((colour >> 8) & 255) * BrightG / 255;
    int b = (int)(colour & 255) * BrightB / 255;
    SDL_BlendMode mode;
    Uint8 alpha;
    CurrentBlend(false, &mode, &alpha);
    SDL_SetRenderDrawBlendMode(Kit.renderer, mode);
    SDL_SetRenderDrawColor(Kit.renderer, (Uint8)r, (Uint8)g, (Uint8)b, alpha);
    SDL_Rect rect = {SDL_min(x1, x2), SDL_min(y1, y2), abs(x2 - x1), abs(y2 - y1)};
    if (fill)
        SDL_RenderFillRect(Kit.renderer, &rect);
    else
        SDL_RenderDrawRect(Kit.renderer, &rect);
}

void KitBlendMode(int mode, int param) {
    Blend = (mode == KitBlendAlpha || mode == KitBlendAdd) ? mode : KitBlendNone;
    BlendParam = Clamp255(param);
    DrawState.blend = RasterBlendOf(Blend);
    DrawState.param = BlendParam;
}

void KitDrawBright(int r, int g, int b) {
    BrightR = Clamp255(r);
    BrightG = Clamp255(g);
    BrightB = Clamp255(b);
    DrawState.brightR = BrightR;
    DrawState.brightG = BrightG;
    DrawState.brightB = BrightB;
}

void KitFilterMode(int bilinear) {
    Filter = bilinear ? 1 : 0;
    DrawState.bilinear = Filter;
}

const RasterState& KitRasterState() {
    return DrawState;
}

unsigned KitColor(int r, int g, int b) {
    return (unsigned)Clamp255(r) << 16 | (unsigned)Clamp255(g) << 8 | (unsigned)Clamp255(b);
}

// Current brightness for the text drawer.
void KitCurrentDrawState(int* r, int* g, int* b, int* blend, int* param) {
    *r = BrightR;
    *g = BrightG;
    *b = BrightB;
    *blend = Blend;
    *param = BlendParam;
}
