// The kit's CPU renderer behind the draw calls: the rasteriser drawing into a frame of pixels.
#include "kit/sdl/internal.h"

namespace {

// Fills the frame with opaque black at once and reports 0, as nothing here can fail.
int Clear(const KitRenderTarget& t) {
    RasterClear(t.frame, 0xFF000000u);
    return 0;
}

void Part(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part, int x, int y,
          int mirror, int transparent, const RasterState& state) {
    RasterDrawPart(t.frame, KitDrawSource(picture, transparent), KitPart(part), x, y, mirror,
                   transparent, state);
}

void Turned(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part, double left,
            double top, double scale, double angle, int mirror, int transparent,
            const RasterState& state) {
    // The rasteriser turns about a centre, while callers give the upright top left corner. A part
    // 40 wide at scale 2 with left 10 is 80 wide, so its centre is at x 50.
    double w = part.w * scale, h = part.h * scale;
    RasterDrawRotated(t.frame, KitDrawSource(picture, transparent), KitPart(part), left + w / 2,
                      top + h / 2, scale, angle, mirror, transparent, state);
}

void Quad(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part,
          const double corners[8], int transparent, const RasterState& state) {
    float c[8];
    for (int i = 0; i < 8; i++)
        c[i] = (float)corners[i];
    RasterDrawQuad(t.frame, KitDrawSource(picture, transparent), KitPart(part), c, transparent,
                   state);
}

void Box(const KitRenderTarget& t, int x1, int y1, int x2, int y2, unsigned colour, int fill,
         const RasterState& state) {
    RasterFillBox(t.frame, x1, y1, x2, y2, colour, fill, state);
}

void Text(const KitRenderTarget& t, const KitPicture& glyphs, int x, int y, unsigned colour,
          const RasterState& s) {
    const RasterImage& g = glyphs.raster;
    RasterDrawPart(t.frame, g, {0, 0, g.width, g.height}, x, y, 0, 1, KitTextState(s, colour));
}

} // namespace

// Folds the text colour into the brightness, so white glyphs come out tinted: red 128 under
// brightR 128 gives 128 * 128 / 255 = 64. The band renderer's Text uses it too.
RasterState KitTextState(const RasterState& s, unsigned colour) {
    RasterState state = s;
    state.brightR = (int)((colour >> 16) & 255) * s.brightR / 255;
    state.brightG = (int)((colour >> 8) & 255) * s.brightG / 255;
    state.brightB = (int)(colour & 255) * s.brightB / 255;
    // An opaque state still has to blend, or the glyphs' surroundings would be drawn as well; 255
    // then gives full strength whatever param holds.
    state.param = s.blend == RasterBlendNone ? 255 : s.param;
    state.blend = s.blend == RasterBlendAdd ? RasterBlendAdd : RasterBlendAlpha;
    return state;
}

// No finish step: each call has already drawn into the frame when it returns.
const KitRenderer KitCpuRenderer = {Clear, Part, Turned, Quad, Box, Text, nullptr};
