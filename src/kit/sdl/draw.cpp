// The SDL kit's drawing: the one draw state (colour multiplier, blend mode, filter) and the draw
// calls. A draw call finds its picture, works out which part of it goes where, and hands that to
// the renderer in use as one record (render.h); the benchmark keeps the records and replays them
// on renderers of its own.
#include "kit/sdl/draw.h"
#include "kit/kit.h"
#include "kit/sdl/bench_keeper.h"
#include "kit/sdl/pictures.h"
#include "kit/sdl/render.h"
#include "kit/sdl/state.h"
#include "raster/raster.h"

#include <cmath>

#include <SDL.h>

namespace {

RasterState DrawState; // applies to every following draw

int Clamp255(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// A draw of a picture's part: the draw state, the picture and its generation.
KitDraw PictureDraw(KitDrawKind kind, ImageHandle image, const KitImageSlot& slot, SDL_Rect part,
                    int transparent, int mirror) {
    KitDraw d = {};
    d.kind = kind;
    d.image = image;
    d.picture = slot.picture;
    d.generation = slot.picture->generation;
    d.part = part;
    d.transparent = transparent;
    d.mirror = mirror;
    d.state = DrawState;
    return d;
}

// Hands a draw to the renderer in use (and to the benchmark, while it keeps draws).
void Run(const KitDraw& d) {
    if (KitDrawKeeper)
        KitDrawKeeper(d);
    Kit.render->draw(Kit.target, d);
}

// The slot of a picture to draw, or null when there is nothing to draw with. An opaque draw shows
// the picture's stored colours.
const KitImageSlot* Drawable(ImageHandle image, int transparent) {
    if (!Kit.alive || !Kit.render)
        return nullptr;
    if (!transparent)
        KitShowStoredColours(image);
    return KitImageOf(image);
}

} // namespace

Uint64 KitDrawTicks;
int KitDrawDepth;
void (*KitDrawKeeper)(const KitDraw& d);

void KitDrawImage(int x, int y, ImageHandle image, int transparent) {
    KitDrawTimer timer;
    const KitImageSlot* slot = Drawable(image, transparent);
    if (!slot)
        return;
    KitDraw d = PictureDraw(KitDrawKind::Copy, image, *slot, slot->rect, transparent, 0);
    d.copy = {x, y};
    Run(d);
}

void KitDrawRotated(double x, double y, double scale, double angle, ImageHandle image,
                    int transparent, int mirror) {
    KitDrawTimer timer;
    const KitImageSlot* slot = Drawable(image, transparent);
    if (!slot)
        return;
    // The picture's centre at (x, y), both renderers alike: the scaled picture's top-left corner
    // at the nearest whole pixel, the picture turned about the middle of that rectangle.
    double w = slot->rect.w * scale, h = slot->rect.h * scale;
    KitDraw d = PictureDraw(KitDrawKind::Turned, image, *slot, slot->rect, transparent, mirror);
    d.turned = {floor(x - w / 2 + 0.5), floor(y - h / 2 + 0.5), scale, angle};
    Run(d);
}

void KitDrawRotatedInt(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                       int mirror) {
    KitDrawRotated(x, y, scale, angle, image, transparent, mirror);
}

void KitDrawPart(int dx, int dy, int sx, int sy, int width, int height, ImageHandle image,
                 int transparent, int mirror) {
    KitDrawTimer timer;
    const KitImageSlot* slot = Drawable(image, transparent);
    if (!slot)
        return;
    // Only the picture's own pixels are drawn, whatever rectangle is asked for.
    int x0 = SDL_max(sx, 0), y0 = SDL_max(sy, 0);
    int x1 = SDL_min(sx + width, slot->rect.w), y1 = SDL_min(sy + height, slot->rect.h);
    if (x1 <= x0 || y1 <= y0)
        return;
    SDL_Rect part = {slot->rect.x + x0, slot->rect.y + y0, x1 - x0, y1 - y0};
    KitDraw d = PictureDraw(KitDrawKind::Copy, image, *slot, part, transparent, mirror);
    d.copy = {mirror ? dx + (sx + width - x1) : dx + (x0 - sx), dy + (y0 - sy)};
    Run(d);
}

void KitDrawQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, ImageHandle image, int transparent) {
    KitDrawTimer timer;
    const KitImageSlot* slot = Drawable(image, transparent);
    if (!slot)
        return;
    KitDraw d = PictureDraw(KitDrawKind::Quad, image, *slot, slot->rect, transparent, 0);
    d.quad = {{x1, y1, x2, y2, x3, y3, x4, y4}};
    Run(d);
}

void KitDrawQuadInt(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                    ImageHandle image, int transparent) {
    KitDrawQuad(x1, y1, x2, y2, x3, y3, x4, y4, image, transparent);
}

void KitFillBox(int x1, int y1, int x2, int y2, unsigned colour, int fill) {
    KitDrawTimer timer;
    if (!Kit.alive || !Kit.render)
        return;
    KitDraw d = {};
    d.kind = KitDrawKind::Box;
    d.image = KitInvalidHandle;
    d.state = DrawState;
    d.box = {x1, y1, x2, y2, colour, fill};
    Run(d);
}

void KitBlendMode(int mode, int param) {
    DrawState.blend = RasterBlendOf(mode);
    DrawState.param = Clamp255(param);
}

void KitDrawBright(int r, int g, int b) {
    DrawState.brightR = Clamp255(r);
    DrawState.brightG = Clamp255(g);
    DrawState.brightB = Clamp255(b);
}

void KitFilterMode(int bilinear) {
    DrawState.bilinear = bilinear ? 1 : 0;
}

const RasterState& KitRasterState() {
    return DrawState;
}
