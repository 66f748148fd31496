/*
 * Draws pictures and boxes into 32-bit pixel images with the alpha in the top byte.
 * RasterLayStraight joins pictures whose colours are not yet multiplied by alpha,
 * RasterPremultiply then multiplies them, and RasterFindRowSpans notes where each row has pixels.
 * RasterDrawPart uses those spans to skip empty edges. Drawing and clearing keep to the target's
 * rows from FirstRow to before EndRow, and the blending itself is left to the Writer and PutRow,
 * set up from the RasterState.
 */
#include "raster/raster.h"

#include "raster/raster_pixel.h"
#include "raster/raster_spans.h"

#include <algorithm>
#include <cmath>

bool RasterRowKernelsOn = true;

void RasterUseRowKernels(int use) {
    RasterRowKernelsOn = use != 0;
}

// Run it once per picture: a second pass would darken half-transparent pixels again. A pixel of
// alpha 0 becomes wholly zero, which is what RasterFindRowSpans looks for.
void RasterPremultiply(uint32_t* pixels, int count) {
    for (int i = 0; i < count; i++) {
        uint32_t p = pixels[i], a = p >> 24;
        if (a == 255)
            continue;
        pixels[i] = a << 24 | RasterMul255((p >> 16) & 255, a) << 16 |
                    RasterMul255((p >> 8) & 255, a) << 8 | RasterMul255(p & 255, a);
    }
}

void RasterLayStraight(RasterImage* target, const RasterImage& source, int x, int y) {
    int x0 = std::max(x, 0), x1 = std::min(x + source.width, target->width);
    int y0 = std::max(y, 0), y1 = std::min(y + source.height, target->height);
    for (int row = y0; row < y1; row++) {
        // Skips the part cut off at the left and top: with x at -3, reading starts at source
        // column 3.
        const uint32_t* s = source.pixels + (size_t)(row - y) * source.stride + (x0 - x);
        uint32_t* d = target->pixels + (size_t)row * target->stride;
        for (int col = x0; col < x1; col++, s++) {
            uint32_t sa = *s >> 24, da = d[col] >> 24;
            // The target's share of the result: its alpha where the source lets it through.
            uint32_t through = RasterMul255(da, 255 - sa), a = sa + through;
            // Both pixels are fully transparent; the division by a below would be by zero.
            if (a == 0) {
                d[col] = 0;
                continue;
            }
            uint32_t out = a << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                uint32_t sc = (*s >> shift) & 255, dc = (d[col] >> shift) & 255;
                // The weights sa and through add up to a, so the result stays within 255 and
                // cannot spill into the next channel. Half of a is added to round: 200 at alpha
                // 128 over an opaque 100 gives 38427 / 255 = 150.
                out |= ((sc * sa + dc * through) + a / 2) / a << shift;
            }
            d[col] = out;
        }
    }
}

// Writes two numbers a row, first and last column, both included, so spans needs room for twice
// the height. A row of 0 0 5 0 7 0 gives 2 and 4. An empty row gives 1 and 0, which RasterDrawPart
// turns into an empty range.
void RasterFindRowSpans(const RasterImage& picture, int16_t* spans) {
    for (int y = 0; y < picture.height; y++) {
        const uint32_t* row = picture.pixels + (size_t)y * picture.stride;
        int first = 0, last = picture.width - 1;
        while (first <= last && row[first] == 0)
            first++;
        while (last >= first && row[last] == 0)
            last--;
        spans[2 * y] = (int16_t)(first <= last ? first : 1);
        spans[2 * y + 1] = (int16_t)(first <= last ? last : 0);
    }
}

void RasterClear(RasterImage* target, uint32_t colour) {
    for (int y = FirstRow(*target); y < EndRow(*target); y++)
        std::fill(target->pixels + y * target->stride,
                  target->pixels + y * target->stride + target->width, colour);
}

void RasterDrawPart(RasterImage* target, const RasterImage& picture, RasterRect part, int x, int y,
                    int mirror, int transparent, const RasterState& state) {
    // For a part from column -4, 10 wide, cut to columns 0 to 5, drawing starts at x + 4;
    // mirrored, it starts at x and the gap falls on the right.
    RasterRect p = Inside(picture, part);
    if (p.w == 0)
        return;
    // Where the picture's own pixels land: a part asked beyond the picture keeps its place.
    int left = mirror ? x + (part.x + part.w - (p.x + p.w)) : x + (p.x - part.x);
    int top = y + (p.y - part.y);
    int x0 = std::max(left, 0), x1 = std::min(left + p.w, target->width);
    int y0 = std::max(top, FirstRow(*target)), y1 = std::min(top + p.h, EndRow(*target));
    Writer w(transparent, state);
    // Blends and additions of zero pixels leave the target as it is: with the picture's row
    // spans, each row keeps only the columns from its first pixel that is not zero to its last.
    bool narrow = picture.rowSpans && w.mode != WriteCopy;
    WithWriter(w, [&]<WriteMode M, bool Plain>() {
        for (int row = y0; row < y1; row++) {
            const uint32_t* src = picture.pixels + (p.y + row - top) * picture.stride + p.x;
            uint32_t* d = target->pixels + row * target->stride;
            int from = x0, to = x1;
            if (narrow) {
                const int16_t* span = picture.rowSpans + 2 * (p.y + row - top);
                // Mirrored, the span swaps ends: in a part 10 wide drawn at 0, columns 2 to 4 land
                // on 5 to 7.
                int first = span[0] - p.x, last = span[1] - p.x; // in the part's columns
                from = std::max(from, mirror ? left + p.w - 1 - last : left + first);
                to = std::min(to, mirror ? left + p.w - first : left + last + 1);
            }
            if (mirror) {
                // PutRow reads its source from left to right, so a mirrored row is turned round in
                // pieces: 600 columns go as 256, 256 and 88.
                uint32_t reversed[256];
                for (int col = from; col < to; col += 256) {
                    int n = std::min(256, to - col);
                    for (int i = 0; i < n; i++)
                        reversed[i] = src[p.w - 1 - (col + i - left)];
                    PutRow<M, Plain>(d + col, reversed, n, w);
                }
            } else if (to > from) {
                PutRow<M, Plain>(d + from, src + (from - left), to - from, w);
            }
        }
    });
}

void RasterFillBox(RasterImage* target, int x1, int y1, int x2, int y2, uint32_t colour, int fill,
                   const RasterState& state) {
    uint32_t r = ((colour >> 16) & 255) * (uint32_t)state.brightR / 255;
    uint32_t g = ((colour >> 8) & 255) * (uint32_t)state.brightG / 255;
    uint32_t b = (colour & 255) * (uint32_t)state.brightB / 255;
    // A box is a source of full alpha in its colour, blended like a picture.
    RasterState plain = state;
    // The brightness is already in r, g and b; left in the state, it would be applied twice.
    plain.brightR = plain.brightG = plain.brightB = 255;
    Writer w(0, plain);
    uint32_t s = 0xFF000000u | r << 16 | g << 8 | b;
    int left = std::min(x1, x2), top = std::min(y1, y2);
    int right = std::max(x1, x2), bottom = std::max(y1, y2); // excluded
    auto row = [&](int y, int from, int to) {
        // Clipping is done here, so the loops below may run past the target's edges.
        if (y < FirstRow(*target) || y >= EndRow(*target))
            return;
        from = std::max(from, 0);
        to = std::min(to, target->width);
        for (int x = from; x < to; x++)
            w.Put(target->pixels + y * target->stride + x, s);
    };
    if (right <= left || bottom <= top)
        return;
    if (fill) {
        for (int y = top; y < bottom; y++)
            row(y, left, right);
        return;
    }
    // Each pixel of the outline is written once, or blending would make it stronger there. That is
    // why the sides leave out the corners, and a box one pixel high or wide skips its second edge.
    row(top, left, right);
    if (bottom - 1 > top)
        row(bottom - 1, left, right);
    for (int y = top + 1; y < bottom - 1; y++) {
        row(y, left, left + 1);
        if (right - 1 > left)
            row(y, right - 1, right);
    }
}
