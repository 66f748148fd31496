// The steps the rasteriser's draws share (raster.cpp, raster_turned.cpp): how a draw puts its
// samples on the target, the fixed-point positions, sampling a picture and drawing spans of it
// along an affine map.
#pragma once

#include "raster/raster.h"
#include "raster/raster_pixel.h"
#include "raster/raster_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Whether the row kernels draw (RasterUseRowKernels); else the plain loops.
extern bool RasterRowKernelsOn;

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
    if (Plain && RasterRowKernelsOn) {
        if (M == WriteCopy)
            RasterCopyRow(d, s, n);
        else if (M == WriteOver)
            RasterOverRow(d, s, n);
        else
            RasterAddRow(d, s, n);
        return;
    }
    if (RasterRowKernelsOn) {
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
inline int FirstRow(const RasterImage& t) {
    return std::max(t.clipTop, 0);
}
inline int EndRow(const RasterImage& t) {
    return std::min(t.clipBottom, t.height);
}

// A part of a picture that lies inside it, or an empty one.
inline RasterRect Inside(const RasterImage& picture, RasterRect part) {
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
inline int64_t ToFix(double v) {
    double x = v * (double)FixOne;
    if (!(std::fabs(x) < 0x1p62))
        return (int64_t)llround(x);
    int64_t whole = (int64_t)x; // towards zero; x - whole is exact
    double rest = x - (double)whole;
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

// The sample of the part at fixed-point (u, v), nearest or bilinear; positions are held inside
// the part (its edge pixels repeat outward).
inline uint32_t Sample(const RasterImage& pic, const RasterRect& part, int64_t u, int64_t v,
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
inline void SampleSpan(uint32_t* out, const RasterImage& pic, const RasterRect& part, int n,
                       int64_t u, int64_t v, int64_t du, int64_t dv, bool bilinear) {
    const uint32_t* base = pic.pixels + part.y * pic.stride + part.x;
    // The row kernel works in 32-bit lanes: a position in the picture (below 2^29 in 16.16, as
    // the kit takes pictures of at most 8192 pixels a side) plus up to 15 lane steps must stay
    // below 2^31, so a step must be under 2^26 (1,024 picture pixels per screen pixel). Steeper
    // shrinking takes the 64-bit path below.
    bool small = du > -(1 << 26) && du < (1 << 26) && dv > -(1 << 26) && dv < (1 << 26);
    if (bilinear && RasterRowKernelsOn && small) {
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
inline void DrawSpan(RasterImage* target, const RasterImage& pic, const RasterRect& part, int y,
                     int x0, int x1, int64_t u, int64_t v, int64_t du, int64_t dv, bool bilinear,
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
inline void InsideSpan(int64_t u0, int64_t v0, int64_t du, int64_t dv, double invDu, double invDv,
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
inline void DrawAffine(RasterImage* target, const RasterImage& pic, const RasterRect& part,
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
