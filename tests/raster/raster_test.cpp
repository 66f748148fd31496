// The CPU rasteriser on small pictures whose right answer can be worked out by hand: clipping at
// every edge, quarter and half turns as exact pixel shuffles, blending, the colour multiplier,
// degenerate pictures, and nothing ever written outside the target.
#include "raster/raster.h"
#include "support/turned_at_centre.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t Guard = 0x5A5A5A5Au;

// A target of w x h inside a larger buffer: a guard frame of 2 pixels around it (and in the
// stride's spare columns) shows any write outside.
struct Target {
    int w, h, stride;
    std::vector<uint32_t> buffer;
    RasterImage image;
    Target(int width, int height, uint32_t colour = 0xFF000000u)
        : w(width), h(height), stride(width + 4),
          buffer((size_t)(height + 4) * (width + 4), Guard) {
        image = {buffer.data() + 2 * stride + 2, w, h, stride};
        RasterClear(&image, colour);
    }
    uint32_t At(int x, int y) const {
        return image.pixels[y * stride + x];
    }
    bool GuardsIntact() const {
        for (int y = 0; y < h + 4; y++)
            for (int x = 0; x < stride; x++) {
                bool inside = y >= 2 && y < h + 2 && x >= 2 && x < w + 2;
                if (!inside && buffer[(size_t)y * stride + x] != Guard)
                    return false;
            }
        return true;
    }
};

// A picture of w x h whose pixel (x, y) is opaque with red x + 1, green y + 1 and blue 7.
struct Picture {
    std::vector<uint32_t> pixels;
    RasterImage image;
    Picture(int w, int h) : pixels((size_t)w * h) {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                pixels[(size_t)y * w + x] = Opaque(x, y);
        image = {pixels.data(), w, h, w};
    }
    static uint32_t Opaque(int x, int y) {
        return 0xFF000000u | (uint32_t)(x + 1) << 16 | (uint32_t)(y + 1) << 8 | 7u;
    }
    RasterRect All() const {
        return {0, 0, image.width, image.height};
    }
};

RasterState Plain() {
    return RasterState();
}

} // namespace

TEST(Raster, PlainCopyPutsEveryPixelInPlace) {
    Target t(8, 6);
    Picture p(3, 2);
    RasterDrawPart(&t.image, p.image, p.All(), 2, 1, 0, 1, Plain());
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 8; x++) {
            bool in = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(t.At(x, y), in ? Picture::Opaque(x - 2, y - 1) : 0xFF000000u)
                << x << "," << y;
        }
    EXPECT_TRUE(t.GuardsIntact());
}

// A picture hanging over each edge in turn keeps exactly its pixels that land inside.
TEST(Raster, ClipsAtEveryEdgeForPartsAndTurns) {
    struct Case {
        int x, y;
    } cases[] = {{-2, 1}, {6, 1}, {2, -3}, {2, 4}, {-3, -3}, {6, 4}};
    for (const Case& c : cases) {
        Picture p(4, 4);
        Target byPart(8, 6), byTurn(8, 6);
        RasterDrawPart(&byPart.image, p.image, p.All(), c.x, c.y, 0, 1, Plain());
        // Scale 1, no turn, centred on the same square: the same pixels.
        TurnedAtCentre(&byTurn.image, p.image, p.All(), c.x + 2.0, c.y + 2.0, 1.0, 0.0, 0, 1,
                       Plain());
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 8; x++) {
                int sx = x - c.x, sy = y - c.y;
                bool in = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
                uint32_t want = in ? Picture::Opaque(sx, sy) : 0xFF000000u;
                EXPECT_EQ(byPart.At(x, y), want) << c.x << "," << c.y << " at " << x << "," << y;
                EXPECT_EQ(byTurn.At(x, y), want) << c.x << "," << c.y << " at " << x << "," << y;
            }
        EXPECT_TRUE(byPart.GuardsIntact());
        EXPECT_TRUE(byTurn.GuardsIntact());
    }
}

// Quarter and half turns clockwise of a 4 x 2 picture centred on a pixel corner are exact
// shuffles of its pixels, mirrored or not.
TEST(Raster, QuarterAndHalfTurnsShuffleThePixels) {
    const double quarter = 1.5707963267948966;
    for (int mirror = 0; mirror <= 1; mirror++) {
        for (int turns = 0; turns < 4; turns++) {
            Picture p(4, 2);
            Target t(10, 10);
            TurnedAtCentre(&t.image, p.image, p.All(), 5.0, 5.0, 1.0, turns * quarter, mirror, 1,
                           Plain());
            int drawn = 0;
            for (int sy = 0; sy < 2; sy++)
                for (int sx = 0; sx < 4; sx++) {
                    // The source pixel's centre relative to the picture's centre, mirrored, then
                    // turned clockwise (y grows downward).
                    double dx = sx + 0.5 - 2.0, dy = sy + 0.5 - 1.0;
                    if (mirror)
                        dx = -dx;
                    for (int k = 0; k < turns; k++) {
                        double nx = -dy, ny = dx;
                        dx = nx;
                        dy = ny;
                    }
                    int x = (int)(5.0 + dx - 0.5 + 0.25), y = (int)(5.0 + dy - 0.5 + 0.25);
                    EXPECT_EQ(t.At(x, y), Picture::Opaque(sx, sy))
                        << "turns " << turns << " mirror " << mirror << " source " << sx << ","
                        << sy;
                    drawn++;
                }
            int changed = 0;
            for (int y = 0; y < 10; y++)
                for (int x = 0; x < 10; x++)
                    changed += t.At(x, y) != 0xFF000000u;
            EXPECT_EQ(changed, drawn) << "turns " << turns;
        }
    }
}

TEST(Raster, MirroredPartReadsRightToLeft) {
    Target t(4, 1);
    Picture p(4, 1);
    RasterDrawPart(&t.image, p.image, p.All(), 0, 0, 1, 1, Plain());
    for (int x = 0; x < 4; x++)
        EXPECT_EQ(t.At(x, 0), Picture::Opaque(3 - x, 0));
}

TEST(Raster, BlendsByAlphaOpacityAndStrength) {
    uint32_t half = 0x80808080u; // premultiplied: alpha 128, colours 128 (white at half)
    RasterImage pic = {&half, 1, 1, 1};
    const RasterBlend none = RasterBlendNone, alpha = RasterBlendAlpha, add = RasterBlendAdd;
    struct Case {
        RasterBlend blend;
        int param, transparent;
        uint32_t under, want;
    } cases[] = {
        {none, 255, 0, 0xFF102030u, 0xFF808080u}, // copied as it is
        {none, 255, 1, 0xFF000000u, 0xFF808080u}, // over black
        {none, 255, 1, 0xFFFFFFFFu, 0xFFFFFFFFu}, // over white: 128 + 255 * 127 / 255
        {alpha, 0, 0, 0xFF405060u, 0xFF405060u},  // opacity 0 leaves the target
        {alpha, 255, 0, 0xFF000000u, 0xFF808080u},
        {add, 255, 1, 0xFFC0C0C0u, 0xFFFFFFFFu}, // additive saturates
        {add, 128, 1, 0xFF101010u, 0xFF505050u}, // half strength: 16 + 64
        {add, 0, 1, 0xFF101010u, 0xFF101010u},
    };
    for (const Case& c : cases) {
        Target t(1, 1, c.under);
        RasterState s;
        s.blend = c.blend;
        s.param = c.param;
        RasterDrawPart(&t.image, pic, {0, 0, 1, 1}, 0, 0, 0, c.transparent, s);
        EXPECT_EQ(t.At(0, 0), c.want) << "blend " << c.blend << " param " << c.param;
    }
}

TEST(Raster, BrightnessScalesEachColour) {
    uint32_t white = 0xFFFFFFFFu;
    RasterImage pic = {&white, 1, 1, 1};
    struct Case {
        int r, g, b;
        uint32_t want;
    } cases[] = {{255, 255, 255, 0xFFFFFFFFu}, {0, 0, 0, 0xFF000000u}, {255, 0, 128, 0xFFFF0080u}};
    for (const Case& c : cases) {
        Target t(1, 1, 0xFF336699u);
        RasterState s;
        s.brightR = c.r;
        s.brightG = c.g;
        s.brightB = c.b;
        RasterDrawPart(&t.image, pic, {0, 0, 1, 1}, 0, 0, 0, 1, s);
        EXPECT_EQ(t.At(0, 0), c.want);
        RasterFillBox(&t.image, 0, 0, 1, 1, 0xFFFFFF, 1, s);
        EXPECT_EQ(t.At(0, 0), c.want);
    }
}

// Degenerate pictures and places draw nothing, and never outside the target.
TEST(Raster, EmptyTinyAndFarAwayPicturesStayInBounds) {
    Picture one(1, 1);
    Target t(6, 6);
    TurnedAtCentre(&t.image, one.image, one.All(), 2.5, 2.5, 1.0, 0.3, 0, 1, Plain());
    EXPECT_EQ(t.At(2, 2), Picture::Opaque(0, 0));
    RasterImage empty = {nullptr, 0, 0, 0};
    Picture p(4, 4);
    Target far(6, 6);
    RasterDrawPart(&far.image, empty, {0, 0, 4, 4}, 1, 1, 0, 1, Plain());
    TurnedAtCentre(&far.image, empty, {0, 0, 4, 4}, 3, 3, 1, 0, 0, 1, Plain());
    RasterDrawPart(&far.image, p.image, {2, 2, 0, 0}, 1, 1, 0, 1, Plain()); // empty part
    RasterDrawPart(&far.image, p.image, {9, 9, 4, 4}, 1, 1, 0, 1, Plain()); // outside it
    RasterDrawPart(&far.image, p.image, p.All(), -40, 2, 0, 1, Plain());    // off screen
    RasterDrawPart(&far.image, p.image, p.All(), 2, 600, 0, 1, Plain());
    TurnedAtCentre(&far.image, p.image, p.All(), -100, 3, 2.0, 0.7, 0, 1, Plain());
    TurnedAtCentre(&far.image, p.image, p.All(), 3, 1e9, 2.0, 0.7, 0, 1, Plain());
    TurnedAtCentre(&far.image, p.image, p.All(), 3, 3, 0.0, 0.7, 0, 1, Plain());  // no size
    TurnedAtCentre(&far.image, p.image, p.All(), 3, 3, 1e12, 0.7, 0, 1, Plain()); // huge
    float offQuad[8] = {-50, -50, -40, -50, -40, -40, -50, -40};
    RasterDrawQuad(&far.image, p.image, p.All(), offQuad, 1, Plain());
    RasterFillBox(&far.image, -9, -9, -1, -1, 0xFFFFFF, 1, Plain());
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(far.At(x, y), 0xFF000000u) << x << "," << y;
    EXPECT_TRUE(far.GuardsIntact());
    // Huge but in place: the whole target is covered, and nothing beyond it.
    TurnedAtCentre(&far.image, p.image, p.All(), 3, 3, 1e5, 0.7, 0, 1, Plain());
    EXPECT_TRUE(far.GuardsIntact());
}

// Upright quads whose edges fall between pixels (the gauges' half-pixel slices) cover the rows
// whose centres they hold: slices stacked edge to edge leave no gap and no overlap.
TEST(Raster, StackedThinQuadsTileWithoutGapsOrOverlaps) {
    uint32_t white = 0xFFFFFFFFu;
    RasterImage pic = {&white, 1, 1, 1};
    Target t(4, 20);
    RasterState add;
    add.blend = RasterBlendAdd;
    add.param = 1; // each cover adds 1: the count of covers shows in the pixel
    for (int i = 0; i < 24; i++) {
        float top = 18.0f - 0.5f * (i + 1), bottom = 18.0f - 0.5f * i;
        float corners[8] = {1, top, 3, top, 3, bottom, 1, bottom};
        RasterDrawQuad(&t.image, pic, {0, 0, 1, 1}, corners, 1, add);
    }
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 4; x++) {
            uint32_t covers = t.At(x, y) & 255;
            bool in = x >= 1 && x < 3 && y >= 6 && y < 18;
            EXPECT_EQ(covers, in ? 1u : 0u) << x << "," << y; // by the one slice holding its centre
        }
}

// A quad that is an upright rectangle of the picture's own size is a plain copy.
TEST(Raster, UprightQuadOfThePictureSizeIsACopy) {
    Picture p(5, 3);
    Target byQuad(9, 7), byPart(9, 7);
    float corners[8] = {2, 3, 7, 3, 7, 6, 2, 6};
    RasterDrawQuad(&byQuad.image, p.image, p.All(), corners, 1, Plain());
    RasterDrawPart(&byPart.image, p.image, p.All(), 2, 3, 0, 1, Plain());
    EXPECT_EQ(byQuad.buffer, byPart.buffer);
}

TEST(Raster, BoxOutlineIsOnePixelWide) {
    Target t(6, 5);
    RasterFillBox(&t.image, 5, 4, 1, 0, 0xFF0000, 0, Plain()); // corners in either order
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 6; x++) {
            bool edge =
                (x >= 1 && x < 5 && y >= 0 && y < 4) && (x == 1 || x == 4 || y == 0 || y == 3);
            EXPECT_EQ(t.At(x, y), edge ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
        }
    EXPECT_TRUE(t.GuardsIntact());
}

TEST(Raster, PremultipliesStraightAlpha) {
    uint32_t px[3] = {0x80FF8000u, 0x00FFFFFFu, 0xFF123456u};
    RasterPremultiply(px, 3);
    EXPECT_EQ(px[0], 0x80804000u);
    EXPECT_EQ(px[1], 0x00000000u);
    EXPECT_EQ(px[2], 0xFF123456u);
}

// Bilinear sampling of a picture drawn at scale 1 on pixel centres gives its own pixels, and
// between two pixels the mean of both.
TEST(Raster, BilinearSamplesBetweenPixelCentres) {
    uint32_t px[2] = {0xFF000000u, 0xFFC8C8C8u};
    RasterImage pic = {px, 2, 1, 2};
    RasterState s;
    s.bilinear = 1;
    Target same(2, 1);
    TurnedAtCentre(&same.image, pic, {0, 0, 2, 1}, 1.0, 0.5, 1.0, 0.0, 0, 1, s);
    EXPECT_EQ(same.At(0, 0), 0xFF000000u);
    EXPECT_EQ(same.At(1, 0), 0xFFC8C8C8u);
    Target wide(4, 1);
    TurnedAtCentre(&wide.image, pic, {0, 0, 2, 1}, 2.0, 0.5, 2.0, 0.0, 0, 1, s);
    // Centres at u = 0.25, 0.75, 1.25, 1.75: clamped, a quarter, three quarters, clamped.
    EXPECT_EQ(wide.At(0, 0), 0xFF000000u);
    EXPECT_EQ(wide.At(1, 0), 0xFF323232u);
    EXPECT_EQ(wide.At(2, 0), 0xFF969696u);
    EXPECT_EQ(wide.At(3, 0), 0xFFC8C8C8u);
}

// A frame drawn in bands (each band a window of rows on the same target, every draw replayed
// in each band) is the frame drawn whole, byte for byte, for every kind of draw and across the
// top and bottom edges; no band writes outside its rows.
TEST(RasterBands, BandsDrawTheSameBytesAsTheWholeFrame) {
    // A picture with soft, half-clear pixels, as glows and bullets have.
    std::vector<uint32_t> soft(23 * 17);
    for (int y = 0; y < 17; y++)
        for (int x = 0; x < 23; x++) {
            uint32_t a = (uint32_t)((x * 11 + y * 13) % 256);
            uint32_t c = a * (uint32_t)(x + y) / 40;
            soft[(size_t)y * 23 + x] = a << 24 | (c > a ? a : c) << 16 | (a / 2) << 8 | a / 3;
        }
    RasterImage pic = {soft.data(), 23, 17, 23};
    RasterState bilinear, add, dim;
    bilinear.bilinear = 1;
    add.blend = RasterBlendAdd;
    add.param = 180;
    dim.brightR = 90;
    dim.blend = RasterBlendAlpha;
    dim.param = 140;
    const float quad[8] = {-9.5f, 3.25f, 61.f, -4.f, 52.5f, 70.75f, 4.f, 58.f};
    auto drawAll = [&](RasterImage* t) {
        RasterClear(t, 0xFF102030u);
        RasterDrawPart(t, pic, {0, 0, 23, 17}, -5, -6, 0, 0, RasterState());
        RasterDrawPart(t, pic, {2, 1, 20, 15}, 30, 50, 1, 1, dim);
        for (int i = 0; i < 12; i++)
            TurnedAtCentre(t, pic, {0, 0, 23, 17}, 5.3 * i - 3, 6.1 * i - 4, 0.7 + 0.2 * i,
                           0.41 * i, i % 2, 1, i % 3 == 0 ? add : bilinear);
        RasterDrawQuad(t, pic, {0, 0, 23, 17}, quad, 1, bilinear);
        RasterFillBox(t, 10, 12, 44, 40, 0x80FF40u, 1, add);
        RasterFillBox(t, -3, 20, 70, 63, 0x2040FFu, 0, RasterState());
    };
    Target whole(64, 64);
    drawAll(&whole.image);
    for (int band : {1, 7, 16, 64}) {
        Target banded(64, 64);
        for (int top = -band; top < 64 + band; top += band) {
            RasterImage window = banded.image;
            window.clipTop = top;
            window.clipBottom = top + band;
            drawAll(&window);
        }
        EXPECT_EQ(banded.buffer, whole.buffer) << "bands of " << band << " rows";
        EXPECT_TRUE(banded.GuardsIntact());
    }
}

// With a picture's row spans, blended and added parts pass over the zero pixels at the ends of
// its rows: the same bytes as without them, for parts, turns and quads in every way of writing,
// nearest and bilinear, at many angles, scales and places (cut at the target's edges too), on
// pictures whose non-zero pixels form a soft disc, a ring with a clear middle, a sheet of two
// cells, a lone pixel at a corner, and nothing at all.
TEST(Raster, RowSpansLeaveThePictureAsWithoutThem) {
    const int w = 40, h = 30;
    uint32_t seed = 77;
    auto next = [&](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    auto premultiplied = [&](uint32_t a) {
        return a << 24 | (a * next(256) / 255) << 16 | (a * next(256) / 255) << 8 |
               a * next(256) / 255;
    };
    std::vector<std::vector<uint32_t>> pictures;
    for (int shape = 0; shape < 5; shape++) {
        std::vector<uint32_t> p((size_t)w * h, 0);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                double r = std::hypot(x - 19.5, y - 14.5);
                double rc = std::hypot((x % 20) - 9.5, y - 14.5);
                uint32_t a = shape == 0   ? (r < 8    ? 255
                                             : r < 14 ? (uint32_t)(255 * (14 - r) / 6)
                                                      : 0)
                             : shape == 1 ? (r > 6 && r < 13 ? 1 + next(255) : 0)
                             : shape == 2 ? (rc < 7 ? 1 + next(255) : 0)
                             : shape == 3 ? (x == w - 1 && y == 0 ? 200 : 0)
                                          : 0;
                p[(size_t)y * w + x] = a ? premultiplied(a) : 0;
            }
        pictures.push_back(p);
    }
    struct Way {
        RasterBlend blend;
        int param, transparent, bright;
    } ways[] = {{RasterBlendNone, 255, 1, 255},  {RasterBlendAdd, 255, 1, 255},
                {RasterBlendAlpha, 140, 1, 255}, {RasterBlendAdd, 90, 0, 200},
                {RasterBlendNone, 255, 1, 128},  {RasterBlendNone, 255, 0, 255}};
    for (size_t k = 0; k < pictures.size(); k++) {
        std::vector<int16_t> spans(2 * h);
        RasterImage plain = {pictures[k].data(), w, h, w};
        RasterFindRowSpans(plain, spans.data());
        RasterImage spanned = plain;
        spanned.rowSpans = spans.data();
        for (const Way& way : ways)
            for (int bilinear = 0; bilinear < 2; bilinear++)
                for (int draw = 0; draw < 40; draw++) {
                    RasterState s;
                    s.blend = way.blend;
                    s.param = way.param;
                    s.bilinear = bilinear;
                    s.brightG = way.bright;
                    RasterRect part =
                        draw % 3 == 0 ? RasterRect{20, 0, 20, 30} : RasterRect{0, 0, w, h};
                    double cx = (double)next(90) - 5 + next(100) / 100.0, cy = (double)next(70) - 5;
                    double scale = 0.4 + next(300) / 100.0, angle = next(6283) / 1000.0;
                    const float quad[8] = {(float)cx,       (float)cy,        (float)(cx + 30),
                                           (float)(cy + 5), (float)(cx + 25), (float)(cy + 40),
                                           (float)(cx - 8), (float)(cy + 28)};
                    Target a(80, 60, 0xFF336699u), b(80, 60, 0xFF336699u);
                    for (auto [t, pic] : {std::pair{&a, &plain}, std::pair{&b, &spanned}}) {
                        if (draw % 4 == 0)
                            RasterDrawPart(&t->image, *pic, part, (int)cx - 10, (int)cy - 10,
                                           draw % 8 == 0, way.transparent, s);
                        else if (draw % 4 == 1)
                            RasterDrawQuad(&t->image, *pic, part, quad, way.transparent, s);
                        else
                            TurnedAtCentre(&t->image, *pic, part, cx, cy,
                                           draw % 4 == 2 ? 1.0 : scale, angle, draw % 5 == 0,
                                           way.transparent, s);
                    }
                    ASSERT_EQ(a.buffer, b.buffer)
                        << "picture " << k << ", draw " << draw << ", blend " << way.blend
                        << ", bilinear " << bilinear;
                }
    }
}

// Straight-alpha pixels laid over straight-alpha pixels (the text over its outline): the alpha
// is the source's plus what the target shows through it, each colour the two weighted by those.
TEST(Raster, LaysStraightPixelsOverStraightPixels) {
    struct Case {
        uint32_t target, source, expected;
    } cases[] = {
        {0xFF102030u, 0xFFFFFFFFu, 0xFFFFFFFFu}, // an opaque source covers
        {0xFF102030u, 0x00FFFFFFu, 0xFF102030u}, // a clear one leaves the target
        {0x00000000u, 0x80FFFFFFu, 0x80FFFFFFu}, // over nothing: the source as it is
        {0x00000000u, 0x00000000u, 0x00000000u}, // nothing over nothing
        {0xFF101018u, 0x80FFFFFFu, 0xFF88888Cu}, // half over opaque: halfway (rounded)
        {0x80101018u, 0x80FFFFFFu, 0xC0AFAFB2u}, // half over half: three quarters alpha
    };
    for (const Case& c : cases) {
        Target t(1, 1, 0);
        t.image.pixels[0] = c.target;
        uint32_t source = c.source;
        RasterLayStraight(&t.image, RasterImage{&source, 1, 1, 1}, 0, 0);
        EXPECT_EQ(t.At(0, 0), c.expected) << std::hex << c.target << " under " << c.source;
    }
    // Laid partly outside the target: only the overlap changes, nothing outside it.
    Target t(3, 2, 0xFF000000u);
    std::vector<uint32_t> source(4 * 3, 0xFFFFFFFFu);
    RasterLayStraight(&t.image, RasterImage{source.data(), 4, 3, 4}, 1, -1);
    EXPECT_EQ(t.At(0, 0), 0xFF000000u);
    EXPECT_EQ(t.At(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(t.At(2, 1), 0xFFFFFFFFu);
    EXPECT_EQ(t.At(0, 1), 0xFF000000u);
    EXPECT_TRUE(t.GuardsIntact());
}
