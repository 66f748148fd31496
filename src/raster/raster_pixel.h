// One pixel of the CPU renderer: the integer arithmetic that the one-pixel code and the tails of
// the row kernels share, so that every path gives the same bytes. Pixels are 0xAARRGGBB, samples
// premultiplied, the target opaque.
#pragma once

#include <cstdint>

// x * y / 255, rounded, for x and y in 0..255.
inline uint32_t RasterMul255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// A sample scaled by the colour factors kr, kg, kb (multiplier times opacity or strength) and its
// alpha by ka, then copied (mode 0), blended over (1) or added (2) onto the pixel d.
inline uint32_t RasterPutScaled(uint32_t d, uint32_t s, int mode, uint32_t kr, uint32_t kg,
                                uint32_t kb, uint32_t ka) {
    uint32_t sr = RasterMul255((s >> 16) & 255, kr), sg = RasterMul255((s >> 8) & 255, kg),
             sb = RasterMul255(s & 255, kb);
    if (mode != 0) {
        uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
        if (mode == 2) {
            sr += dr;
            sg += dg;
            sb += db;
        } else {
            uint32_t keep = 255 - RasterMul255(s >> 24, ka);
            sr += RasterMul255(dr, keep);
            sg += RasterMul255(dg, keep);
            sb += RasterMul255(db, keep);
        }
        sr = sr > 255 ? 255 : sr;
        sg = sg > 255 ? 255 : sg;
        sb = sb > 255 ? 255 : sb;
    }
    return 0xFF000000u | sr << 16 | sg << 8 | sb;
}

// The same with every factor full: blended over by the sample's alpha. Both pairs of channels at
// once (x * keep / 255 rounded, lane by lane); a premultiplied colour never exceeds its alpha, so
// nothing overflows.
inline uint32_t RasterPutOver(uint32_t d, uint32_t s) {
    uint32_t keep = 255 - (s >> 24);
    uint32_t rb = (d & 0x00FF00FFu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = ((d >> 8) & 0xFFu) * keep + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return 0xFF000000u | ((s & 0x00FF00FFu) + rb) | (((s >> 8) & 0xFFu) + g) << 8;
}

// ... and added, each channel held at 255.
inline uint32_t RasterPutAdd(uint32_t d, uint32_t s) {
    uint32_t r = ((d >> 16) & 255) + ((s >> 16) & 255);
    uint32_t g = ((d >> 8) & 255) + ((s >> 8) & 255);
    uint32_t b = (d & 255) + (s & 255);
    return 0xFF000000u | (r > 255 ? 255 : r) << 16 | (g > 255 ? 255 : g) << 8 | (b > 255 ? 255 : b);
}

// Between four pixels with weights fx, fy in 0..256: each channel
// ((a * (256 - fx) + b * fx) * (256 - fy) + (c * (256 - fx) + d * fx) * fy + 32768) >> 16,
// two channels at a time in 64-bit lanes.
inline uint32_t RasterLerp4(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx,
                            uint32_t fy) {
    auto spread = [](uint32_t p) { // channels 0 and 2 into lanes of 32 bits
        return (uint64_t)(p & 0xFFu) | (uint64_t)((p >> 16) & 0xFFu) << 32;
    };
    uint64_t gx = 256 - fx, gy = 256 - fy;
    uint64_t lo = (spread(p00) * gx + spread(p01) * fx) * gy +
                  (spread(p10) * gx + spread(p11) * fx) * fy + 0x0000800000008000ull;
    uint64_t hi = (spread(p00 >> 8) * gx + spread(p01 >> 8) * fx) * gy +
                  (spread(p10 >> 8) * gx + spread(p11 >> 8) * fx) * fy + 0x0000800000008000ull;
    lo = (lo >> 16) & 0x000000FF000000FFull;
    hi = (hi >> 16) & 0x000000FF000000FFull;
    return (uint32_t)lo | (uint32_t)(lo >> 16) | (uint32_t)hi << 8 | (uint32_t)(hi >> 32) << 24;
}
