// The renderer's row kernels give the bytes of its one-pixel code on every instruction set this
// machine has: each draw below is made once pixel by pixel and once per target with the kernels.
#include "raster/raster.h"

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
    RasterDrawRotated(&t, pic, {0, 0, 37, 29}, 50.3, 30.7, 1.7, 0.61, 0, scene.transparent, s);
    RasterDrawRotated(&t, pic, {0, 0, 37, 29}, 20.5, 44.5, 0.8, -2.2, 1, scene.transparent, s);
    const float quad[8] = {60, 2, 95, 9, 90, 50, 55, 40};
    RasterDrawQuad(&t, pic, {0, 0, 37, 29}, quad, scene.transparent, s);
    return target;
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
