// The CPU renderer's row kernels over several pixels at a time (Google Highway, chosen at run
// time for the machine: AVX-512, AVX2, SSE4 or SSSE3 here, NEON elsewhere). Each gives exactly
// the bytes of the one-pixel code in raster.cpp: the same integer arithmetic lane by lane.
#include "raster/raster_rows.h"

#include "raster/raster_pixel.h"

#include <cstring>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "raster/raster_rows.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace pakuso_raster {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Running the last vector of a row whole (through a buffer of a vector's width) pays on x86; in
// WebAssembly the copies in and out cost more than the few pixels a time, so there rows end a
// pixel at a time.
constexpr bool WholeLastVector = HWY_ARCH_X86;

// Premultiplied samples s over opaque pixels d, unscaled: each channel s + d * (255 - a) / 255
// (rounded), two channels of a pixel at once in 16-bit halves.
void OverRow(uint32_t* HWY_RESTRICT d, const uint32_t* HWY_RESTRICT s, int n) {
    const hn::ScalableTag<uint32_t> tag;
    const int lanes = (int)hn::Lanes(tag);
    const auto rbMask = hn::Set(tag, 0x00FF00FFu), byte = hn::Set(tag, 0xFFu);
    const auto rbHalf = hn::Set(tag, 0x00800080u), half = hn::Set(tag, 0x80u);
    const auto opaque = hn::Set(tag, 0xFF000000u), full = hn::Set(tag, 255u);
    int i = 0;
    for (; i + lanes <= n; i += lanes) {
        auto sv = hn::LoadU(tag, s + i), dv = hn::LoadU(tag, d + i);
        auto keep = hn::Sub(full, hn::ShiftRight<24>(sv));
        auto rb = hn::Add(hn::Mul(hn::And(dv, rbMask), keep), rbHalf);
        rb =
            hn::And(hn::ShiftRight<8>(hn::Add(rb, hn::And(hn::ShiftRight<8>(rb), rbMask))), rbMask);
        auto g = hn::Add(hn::Mul(hn::And(hn::ShiftRight<8>(dv), byte), keep), half);
        g = hn::And(hn::ShiftRight<8>(hn::Add(g, hn::ShiftRight<8>(g))), byte);
        auto outRb = hn::Add(hn::And(sv, rbMask), rb);
        auto outG = hn::ShiftLeft<8>(hn::Add(hn::And(hn::ShiftRight<8>(sv), byte), g));
        hn::StoreU(hn::Or(opaque, hn::Or(outRb, outG)), tag, d + i);
    }
    if (WholeLastVector && i < n && lanes > 1) {
        // The rest of the row through the same vector step, in a buffer of a whole vector.
        HWY_ALIGN uint32_t restD[hn::MaxLanes(tag)] = {}, restS[hn::MaxLanes(tag)] = {};
        memcpy(restD, d + i, (size_t)(n - i) * sizeof *d);
        memcpy(restS, s + i, (size_t)(n - i) * sizeof *s);
        OverRow(restD, restS, lanes);
        memcpy(d + i, restD, (size_t)(n - i) * sizeof *d);
        return;
    }
    for (; i < n; i++)
        d[i] = RasterPutOver(d[i], s[i]);
}

// Samples copied, made opaque.
void CopyRow(uint32_t* HWY_RESTRICT d, const uint32_t* HWY_RESTRICT s, int n) {
    const hn::ScalableTag<uint32_t> tag;
    const int lanes = (int)hn::Lanes(tag);
    const auto opaque = hn::Set(tag, 0xFF000000u);
    int i = 0;
    for (; i + lanes <= n; i += lanes)
        hn::StoreU(hn::Or(hn::LoadU(tag, s + i), opaque), tag, d + i);
    for (; i < n; i++)
        d[i] = s[i] | 0xFF000000u;
}

// Samples added, each channel held at 255.
void AddRow(uint32_t* HWY_RESTRICT d, const uint32_t* HWY_RESTRICT s, int n) {
    const hn::ScalableTag<uint32_t> tag;
    const int lanes = (int)hn::Lanes(tag);
    const auto byte = hn::Set(tag, 0xFFu), opaque = hn::Set(tag, 0xFF000000u);
    int i = 0;
    for (; i + lanes <= n; i += lanes) {
        auto sv = hn::LoadU(tag, s + i), dv = hn::LoadU(tag, d + i);
        auto r = hn::Min(
            hn::Add(hn::And(hn::ShiftRight<16>(sv), byte), hn::And(hn::ShiftRight<16>(dv), byte)),
            byte);
        auto g = hn::Min(
            hn::Add(hn::And(hn::ShiftRight<8>(sv), byte), hn::And(hn::ShiftRight<8>(dv), byte)),
            byte);
        auto b = hn::Min(hn::Add(hn::And(sv, byte), hn::And(dv, byte)), byte);
        hn::StoreU(hn::Or(hn::Or(opaque, hn::ShiftLeft<16>(r)), hn::Or(hn::ShiftLeft<8>(g), b)),
                   tag, d + i);
    }
    for (; i < n; i++)
        d[i] = RasterPutAdd(d[i], s[i]);
}

// Bilinear samples of a picture part (w x h pixels from base, rows stride apart) at the 16.16
// positions (u + i * du, v + i * dv), i = 0 .. n - 1, which all lie inside the part: as the
// renderer's one-pixel sampler, neighbours held inside the part, each channel
// ((a * (256 - fx) + b * fx) * (256 - fy) + (c * (256 - fx) + e * fx) * fy + 32768) >> 16.
// Where the rows of each lane's neighbours start: its top row held inside the part, and the row
// below it, or the same where held at the last row.
template <class DI, class VI>
HWY_INLINE void RowStarts(DI di, VI top, VI hLast, VI rowStep, VI* ya, VI* yb) {
    const auto zero = hn::Zero(di);
    auto rowA = hn::Min(hn::Max(top, zero), hLast);
    *ya = hn::Mul(rowA, rowStep);
    *yb = hn::Add(*ya, hn::IfThenElseZero(hn::Lt(rowA, hLast),
                                          hn::IfThenZeroElse(hn::Lt(top, zero), rowStep)));
}

// The four neighbours of each lane (p00 p01 over p10 p11) weighed by the lane's fractions of a
// pixel (with the constants 0x00FF00FF, 0xFFFF, 256 and 32768 in every lane): across, two channels
// a lane (blue and red, then green and alpha), each a * (256 - fx) + b * fx in 16 bits (at most 255
// * 256), so one never carries into the other; then down, each channel on its own, (top * (256 -
// fy) + bottom * fy + 32768) >> 16.
template <class DU, class VU>
HWY_INLINE VU Blend4(DU, VU p00, VU p01, VU p10, VU p11, VU fx, VU fy, VU pairs, VU low16, VU u256,
                     VU round) {
    auto gx = hn::Sub(u256, fx), gy = hn::Sub(u256, fy);
    auto across = [&](VU a, VU b) {
        return hn::Add(hn::Mul(hn::And(a, pairs), gx), hn::Mul(hn::And(b, pairs), fx));
    };
    auto topBR = across(p00, p01), bottomBR = across(p10, p11);
    auto topGA = across(hn::ShiftRight<8>(p00), hn::ShiftRight<8>(p01));
    auto bottomGA = across(hn::ShiftRight<8>(p10), hn::ShiftRight<8>(p11));
    auto down = [&](VU top, VU bottom) {
        return hn::ShiftRight<16>(hn::Add(hn::Add(hn::Mul(top, gy), hn::Mul(bottom, fy)), round));
    };
    auto blue = down(hn::And(topBR, low16), hn::And(bottomBR, low16));
    auto red = down(hn::ShiftRight<16>(topBR), hn::ShiftRight<16>(bottomBR));
    auto green = down(hn::And(topGA, low16), hn::And(bottomGA, low16));
    auto alpha = down(hn::ShiftRight<16>(topGA), hn::ShiftRight<16>(bottomGA));
    return hn::Or(hn::Or(blue, hn::ShiftLeft<8>(green)),
                  hn::Or(hn::ShiftLeft<16>(red), hn::ShiftLeft<24>(alpha)));
}

// The samples of a vector into the row; where it runs past the row's end, through a buffer.
template <class DU, class VU>
HWY_INLINE void StoreSamples(DU du32, VU samples, uint32_t* HWY_RESTRICT out, int i, int n) {
    const int lanes = (int)hn::Lanes(du32);
    if (i + lanes <= n) {
        hn::StoreU(samples, du32, out + i);
        return;
    }
    HWY_ALIGN uint32_t last[hn::MaxLanes(du32)];
    hn::Store(samples, du32, last);
    memcpy(out + i, last, (size_t)(n - i) * sizeof *out);
}

#if HWY_TARGET != HWY_SCALAR
// A row's two neighbours side by side, read as one 64-bit pair (half the gathered elements):
// pairs of lanes (the lower and the upper half of a vector of pairs) into the first and second
// neighbour of each lane. The pair starts at the left neighbour held to w - 2; a lane whose
// neighbours are both held at an edge (left of the first pixel's centre, or right of the last
// one's) takes the pair's first or second pixel twice.
template <class DU, class VU, class M>
HWY_INLINE void SplitPairs(DU du32, VU lowPairs, VU highPairs, M atLeft, M atRight, VU* first,
                           VU* second) {
    auto lefts = hn::ConcatEven(du32, highPairs, lowPairs);
    auto rights = hn::ConcatOdd(du32, highPairs, lowPairs);
    *first = hn::IfThenElse(atRight, rights, lefts);
    *second = hn::IfThenElse(atLeft, lefts, rights);
}

// The pairs starting at each lane's pixel index, gathered: the lower and the upper half.
template <class DI, class VI, class VU>
HWY_INLINE void GatherPairs(DI, const uint32_t* base, VI index, VU* lowPairs, VU* highPairs) {
    const hn::Half<DI> dhalf;
    const hn::Repartition<int64_t, DI> di64;
    const hn::Repartition<uint64_t, DI> du64;
    const hn::Repartition<uint32_t, DI> du32;
    // Pairs start at any pixel, so at any multiple of 4 bytes: read by byte offset.
    const uint64_t* pairBase = reinterpret_cast<const uint64_t*>(base);
    auto offsets = [&](auto half) { return hn::ShiftLeft<2>(hn::PromoteTo(di64, half)); };
    *lowPairs =
        hn::BitCast(du32, hn::GatherOffset(du64, pairBase, offsets(hn::LowerHalf(dhalf, index))));
    *highPairs =
        hn::BitCast(du32, hn::GatherOffset(du64, pairBase, offsets(hn::UpperHalf(dhalf, index))));
}

// The rows' pixel pairs of the first whole lanes of a row, read ahead one by one into buffers:
// the vector steps then load them whole, where gathering them lane by lane costs more on many
// machines than the arithmetic.
template <class DI, class VI>
HWY_INLINE void ReadPairsAhead(DI di, const uint32_t* HWY_RESTRICT base, VI uc, VI vc, VI uStep,
                               VI vStep, VI hLast, VI rowStep, VI wPair, int whole,
                               uint64_t* pairsA, uint64_t* pairsB, int32_t* atA, int32_t* atB) {
    const int lanes = (int)hn::Lanes(di);
    const auto zero = hn::Zero(di);
    for (int k = 0; k < whole; k += lanes, uc = hn::Add(uc, uStep), vc = hn::Add(vc, vStep)) {
        auto ya = zero, yb = zero;
        RowStarts(di, hn::ShiftRight<16>(vc), hLast, rowStep, &ya, &yb);
        auto xp = hn::Min(hn::Max(hn::ShiftRight<16>(uc), zero), wPair);
        hn::Store(hn::Add(ya, xp), di, atA + k);
        hn::Store(hn::Add(yb, xp), di, atB + k);
    }
    for (int k = 0; k < whole; k++) {
        memcpy(&pairsA[k], base + atA[k], 8);
        memcpy(&pairsB[k], base + atB[k], 8);
    }
}
#endif

// The samples from the first to the nth, a pixel at a time, exactly as the vectors compute them.
HWY_INLINE void BilinearRest(uint32_t* HWY_RESTRICT out, const uint32_t* HWY_RESTRICT base,
                             int stride, int w, int h, int32_t u, int32_t v, int32_t du, int32_t dv,
                             int first, int n) {
    auto clampTo = [](int32_t x, int32_t last) { return x < 0 ? 0 : x > last ? last : x; };
    for (int i = first; i < n; i++) {
        int32_t uc = u + i * du - 32768, vc = v + i * dv - 32768;
        int32_t left = uc >> 16, top = vc >> 16;
        uint32_t fx = (uint32_t)((uc >> 8) & 255), fy = (uint32_t)((vc >> 8) & 255);
        int32_t xa = clampTo(left, w - 1), xb = clampTo(left + 1, w - 1);
        int32_t ya = clampTo(top, h - 1) * stride, yb = clampTo(top + 1, h - 1) * stride;
        out[i] = RasterLerp4(base[ya + xa], base[ya + xb], base[yb + xa], base[yb + xb], fx, fy);
    }
}

void BilinearRow(uint32_t* HWY_RESTRICT out, const uint32_t* HWY_RESTRICT base, int stride, int w,
                 int h, int32_t u, int32_t v, int32_t du, int32_t dv, int n) {
    const hn::ScalableTag<int32_t> di;
    const hn::ScalableTag<uint32_t> du32;
    const int lanes = (int)hn::Lanes(di);
    const auto zero = hn::Zero(di), wLast = hn::Set(di, w - 1), hLast = hn::Set(di, h - 1);
    const auto one = hn::Set(di, 1), rowStep = hn::Set(di, stride), byte = hn::Set(di, 255);
    const auto pairs = hn::Set(du32, 0x00FF00FFu), low16 = hn::Set(du32, 0xFFFFu);
    const auto u256 = hn::Set(du32, 256u), round = hn::Set(du32, 32768u);
    // Positions of the lanes' pixel corners (the sample's position less half a pixel), moved on
    // by a whole vector each step: the same 32-bit sums as u + i * du.
    auto uc = hn::Add(hn::Mul(hn::Iota(di, 0), hn::Set(di, du)), hn::Set(di, u - 32768));
    auto vc = hn::Add(hn::Mul(hn::Iota(di, 0), hn::Set(di, dv)), hn::Set(di, v - 32768));
    const auto uStep = hn::Set(di, du * lanes), vStep = hn::Set(di, dv * lanes);
#if HWY_TARGET != HWY_SCALAR
    const auto wPair = hn::Set(di, w - 2);
    // Where the last vector runs whole, its lanes past the row are held inside the part like
    // the others (only the row's samples are kept).
    constexpr int Ahead = 256;
    HWY_ALIGN uint64_t pairsA[Ahead], pairsB[Ahead];
    HWY_ALIGN int32_t atA[Ahead], atB[Ahead];
    const int whole = WholeLastVector ? (n + lanes - 1) / lanes * lanes : n - n % lanes;
    const bool ahead = w >= 2 && whole <= Ahead;
    const int vectorEnd = ahead ? whole : n - n % lanes;
    if (ahead)
        ReadPairsAhead(di, base, uc, vc, uStep, vStep, hLast, rowStep, wPair, whole, pairsA, pairsB,
                       atA, atB);
#else
    const int vectorEnd = n;
#endif
    int i = 0;
    for (; i < vectorEnd; i += lanes, uc = hn::Add(uc, uStep), vc = hn::Add(vc, vStep)) {
        auto left = hn::ShiftRight<16>(uc), top = hn::ShiftRight<16>(vc);
        auto fx = hn::BitCast(du32, hn::And(hn::ShiftRight<8>(uc), byte));
        auto fy = hn::BitCast(du32, hn::And(hn::ShiftRight<8>(vc), byte));
        auto ya = zero, yb = zero;
        RowStarts(di, top, hLast, rowStep, &ya, &yb);
        decltype(hn::Zero(du32)) p00, p01, p10, p11;
#if HWY_TARGET != HWY_SCALAR
        if (w >= 2) {
            auto xp = hn::Min(hn::Max(left, zero), wPair);
            auto atLeft = hn::RebindMask(du32, hn::Lt(left, zero));
            auto atRight = hn::RebindMask(du32, hn::Gt(left, wPair));
            if (ahead) {
                const int half = lanes / 2;
                const hn::Repartition<uint64_t, decltype(di)> du64;
                SplitPairs(du32, hn::BitCast(du32, hn::Load(du64, pairsA + i)),
                           hn::BitCast(du32, hn::Load(du64, pairsA + i + half)), atLeft, atRight,
                           &p00, &p01);
                SplitPairs(du32, hn::BitCast(du32, hn::Load(du64, pairsB + i)),
                           hn::BitCast(du32, hn::Load(du64, pairsB + i + half)), atLeft, atRight,
                           &p10, &p11);
            } else {
                decltype(p00) low, high;
                GatherPairs(di, base, hn::Add(ya, xp), &low, &high);
                SplitPairs(du32, low, high, atLeft, atRight, &p00, &p01);
                GatherPairs(di, base, hn::Add(yb, xp), &low, &high);
                SplitPairs(du32, low, high, atLeft, atRight, &p10, &p11);
            }
        } else
#endif
        {
            auto xa = hn::Min(hn::Max(left, zero), wLast);
            auto xb = hn::Min(hn::Max(hn::Add(left, one), zero), wLast);
            p00 = hn::GatherIndex(du32, base, hn::Add(ya, xa));
            p01 = hn::GatherIndex(du32, base, hn::Add(ya, xb));
            p10 = hn::GatherIndex(du32, base, hn::Add(yb, xa));
            p11 = hn::GatherIndex(du32, base, hn::Add(yb, xb));
        }
        StoreSamples(du32, Blend4(du32, p00, p01, p10, p11, fx, fy, pairs, low16, u256, round), out,
                     i, n);
    }
    BilinearRest(out, base, stride, w, h, u, v, du, dv, i, n);
}

// x * y / 255 rounded, lane by lane (x, y in 0..255).
template <class V> HWY_INLINE V Mul255(V x, V y) {
    const hn::DFromV<V> tag;
    auto t = hn::Add(hn::Mul(x, y), hn::Set(tag, 128u));
    return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
}

// Samples scaled by the colour factors (kr, kg, kb: multiplier times opacity) and alpha by ka,
// then copied (mode 0), blended over (1) or added (2): each channel as the one-pixel code does.
void ScaledRow(uint32_t* HWY_RESTRICT d, const uint32_t* HWY_RESTRICT s, int n, int mode,
               uint32_t kr, uint32_t kg, uint32_t kb, uint32_t ka) {
    const hn::ScalableTag<uint32_t> tag;
    const int lanes = (int)hn::Lanes(tag);
    const auto byte = hn::Set(tag, 0xFFu), opaque = hn::Set(tag, 0xFF000000u);
    const auto fr = hn::Set(tag, kr), fg = hn::Set(tag, kg), fb = hn::Set(tag, kb);
    const auto fa = hn::Set(tag, ka);
    int i = 0;
    for (; i + lanes <= n; i += lanes) {
        auto sv = hn::LoadU(tag, s + i);
        auto sr = Mul255(hn::And(hn::ShiftRight<16>(sv), byte), fr);
        auto sg = Mul255(hn::And(hn::ShiftRight<8>(sv), byte), fg);
        auto sb = Mul255(hn::And(sv, byte), fb);
        if (mode != 0) {
            auto dv = hn::LoadU(tag, d + i);
            auto dr = hn::And(hn::ShiftRight<16>(dv), byte);
            auto dg = hn::And(hn::ShiftRight<8>(dv), byte), db = hn::And(dv, byte);
            if (mode == 2) {
                sr = hn::Min(hn::Add(dr, sr), byte);
                sg = hn::Min(hn::Add(dg, sg), byte);
                sb = hn::Min(hn::Add(db, sb), byte);
            } else {
                auto keep = hn::Sub(byte, Mul255(hn::ShiftRight<24>(sv), fa));
                sr = hn::Min(hn::Add(sr, Mul255(dr, keep)), byte);
                sg = hn::Min(hn::Add(sg, Mul255(dg, keep)), byte);
                sb = hn::Min(hn::Add(sb, Mul255(db, keep)), byte);
            }
        }
        hn::StoreU(hn::Or(hn::Or(opaque, hn::ShiftLeft<16>(sr)), hn::Or(hn::ShiftLeft<8>(sg), sb)),
                   tag, d + i);
    }
    for (; i < n; i++)
        d[i] = RasterPutScaled(d[i], s[i], mode, kr, kg, kb, ka);
}

} // namespace HWY_NAMESPACE
} // namespace pakuso_raster
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pakuso_raster {

HWY_EXPORT(OverRow);
HWY_EXPORT(CopyRow);
HWY_EXPORT(AddRow);
HWY_EXPORT(BilinearRow);
HWY_EXPORT(ScaledRow);

// The kernels are named from inside their namespace: where the build has one target only (the
// web build), dispatching becomes that target's namespace put before the name.
void CallOverRow(uint32_t* d, const uint32_t* s, int n) {
    HWY_DYNAMIC_DISPATCH(OverRow)(d, s, n);
}
void CallCopyRow(uint32_t* d, const uint32_t* s, int n) {
    HWY_DYNAMIC_DISPATCH(CopyRow)(d, s, n);
}
void CallAddRow(uint32_t* d, const uint32_t* s, int n) {
    HWY_DYNAMIC_DISPATCH(AddRow)(d, s, n);
}
void CallScaledRow(uint32_t* d, const uint32_t* s, int n, int mode, uint32_t kr, uint32_t kg,
                   uint32_t kb, uint32_t ka) {
    HWY_DYNAMIC_DISPATCH(ScaledRow)(d, s, n, mode, kr, kg, kb, ka);
}
void CallBilinearRow(uint32_t* out, const uint32_t* base, int stride, int w, int h, int32_t u,
                     int32_t v, int32_t du, int32_t dv, int n) {
    HWY_DYNAMIC_DISPATCH(BilinearRow)(out, base, stride, w, h, u, v, du, dv, n);
}

} // namespace pakuso_raster

void RasterOverRow(uint32_t* d, const uint32_t* s, int n) {
    pakuso_raster::CallOverRow(d, s, n);
}

void RasterCopyRow(uint32_t* d, const uint32_t* s, int n) {
    pakuso_raster::CallCopyRow(d, s, n);
}

void RasterAddRow(uint32_t* d, const uint32_t* s, int n) {
    pakuso_raster::CallAddRow(d, s, n);
}

void RasterScaledRow(uint32_t* d, const uint32_t* s, int n, int mode, uint32_t kr, uint32_t kg,
                     uint32_t kb, uint32_t ka) {
    pakuso_raster::CallScaledRow(d, s, n, mode, kr, kg, kb, ka);
}

void RasterBilinearRow(uint32_t* out, const uint32_t* base, int stride, int w, int h, int32_t u,
                       int32_t v, int32_t du, int32_t dv, int n) {
    pakuso_raster::CallBilinearRow(out, base, stride, w, h, u, v, du, dv, n);
}
#endif
