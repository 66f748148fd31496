// Drawing on the CPU: pictures and the screen as plain 32-bit pixel arrays, every drawing
// operation of the kit done with integer arithmetic, so that the same calls give the same bytes
// on every machine. Free of any platform library.
//
// Pixels are 0xAARRGGBB. Pictures hold premultiplied alpha (converted once, when loaded); the
// screen is opaque.
#pragma once

#include <cstdint>

struct RasterImage {
    uint32_t* pixels;
    int width, height;
    int stride; // pixels from one row to the next
    // As a target: draws touch only the rows from clipTop to clipBottom - 1 (within the image),
    // and each of those rows exactly as without the limit. Bands of one frame drawn apart.
    int clipTop = 0, clipBottom = 1 << 30;
    // As a picture, optional: for each row, the first and the last column whose pixel is not
    // zero (first > last: none), as RasterFindRowSpans gives them. Blended and added copies of
    // parts then pass over the zero pixels at either end of a row, which would leave the target
    // as it is. (Turned pictures gained nothing from it: their rows cross the picture's rows.)
    const int16_t* rowSpans = nullptr;
};

// A part of a picture.
struct RasterRect {
    int x, y, w, h;
};

// How a draw meets what is below it: as the picture says (copied when opaque, blended by its
// alpha when transparent), blended with the parameter as opacity, or added with it as strength.
enum RasterBlend { RasterBlendNone, RasterBlendAlpha, RasterBlendAdd };

// What applies to every draw: the colour multiplier, the blend mode with its parameter and the
// filter (0 nearest, 1 bilinear).
struct RasterState {
    int brightR = 255, brightG = 255, brightB = 255;
    RasterBlend blend = RasterBlendNone;
    int param = 255;
    int bilinear = 0;
};

// Whether plain draws go through the row kernels over several pixels at a time (the default)
// or one pixel at a time; both give the same bytes.
void RasterUseRowKernels(int use);

// Straight alpha to premultiplied, in place.
void RasterPremultiply(uint32_t* pixels, int count);

void RasterClear(RasterImage* target, uint32_t colour);

// Straight-alpha pixels (not premultiplied) of source laid over those of target, both of any
// alpha, with source's top-left corner at (x, y) (what falls outside target is left out): the
// same bytes on every machine, where a platform's own blitter may round as its instruction set
// suits it.
void RasterLayStraight(RasterImage* target, const RasterImage& source, int x, int y);

// For each row of the picture, the first and the last column whose pixel is not zero (first >
// last where the row is all zero): 2 * height numbers. Pictures of at most 32,767 pixels a side.
void RasterFindRowSpans(const RasterImage& picture, int16_t* spans);

// The picture's part with its top-left corner at (x, y), one pixel for one pixel, mirrored
// left-right when asked. transparent 0 copies the colours over what is there (unless a blend
// mode is set); 1 blends by the picture's alpha.
void RasterDrawPart(RasterImage* target, const RasterImage& picture, RasterRect part, int x, int y,
                    int mirror, int transparent, const RasterState& state);

// The picture's part scaled, with the scaled rectangle's top-left corner at (left, top), turned
// clockwise by angle radians about the middle of that rectangle and mirrored left-right when
// asked. Each covered pixel takes the sample at its centre, worked out from where the pixel lies
// from the corner: the picture turns the same wherever it is drawn.
void RasterDrawTurned(RasterImage* target, const RasterImage& picture, RasterRect part, int left,
                      int top, double scale, double angle, int mirror, int transparent,
                      const RasterState& state);
// The box of pixels such a turn can cover, from the corner (x and y may be below 0); false when
// it draws nothing.
bool RasterTurnedBoxOf(const RasterImage& picture, RasterRect part, double scale, double angle,
                       RasterRect* box);
// The turn's samples as a picture of that box (out: box.w x box.h), 0 where no sample falls.
// Drawn with RasterDrawPart at (left + box.x, top + box.y) by a draw that leaves the target as it
// is under a zero sample (blended by the alpha or the parameter, or added), it gives the bytes
// RasterDrawTurned gives at (left, top).
void RasterTurn(const RasterImage& picture, RasterRect part, double scale, double angle, int mirror,
                int bilinear, RasterImage* out);

// The picture's part stretched over the quadrilateral of the four corners (top-left, top-right,
// bottom-right, bottom-left: x, y pairs), as two triangles mapped each by its own affine map.
void RasterDrawQuad(RasterImage* target, const RasterImage& picture, RasterRect part,
                    const float corners[8], int transparent, const RasterState& state);

// The rectangle from (x1, y1) to (x2, y2) (either order; the far edges excluded), filled or as a
// one-pixel outline, in colour 0xRRGGBB.
void RasterFillBox(RasterImage* target, int x1, int y1, int x2, int y2, uint32_t colour, int fill,
                   const RasterState& state);
