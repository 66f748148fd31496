#include "raster/raster.h"

#include "numbers/trig.h"
#include "raster/raster_pixel.h"
#include "raster/raster_rows.h"

#include <algorithm>
#include <cmath>

namespace {

bool UseRowKernels = true;

enum WriteMode { WriteCopy = 0, WriteOver = 1, WriteAdd = 2 }; // the row kernels' modes

// How one draw puts its samples on the target: the mode and the factors each premultiplied
// sample is scaled by (the colour multiplier times the opacity or strength; alpha by the
// opacity alone).
struct Writer {
    WriteMode mode;
    uint32_t kr, kg, kb, ka;

    Writer(int transparent, const RasterState& s) {
        uint32_t k = 255;
        if (s.blend == RasterBlendAlpha) {
            mode = WriteOver;
            k = (uint32_t)s.param;
        } else if (s.blend == RasterBlendAdd) {
            mode = WriteAdd;
            k = (uint32_t)s.param;
        } else {
            mode = transparent ? WriteOver : WriteCopy;
        }
        kr = RasterMul255((uint32_t)s.brightR, k);
        kg = RasterMul255((uint32_t)s.brightG, k);
        kb = RasterMul255((uint32_t)s.brightB, k);
        ka = k;
    }

    void Put(uint32_t* d, uint32_t s) const {
        *d = RasterPutScaled(*d, s, mode, kr, kg, kb, ka);
    }

    // Every factor full: samples go on unscaled.
    bool Plain() const {
        return kr == 255 && kg == 255 && kb == 255 && ka == 255;
    }
};

// One sample onto one pixel. The plain forms give the same bytes as Writer::Put (x * 255 / 255
// is x), only faster.
template <WriteMode M, bool Plain> inline void PutPixel(uint32_t* d, uint32_t s, const Writer& w) {
    if (!Plain)
        w.Put(d, s);
    else if (M == WriteCopy)
        *d = s | 0xFF000000u;
    else if (M == WriteOver)
        *d = RasterPutOver(*d, s);
    else
        *d = RasterPutAdd(*d, s);
}

// n samples onto n pixels: the row kernels for plain draws, one pixel at a time otherwise.
template <WriteMode M, bool Plain>
inline void PutRow(uint32_t* d, const uint32_t* s, int n, const Writer& w) {
    if (Plain && UseRowKernels) {
        if (M == WriteCopy)
            RasterCopyRow(d, s, n);
        else if (M == WriteOver)
            RasterOverRow(d, s, n);
        else
            RasterAddRow(d, s, n);
        return;
    }
    if (UseRowKernels) {
        RasterScaledRow(d, s, n, M, w.kr, w.kg, w.kb, w.ka);
        return;
    }
    for (int i = 0; i < n; i++)
        PutPixel<M, Plain>(d + i, s[i], w);
}

// Calls fn.template operator()<M, Plain>() for the writer's mode and plainness.
template <typename Fn> void WithWriter(const Writer& w, Fn fn) {
    bool plain = w.Plain();
    switch (w.mode) {
    case WriteCopy:
        plain ? fn.template operator()<WriteCopy, true>()
              : fn.template operator()<WriteCopy, false>();
        break;
    case WriteOver:
        plain ? fn.template operator()<WriteOver, true>()
              : fn.template operator()<WriteOver, false>();
        break;
    default:
        plain ? fn.template operator()<WriteAdd, true>()
              : fn.template operator()<WriteAdd, false>();
        break;
    }
}

// The rows a target's draws may touch: first to end - 1.
int FirstRow(const RasterImage& t) {
    return std::max(t.clipTop, 0);
}
int EndRow(const RasterImage& t) {
    return std::min(t.clipBottom, t.height);
}

// A part of a picture that lies inside it, or an empty one.
RasterRect Inside(const RasterImage& picture, RasterRect part) {
    int x0 = std::max(part.x, 0), y0 = std::max(part.y, 0);
    int x1 = std::min(part.x + part.w, picture.width),
        y1 = std::min(part.y + part.h, picture.height);
    if (!picture.pixels || x1 <= x0 || y1 <= y0)
        return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Sampling positions are 16.16 fixed point in the part's own pixels.
constexpr int FixShift = 16;
constexpr int64_t FixOne = int64_t(1) << FixShift;

// v in 16.16, rounded half away from zero (as llround, which it matches exactly; the library
// call was a good part of each row's setting up).
int64_t ToFix(double v) {
    double x = v * (double)FixOne;
    if (!(std::fabs(x) < 0x1p62))
        return (int64_t)llround(x);
    int64_t whole = (int64_t)x; // towards zero; x - whole is exact
    double rest = x - (double)whole;
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

// The sample of the part at fixed-point (u, v), nearest or bilinear; positions are held inside
// the part (its edge pixels repeat outward).
uint32_t Sample(const RasterImage& pic, const RasterRect& part, int64_t u, int64_t v,
                bool bilinear) {
    if (!bilinear) {
        int x = (int)std::clamp<int64_t>(u >> FixShift, 0, part.w - 1);
        int y = (int)std::clamp<int64_t>(v >> FixShift, 0, part.h - 1);
        return pic.pixels[(part.y + y) * pic.stride + part.x + x];
    }
    // Between the four pixel centres around the position.
    int64_t uc = u - FixOne / 2, vc = v - FixOne / 2;
    int64_t x0 = uc >> FixShift, y0 = vc >> FixShift;
    uint32_t fx = (uint32_t)((uc >> (FixShift - 8)) & 255);
    uint32_t fy = (uint32_t)((vc >> (FixShift - 8)) & 255);
    const uint32_t* base = pic.pixels + part.y * pic.stride + part.x;
    if ((uint64_t)x0 < (uint64_t)(part.w - 1) && (uint64_t)y0 < (uint64_t)(part.h - 1)) {
        const uint32_t* p = base + y0 * pic.stride + x0;
        uint32_t p00 = p[0], p01 = p[1], p10 = p[pic.stride], p11 = p[pic.stride + 1];
        if ((p00 | p01 | p10 | p11) == 0)
            return 0; // clear all round (the soft edges of glows and bullets)
        return RasterLerp4(p00, p01, p10, p11, fx, fy);
    }
    int xa = (int)std::clamp<int64_t>(x0, 0, part.w - 1);
    int xb = (int)std::clamp<int64_t>(x0 + 1, 0, part.w - 1);
    int ya = (int)std::clamp<int64_t>(y0, 0, part.h - 1);
    int yb = (int)std::clamp<int64_t>(y0 + 1, 0, part.h - 1);
    const uint32_t* rowA = base + ya * pic.stride;
    const uint32_t* rowB = base + yb * pic.stride;
    return RasterLerp4(rowA[xa], rowA[xb], rowB[xa], rowB[xb], fx, fy);
}

// n samples of a row of an affine draw into out, from (u, v) stepping by (du, dv) per pixel (every
// position inside the part).
void SampleSpan(uint32_t* out, const RasterImage& pic, const RasterRect& part, int n, int64_t u,
                int64_t v, int64_t du, int64_t dv, bool bilinear) {
    const uint32_t* base = pic.pixels + part.y * pic.stride + part.x;
    // The row kernel works in 32-bit lanes: a position in the picture (below 2^29 in 16.16, as
    // the kit takes pictures of at most 8192 pixels a side) plus up to 15 lane steps must stay
    // below 2^31, so a step must be under 2^26 (1,024 picture pixels per screen pixel). Steeper
    // shrinking takes the 64-bit path below.
    bool small = du > -(1 << 26) && du < (1 << 26) && dv > -(1 << 26) && dv < (1 << 26);
    if (bilinear && UseRowKernels && small) {
        RasterBilinearRow(out, base, pic.stride, part.w, part.h, (int32_t)u, (int32_t)v,
                          (int32_t)du, (int32_t)dv, n);
    } else if (bilinear) {
        for (int i = 0; i < n; i++, u += du, v += dv)
            out[i] = Sample(pic, part, u, v, true);
    } else {
        // The span holds only positions inside the part: no clamping.
        for (int i = 0; i < n; i++, u += du, v += dv)
            out[i] = base[(v >> FixShift) * pic.stride + (u >> FixShift)];
    }
}

// One row of an affine draw: pixels x0 .. x1 - 1 of row y, sampled from (u, v) stepping by
// (du, dv) per pixel.
void DrawSpan(RasterImage* target, const RasterImage& pic, const RasterRect& part, int y, int x0,
              int x1, int64_t u, int64_t v, int64_t du, int64_t dv, bool bilinear,
              const Writer& w) {
    uint32_t* d = target->pixels + y * target->stride;
    // Sampled into a row, then put on the target in one go.
    constexpr int Chunk = 256;
    uint32_t samples[Chunk];
    const uint32_t* base = pic.pixels + part.y * pic.stride + part.x;
    WithWriter(w, [&]<WriteMode M, bool Plain>() {
        if (!bilinear && du == FixOne && dv == 0) {
            // Neither turned nor scaled: the samples are a run of the picture's own row.
            PutRow<M, Plain>(d + x0, base + (v >> FixShift) * pic.stride + (u >> FixShift), x1 - x0,
                             w);
            return;
        }
        for (int x = x0; x < x1; x += Chunk) {
            int n = std::min(Chunk, x1 - x);
            SampleSpan(samples, pic, part, n, u, v, du, dv, bilinear);
            u += du * n;
            v += dv * n;
            PutRow<M, Plain>(d + x, samples, n, w);
        }
    });
}

// The pixels of row y (from x0 to x1 - 1) whose sample position falls inside the part, given
// the position at x = 0 and the step per pixel: narrowed to the exact first and last pixel.
// The steps' inverses (1 / du, 1 / dv; 0 for a step of 0) come from the caller, the same for
// every row; the estimate from them is a pixel wider on either side than it could be off, and the
// exact test settles the ends.
void InsideSpan(int64_t u0, int64_t v0, int64_t du, int64_t dv, double invDu, double invDv,
                int64_t uMax, int64_t vMax, int* x0, int* x1) {
    double lo = *x0, hi = *x1 - 1;
    auto narrow = [&](int64_t p0, int64_t dp, double inv, int64_t max) {
        // 0 <= p0 + x * dp < max
        if (dp == 0) {
            if (p0 < 0 || p0 >= max)
                hi = lo - 1;
            return;
        }
        double a = (double)(0 - p0) * inv, b = (double)(max - 1 - p0) * inv;
        if (a > b)
            std::swap(a, b);
        lo = std::max(lo, std::ceil(a) - 1);
        hi = std::min(hi, std::floor(b) + 1);
    };
    narrow(u0, du, invDu, uMax);
    narrow(v0, dv, invDv, vMax);
    int first = (int)std::max(lo, (double)*x0), last = (int)std::min(hi, (double)(*x1 - 1));
    auto in = [&](int x) {
        int64_t u = u0 + x * du, v = v0 + x * dv;
        return u >= 0 && u < uMax && v >= 0 && v < vMax;
    };
    while (first <= last && !in(first))
        first++;
    while (last >= first && !in(last))
        last--;
    *x0 = first;
    *x1 = last + 1;
}

// Draws the part through an affine map from screen to picture: the sample for the pixel centre
// (x + 0.5, y + 0.5) is at (u, v) = (a*x' + b*y' + c, d*x' + e*y' + f) with x' = x + 0.5 and
// y' = y + 0.5, for the pixels of rows top .. bottom - 1 whose centre lies inside the covered
// area (each row limited to [left(y), right(y)) by the caller's edge function, or the whole
// screen row).
struct AffineMap {
    double a, b, c, d, e, f;
};

template <typename RowLimits>
void DrawAffine(RasterImage* target, const RasterImage& pic, const RasterRect& part,
                const AffineMap& m, int top, int bottom, bool bilinear, const Writer& w,
                RowLimits limits) {
    top = std::max(top, FirstRow(*target));
    bottom = std::min(bottom, EndRow(*target));
    int64_t du = ToFix(m.a), dv = ToFix(m.d);
    int64_t uMax = (int64_t)part.w << FixShift, vMax = (int64_t)part.h << FixShift;
    double invDu = du ? 1.0 / (double)du : 0, invDv = dv ? 1.0 / (double)dv : 0;
    for (int y = top; y < bottom; y++) {
        int x0 = 0, x1 = target->width;
        if (!limits(y, &x0, &x1))
            continue;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, target->width);
        if (x1 <= x0)
            continue;
        double yc = y + 0.5;
        int64_t u0 = ToFix(m.a * 0.5 + m.b * yc + m.c), v0 = ToFix(m.d * 0.5 + m.e * yc + m.f);
        InsideSpan(u0, v0, du, dv, invDu, invDv, uMax, vMax, &x0, &x1);
        if (x1 > x0)
            DrawSpan(target, pic, part, y, x0, x1, u0 + x0 * du, v0 + x0 * dv, du, dv, bilinear, w);
    }
}

} // namespace

void RasterUseRowKernels(int use) {
    UseRowKernels = use != 0;
}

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
        const uint32_t* s = source.pixels + (size_t)(row - y) * source.stride + (x0 - x);
        uint32_t* d = target->pixels + (size_t)row * target->stride;
        for (int col = x0; col < x1; col++, s++) {
            uint32_t sa = *s >> 24, da = d[col] >> 24;
            // The target's share of the result: its alpha where the source lets it through.
            uint32_t through = RasterMul255(da, 255 - sa), a = sa + through;
            if (a == 0) {
                d[col] = 0;
                continue;
            }
            uint32_t out = a << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                uint32_t sc = (*s >> shift) & 255, dc = (d[col] >> shift) & 255;
                out |= ((sc * sa + dc * through) + a / 2) / a << shift;
            }
            d[col] = out;
        }
    }
}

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
                int first = span[0] - p.x, last = span[1] - p.x; // in the part's columns
                from = std::max(from, mirror ? left + p.w - 1 - last : left + first);
                to = std::min(to, mirror ? left + p.w - first : left + last + 1);
            }
            if (mirror) {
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

namespace {

// A turned draw's map, from the pixels around the scaled rectangle's top-left corner to the
// part, and the box of those pixels it can cover (columns left .. right - 1, rows top .. bottom
// - 1, counted from the corner). Taken from the corner, not from the screen, the samples depend
// only on where a pixel lies from the corner: the picture turns the same wherever it is drawn.
struct TurnedMap {
    RasterRect part; // the part inside the picture
    AffineMap m;
    int left, top, right, bottom;
    int64_t du, dv, uMax, vMax;
    double invDu, invDv;
};

bool MapTurned(const RasterImage& picture, RasterRect part, double scale, double angle, int mirror,
               TurnedMap* t) {
    RasterRect p = Inside(picture, part);
    if (p.w == 0 || !(scale > 0) || !std::isfinite(scale) || !std::isfinite(angle))
        return false;
    double c = Cos(angle), s = Sin(angle);
    // Pixel to picture: undo the offset from the middle, the rotation, the scale and the mirror.
    double inv = 1.0 / scale;
    double hw = p.w * scale / 2, hh = p.h * scale / 2; // the middle, from the corner
    AffineMap m = {c * inv, s * inv, 0, -s * inv, c * inv, 0};
    m.c = -(m.a * hw + m.b * hh) + p.w / 2.0;
    m.f = -(m.d * hw + m.e * hh) + p.h / 2.0;
    if (mirror) {
        m.a = -m.a;
        m.b = -m.b;
        m.c = p.w - m.c;
    }
    // The rotated picture's bounding box.
    double ex = std::fabs(c) * hw + std::fabs(s) * hh, ey = std::fabs(s) * hw + std::fabs(c) * hh;
    if (!(ex < 1e6) || !(ey < 1e6))
        return false;
    t->part = p;
    t->m = m;
    t->left = (int)std::floor(hw - ex);
    t->right = (int)std::ceil(hw + ex) + 1;
    t->top = (int)std::floor(hh - ey);
    t->bottom = (int)std::ceil(hh + ey) + 1;
    t->du = ToFix(m.a);
    t->dv = ToFix(m.d);
    t->uMax = (int64_t)p.w << FixShift;
    t->vMax = (int64_t)p.h << FixShift;
    t->invDu = t->du ? 1.0 / (double)t->du : 0;
    t->invDv = t->dv ? 1.0 / (double)t->dv : 0;
    return true;
}

// Row y of the box (from the corner): the positions at its column 0, and its covered columns
// within [*x0, *x1).
void TurnedRow(const TurnedMap& t, int y, int64_t* u0, int64_t* v0, int* x0, int* x1) {
    double yc = y + 0.5;
    *u0 = ToFix(t.m.a * 0.5 + t.m.b * yc + t.m.c);
    *v0 = ToFix(t.m.d * 0.5 + t.m.e * yc + t.m.f);
    InsideSpan(*u0, *v0, t.du, t.dv, t.invDu, t.invDv, t.uMax, t.vMax, x0, x1);
}

} // namespace

void RasterDrawTurned(RasterImage* target, const RasterImage& picture, RasterRect part, int left,
                      int top, double scale, double angle, int mirror, int transparent,
                      const RasterState& state) {
    TurnedMap t;
    // A corner this far away cannot reach the target (and would not fit the row numbers).
    constexpr int FarAway = 10000000;
    if (std::abs(left) > FarAway || std::abs(top) > FarAway ||
        !MapTurned(picture, part, scale, angle, mirror, &t))
        return;
    Writer w(transparent, state);
    int y0 = std::max(top + t.top, FirstRow(*target)),
        y1 = std::min(top + t.bottom, EndRow(*target));
    for (int y = y0; y < y1; y++) {
        int x0 = std::max(t.left, -left), x1 = std::min(t.right, target->width - left);
        int64_t u0, v0;
        TurnedRow(t, y - top, &u0, &v0, &x0, &x1);
        if (x1 > x0)
            DrawSpan(target, picture, t.part, y, left + x0, left + x1, u0 + x0 * t.du,
                     v0 + x0 * t.dv, t.du, t.dv, state.bilinear != 0, w);
    }
}

bool RasterTurnedBoxOf(const RasterImage& picture, RasterRect part, double scale, double angle,
                       RasterRect* box) {
    TurnedMap t;
    if (!MapTurned(picture, part, scale, angle, 0, &t))
        return false;
    *box = {t.left, t.top, t.right - t.left, t.bottom - t.top};
    return true;
}

void RasterTurn(const RasterImage& picture, RasterRect part, double scale, double angle, int mirror,
                int bilinear, RasterImage* out) {
    TurnedMap t;
    for (int y = 0; y < out->height; y++)
        std::fill_n(out->pixels + (size_t)y * out->stride, out->width, 0u);
    if (!MapTurned(picture, part, scale, angle, mirror, &t))
        return;
    for (int y = t.top; y < t.bottom && y - t.top < out->height; y++) {
        int x0 = t.left, x1 = std::min(t.right, t.left + out->width);
        int64_t u0, v0;
        TurnedRow(t, y, &u0, &v0, &x0, &x1);
        uint32_t* row = out->pixels + (size_t)(y - t.top) * out->stride;
        constexpr int Chunk = 256;
        for (int x = x0; x < x1; x += Chunk)
            SampleSpan(row + (x - t.left), picture, t.part, std::min(Chunk, x1 - x), u0 + x * t.du,
                       v0 + x * t.dv, t.du, t.dv, bilinear != 0);
    }
}

namespace {

// The x where the edge from (xa, ya) to (xb, yb) crosses the height y (ya != yb).
double EdgeX(double xa, double ya, double xb, double yb, double y) {
    if (ya > yb) { // the same x for the same edge, whichever way it is given
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    return xa + (xb - xa) * (y - ya) / (yb - ya);
}

// Screen to picture for the triangle with screen corners (x, y) and picture corners (u, v):
// false when the triangle has no area.
bool TriangleMap(const double x[3], const double y[3], const double u[3], const double v[3],
                 AffineMap* m) {
    double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (std::fabs(det) < 1e-9)
        return false;
    auto solve = [&](const double t[3], double* a, double* b, double* c) {
        double t1 = t[1] - t[0], t2 = t[2] - t[0];
        *a = (t1 * (y[2] - y[0]) - t2 * (y[1] - y[0])) / det;
        *b = (t2 * (x[1] - x[0]) - t1 * (x[2] - x[0])) / det;
        *c = t[0] - *a * x[0] - *b * y[0];
    };
    solve(u, &m->a, &m->b, &m->c);
    solve(v, &m->d, &m->e, &m->f);
    return true;
}

void DrawTriangle(RasterImage* target, const RasterImage& pic, const RasterRect& part,
                  const double x[3], const double y[3], const double u[3], const double v[3],
                  bool bilinear, const Writer& w) {
    AffineMap m;
    if (!TriangleMap(x, y, u, v, &m))
        return;
    double yMin = std::min({y[0], y[1], y[2]}), yMax = std::max({y[0], y[1], y[2]});
    if (!(yMax - yMin < 1e6))
        return;
    int top = (int)std::ceil(yMin - 0.5), bottom = (int)std::ceil(yMax - 0.5);
    // Each row covers the pixels whose centre x lies in [left, right) between the edges crossed
    // at the centre's height.
    auto limits = [&](int row, int* x0, int* x1) {
        double yc = row + 0.5;
        double lo = 1e30, hi = -1e30;
        int crossings = 0;
        for (int i = 0; i < 3; i++) {
            int j = (i + 1) % 3;
            double ya = y[i], yb = y[j];
            if (ya == yb || yc < std::min(ya, yb) || yc >= std::max(ya, yb))
                continue;
            double ex = EdgeX(x[i], ya, x[j], yb, yc);
            lo = std::min(lo, ex);
            hi = std::max(hi, ex);
            crossings++;
        }
        if (crossings < 2)
            return false;
        *x0 = (int)std::max(-1.0, std::ceil(lo - 0.5));
        *x1 = (int)std::min(1e6, std::ceil(hi - 0.5));
        return true;
    };
    DrawAffine(target, pic, part, m, top, bottom, bilinear, w, limits);
}

} // namespace

void RasterDrawQuad(RasterImage* target, const RasterImage& picture, RasterRect part,
                    const float corners[8], int transparent, const RasterState& state) {
    RasterRect p = Inside(picture, part);
    if (p.w == 0)
        return;
    for (int i = 0; i < 8; i++)
        if (!std::isfinite(corners[i]))
            return;
    const double u[4] = {0, (double)p.w, (double)p.w, 0}, v[4] = {0, 0, (double)p.h, (double)p.h};
    Writer w(transparent, state);
    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& t : triangles) {
        double x[3], y[3], tu[3], tv[3];
        for (int k = 0; k < 3; k++) {
            x[k] = corners[2 * t[k]];
            y[k] = corners[2 * t[k] + 1];
            tu[k] = u[t[k]];
            tv[k] = v[t[k]];
        }
        DrawTriangle(target, picture, p, x, y, tu, tv, state.bilinear != 0, w);
    }
}

void RasterFillBox(RasterImage* target, int x1, int y1, int x2, int y2, uint32_t colour, int fill,
                   const RasterState& state) {
    uint32_t r = ((colour >> 16) & 255) * (uint32_t)state.brightR / 255;
    uint32_t g = ((colour >> 8) & 255) * (uint32_t)state.brightG / 255;
    uint32_t b = (colour & 255) * (uint32_t)state.brightB / 255;
    // A box is a source of full alpha in its colour, blended like a picture.
    RasterState plain = state;
    plain.brightR = plain.brightG = plain.brightB = 255;
    Writer w(0, plain);
    uint32_t s = 0xFF000000u | r << 16 | g << 8 | b;
    int left = std::min(x1, x2), top = std::min(y1, y2);
    int right = std::max(x1, x2), bottom = std::max(y1, y2); // excluded
    auto row = [&](int y, int from, int to) {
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
    row(top, left, right);
    if (bottom - 1 > top)
        row(bottom - 1, left, right);
    for (int y = top + 1; y < bottom - 1; y++) {
        row(y, left, left + 1);
        if (right - 1 > left)
            row(y, right - 1, right);
    }
}
