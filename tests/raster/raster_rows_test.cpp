// The renderer's row kernels give the bytes of its one-pixel code on every instruction set this
// machine has: each draw below is made once pixel by pixel and once per target with the kernels.
#include "raster/raster.h"
#include "raster/raster_pixel.h"
#include "raster/raster_rows.h"
#include "support/turned_at_centre.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <hwy/targets.h>
#include <vector>

namespace {

// A picture of premultiplied pixels from a fixed pseudo-random sequence, with runs of fully
// clear and fully opaque pixels as real pictures have.
std::vector<uint32_t> RandomPicture(int count, uint32_t seed) {
    std::vector<uint32_t> pixels((size_t)count);
    for (uint32_t& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        uint32_t a = seed >> 24;
        if ((seed >> 8 & 7) == 0)
            a = 0;
        else if ((seed >> 8 & 7) == 1)
            a = 255;
        seed = seed * 1664525u + 1013904223u;
        uint32_t r = (seed >> 8) % (a + 1), g = (seed >> 16) % (a + 1), b = (seed >> 24) % (a + 1);
        p = a << 24 | r << 16 | g << 8 | b;
    }
    return pixels;
}

struct Scene {
    int blend, param, transparent, bilinear; // blend: a RasterBlend
};

// Draws a fixed set of parts, turns and quads onto a 97 x 61 target (odd sizes, so rows end
// between vector widths).
std::vector<uint32_t> Draw(const Scene& scene, const std::vector<uint32_t>& picture) {
    const int w = 97, h = 61;
    std::vector<uint32_t> target = RandomPicture(w * h, 7);
    for (uint32_t& p : target)
        p |= 0xFF000000u;
    RasterImage t = {target.data(), w, h, w};
    RasterImage pic = {const_cast<uint32_t*>(picture.data()), 37, 29, 37};
    RasterState s;
    s.blend = (RasterBlend)scene.blend;
    s.param = scene.param;
    s.bilinear = scene.bilinear;
    RasterDrawPart(&t, pic, {0, 0, 37, 29}, 3, 5, 0, scene.transparent, s);
    RasterDrawPart(&t, pic, {2, 1, 30, 20}, 70, 40, 1, scene.transparent, s);
    TurnedAtCentre(&t, pic, {0, 0, 37, 29}, 50.3, 30.7, 1.7, 0.61, 0, scene.transparent, s);
    TurnedAtCentre(&t, pic, {0, 0, 37, 29}, 20.5, 44.5, 0.8, -2.2, 1, scene.transparent, s);
    const float quad[8] = {60, 2, 95, 9, 90, 50, 55, 40};
    RasterDrawQuad(&t, pic, {0, 0, 37, 29}, quad, scene.transparent, s);
    return target;
}

// The bilinear sample at the 16.16 position (u, v) of a w x h picture, neighbours held inside it.
uint32_t OnePixel(const std::vector<uint32_t>& picture, int w, int h, int32_t u, int32_t v) {
    int32_t uc = u - 32768, vc = v - 32768;
    auto held = [](int32_t x, int32_t last) { return x < 0 ? 0 : x > last ? last : x; };
    int32_t xa = held(uc >> 16, w - 1), xb = held((uc >> 16) + 1, w - 1);
    int32_t ya = held(vc >> 16, h - 1) * w, yb = held((vc >> 16) + 1, h - 1) * w;
    return RasterLerp4(picture[(size_t)(ya + xa)], picture[(size_t)(ya + xb)],
                       picture[(size_t)(yb + xa)], picture[(size_t)(yb + xb)],
                       (uint32_t)((uc >> 8) & 255), (uint32_t)((vc >> 8) & 255));
}

} // namespace

TEST(RasterRowKernels, EveryTargetGivesTheBytesOfThePixelByPixelCode) {
    const std::vector<uint32_t> picture = RandomPicture(37 * 29, 12345);
    const Scene scenes[] = {
        {0, 255, 0, 0}, {0, 255, 1, 0}, {0, 255, 1, 1}, {1, 255, 0, 1},
        {1, 128, 0, 0}, {2, 255, 1, 1}, {2, 77, 1, 0},
    };
    int targets = 0;
    for (const Scene& scene : scenes) {
        RasterUseRowKernels(0);
        std::vector<uint32_t> reference = Draw(scene, picture);
        RasterUseRowKernels(1);
        for (int64_t left = hwy::SupportedTargets(); left != 0; left &= left - 1) {
            int64_t target = left & -left;
            hwy::SetSupportedTargetsForTest(target);
            EXPECT_EQ(Draw(scene, picture), reference)
                << hwy::TargetName(target) << ", blend " << scene.blend << " param " << scene.param
                << " transparent " << scene.transparent;
            targets++;
        }
        hwy::SetSupportedTargetsForTest(0);
    }
    EXPECT_GT(targets, 0);
}

// The bilinear row kernel straight: rows of every length from 1 to 70 and a few past 256, at
// positions that run off every edge of the part (where the neighbours are held) and with every
// weight, over pictures of random pixels and of full channels (where the rounding of the
// weighted sums carries furthest), each row compared with the same samples taken one by one.
TEST(RasterRowKernels, BilinearRowsGiveTheOnePixelSamplesOnEveryTarget) {
    const int w = 23, h = 17;
    std::vector<uint32_t> random = RandomPicture(w * h, 99), full(w * h, 0xFFFFFFFFu);
    for (int i = 0; i < w * h; i += 3)
        full[(size_t)i] = 0xFFFEFDFCu;
    uint32_t seed = 2024;
    auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return (int)((seed >> 8) % (uint32_t)range);
    };
    std::vector<int> lengths;
    for (int n = 1; n <= 70; n++)
        lengths.push_back(n);
    lengths.insert(lengths.end(), {255, 256, 300});
    for (int64_t left = hwy::SupportedTargets(); left != 0; left &= left - 1) {
        int64_t target = left & -left;
        hwy::SetSupportedTargetsForTest(target);
        for (const std::vector<uint32_t>* picture : {&random, &full}) {
            for (int n : lengths) {
                // Start anywhere from half a part before it to half a part past it, stepping up
                // to about a pixel and a half a sample either way.
                int32_t u = (next(2 * w) - w / 2) * 65536 + next(65536);
                int32_t v = (next(2 * h) - h / 2) * 65536 + next(65536);
                int32_t du = next(6 * 65536 / 2) - 65536 * 3 / 4, dv = next(65536 * 3 / 2) - 49152;
                std::vector<uint32_t> row((size_t)n), onePixel((size_t)n);
                RasterBilinearRow(row.data(), picture->data(), w, w, h, u, v, du, dv, n);
                for (int i = 0; i < n; i++)
                    onePixel[(size_t)i] = OnePixel(*picture, w, h, u + i * du, v + i * dv);
                ASSERT_EQ(row, onePixel) << hwy::TargetName(target) << ", " << n << " samples";
            }
        }
        // Four pixels and weights whose products' low halves and the rounding add up to one
        // short of a carry, the rarest case of the kernels' rounding (found by a search).
        const int cases[][6] = {{208, 245, 47, 133, 31, 241},
                                {15, 81, 151, 138, 109, 11},
                                {30, 90, 8, 27, 7, 223},
                                {228, 255, 103, 145, 117, 173}};
        for (const auto& c : cases) {
            auto grey = [](int x) { return (uint32_t)x * 0x01010101u; };
            std::vector<uint32_t> square = {grey(c[0]), grey(c[1]), grey(c[2]), grey(c[3])};
            int32_t u = 32768 + c[4] * 256, v = 32768 + c[5] * 256;
            std::vector<uint32_t> row(19), expected(19, OnePixel(square, 2, 2, u, v));
            RasterBilinearRow(row.data(), square.data(), 2, 2, 2, u, v, 0, 0, 19);
            ASSERT_EQ(row, expected) << hwy::TargetName(target) << ", pixels " << c[0];
        }
    }
    hwy::SetSupportedTargetsForTest(0);
}
