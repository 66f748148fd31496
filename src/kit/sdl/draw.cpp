// The SDL kit's drawing: the one draw state (colour multiplier, blend mode, filter) and the draw
// calls. A draw call finds its picture, works out where it goes, and hands it to the renderer
// chosen when the window was made (render_cpu.cpp or render_sdl.cpp); the benchmark runs kept
// calls through the same path on renderers of its own.
#include "kit/kit.h"
#include "kit/sdl/internal.h"

#include <cmath>

namespace {

RasterState DrawState; // applies to every following draw

int Clamp255(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

void Run(int op, ImageHandle image, const KitDrawArgs& args) {
    KitRecordDraw(op, image, args);
    KitDrawTimer timer;
    if (!Kit.alive || !Kit.draw)
        return;
    const KitImageSlot* slot = op == KitDrawCallBox ? nullptr : KitImageOf(image);
    if (op != KitDrawCallBox && !slot)
        return;
    KitRunDrawCall(*Kit.draw, Kit.target, DrawState, op, slot, args);
}

} // namespace

Uint64 KitDrawTicks;
int KitDrawDepth;
void (*KitDrawKeeper)(int op, int image, const KitDrawArgs& args);

void KitRunDrawCall(const KitRenderer& r, const KitRenderTarget& t, const RasterState& s, int op,
                    const KitImageSlot* slot, const KitDrawArgs& args) {
    const double* v = args.v;
    switch (op) {
    case KitDrawCallImage:
        r.part(t, slot->picture, slot->rect, (int)v[0], (int)v[1], 0, (int)v[2], s);
        break;
    case KitDrawCallRotated: {
        // The picture's centre at (x, y), both renderers alike: the scaled picture's top-left
        // corner at the nearest whole pixel, the picture turned about the middle of that
        // rectangle.
        double scale = v[2], w = slot->rect.w * scale, h = slot->rect.h * scale;
        double left = floor(v[0] - w / 2 + 0.5), top = floor(v[1] - h / 2 + 0.5);
        r.turned(t, slot->picture, slot->rect, left, top, scale, v[3], (int)v[5], (int)v[4], s);
        break;
    }
    case KitDrawCallPart: {
        int dx = (int)v[0], dy = (int)v[1], sx = (int)v[2], sy = (int)v[3];
        int width = (int)v[4], height = (int)v[5], mirror = (int)v[7];
        // Only the picture's own pixels are drawn, whatever rectangle is asked for.
        int x0 = SDL_max(sx, 0), y0 = SDL_max(sy, 0);
        int x1 = SDL_min(sx + width, slot->rect.w), y1 = SDL_min(sy + height, slot->rect.h);
        if (x1 <= x0 || y1 <= y0)
            return;
        int left = mirror ? dx + (sx + width - x1) : dx + (x0 - sx);
        SDL_Rect part = {slot->rect.x + x0, slot->rect.y + y0, x1 - x0, y1 - y0};
        r.part(t, slot->picture, part, left, dy + (y0 - sy), mirror, (int)v[6], s);
        break;
    }
    case KitDrawCallQuad:
        r.quad(t, slot->picture, slot->rect, v, (int)v[8], s);
        break;
    default:
        r.box(t, (int)v[0], (int)v[1], (int)v[2], (int)v[3], (unsigned)v[4], (int)v[5], s);
        break;
    }
}

void KitDrawImage(int x, int y, ImageHandle image, int transparent) {
    Run(KitDrawCallImage, image, {(double)x, (double)y, (double)transparent});
}

void KitDrawRotated(double x, double y, double scale, double angle, ImageHandle image,
                    int transparent, int mirror) {
    Run(KitDrawCallRotated, image, {x, y, scale, angle, (double)transparent, (double)mirror});
}

void KitDrawRotatedInt(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                       int mirror) {
    KitDrawRotated(x, y, scale, angle, image, transparent, mirror);
}

void KitDrawPart(int dx, int dy, int sx, int sy, int width, int height, ImageHandle image,
                 int transparent, int mirror) {
    Run(KitDrawCallPart, image,
        {(double)dx, (double)dy, (double)sx, (double)sy, (double)width, (double)height,
         (double)transparent, (double)mirror});
}

void KitDrawQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, ImageHandle image, int transparent) {
    Run(KitDrawCallQuad, image, {x1, y1, x2, y2, x3, y3, x4, y4, (double)transparent});
}

void KitDrawQuadInt(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                    ImageHandle image, int transparent) {
    KitDrawQuad(x1, y1, x2, y2, x3, y3, x4, y4, image, transparent);
}

void KitFillBox(int x1, int y1, int x2, int y2, unsigned colour, int fill) {
    Run(KitDrawCallBox, KitInvalidHandle,
        {(double)x1, (double)y1, (double)x2, (double)y2, (double)colour, (double)fill});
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

unsigned KitColor(int r, int g, int b) {
    return (unsigned)Clamp255(r) << 16 | (unsigned)Clamp255(g) << 8 | (unsigned)Clamp255(b);
}
