#include "numbers/trig.h"
#include "numbers/digest.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

uint64_t Bits(double d) {
    uint64_t b;
    memcpy(&b, &d, sizeof b);
    return b;
}

uint32_t Bits(float f) {
    uint32_t b;
    memcpy(&b, &f, sizeof b);
    return b;
}

// How many representable doubles lie between a and b.
uint64_t UlpsApart(double a, double b) {
    auto ordered = [](double d) {
        int64_t i = (int64_t)Bits(d);
        return i < 0 ? INT64_MIN - i : i;
    };
    int64_t x = ordered(a), y = ordered(b);
    return x > y ? (uint64_t)(x - y) : (uint64_t)(y - x);
}

} // namespace

// The bits every machine must give (those Linux, Windows and the page gave when this was
// written): a recording plays back the same only if they do.
TEST(Trig, GivesTheSameBitsEverywhere) {
    const struct {
        double x;
        uint64_t sin, cos, tan;
    } turns[] = {
        {0.1, 0x3fb98eaecb8bcb2cull, 0x3fefd712f9a817c1ull, 0x3fb9af8877430b80ull},
        {0.78539816339744828, 0x3fe6a09e667f3bccull, 0x3fe6a09e667f3bcdull, 0x3fefffffffffffffull},
        {1, 0x3feaed548f090ceeull, 0x3fe14a280fb5068cull, 0x3ff8eb245cbee3a6ull},
        {2, 0x3fed18f6ead1b446ull, 0xbfdaa22657537205ull, 0xc0017af62e0950f8ull},
        {3.1415926535897931, 0x3ca1a62633145c07ull, 0xbff0000000000000ull, 0xbca1a62633145c07ull},
        {4.7123889803846897, 0xbff0000000000000ull, 0xbcaa79394c9e8a0aull, 0x4333570efd768923ull},
        {-5.5, 0x3fe693c94e0ab057ull, 0x3fe6ad6c3c07d448ull, 0x3fefdbd31615b07aull},
        {100.25, 0xbfd1bf00980dc35cull, 0x3feebec72ba6b0ecull, 0xbfd278694556d18full},
        {12345.678, 0xbfe687d5890974a5ull, 0x3fe6b94c3bbe24b8ull, 0xbfefba5836323a4eull},
        {1000000, 0xbfd6664b2568d867ull, 0x3fedf9df9906d32cull, 0xbfd7e9768ab734c0ull},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.x);
        EXPECT_EQ(Bits(Sin(t.x)), t.sin);
        EXPECT_EQ(Bits(Cos(t.x)), t.cos);
        EXPECT_EQ(Bits(Tan(t.x)), t.tan);
    }
    const struct {
        double y, x;
        uint64_t atan2;
    } aims[] = {
        {1, 1, 0x3fe921fb54442d18ull},       {-135, 400, 0xbfd4d4ec914e59aeull},
        {5760, 0, 0x3ff921fb54442d18ull},    {0.5, -3, 0x4007cfc1dc00636aull},
        {-0.001, -2, 0xc00920f52f686c7full},
    };
    for (const auto& a : aims)
        EXPECT_EQ(Bits(Atan2(a.y, a.x)), a.atan2) << a.y << ", " << a.x;
    EXPECT_EQ(Bits(Sinf(0.3f)), 0x3e974e6du);
    EXPECT_EQ(Bits(Cosf(2.5f)), 0xbf4d17bfu);
    EXPECT_EQ(Bits(Atan2f(-7.f, 3.f)), 0xbf953c5cu);
}

// A dense sweep of every function, to the last bit: the digest Linux, Windows, arm64 and the page
// gave when this was written (the page's and Windows' are compared with Linux's by their tests).
TEST(Trig, ADenseSweepGivesTheDigestOfEveryMachine) {
    EXPECT_EQ(NumbersDigest(), 0x0c2ff31b12737abcull);
}

// Within two steps of the last digit of the C library's own (itself within one of the truth),
// over the angles the game turns, aims and slopes through. The same code gives the same bits
// everywhere (above), so the GNU C library is the one measured against: MinGW's, on the x87's
// own sine, is fifteen steps off near multiples of π.
TEST(Trig, StaysWithinTheLastDigitOfTheCLibrary) {
#ifdef _WIN32
    GTEST_SKIP() << "the C library's own sines are not the measure here";
#endif
    uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < 200000; i++) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        double u = (double)(seed >> 11) / 9007199254740992.0;
        double x = i % 2 ? u * 14 - 7 : (u - 0.5) * 2000;
        double y = (double)(int)(seed % 4001) - 2000;
        ASSERT_LE(UlpsApart(Sin(x), std::sin(x)), 2u) << x;
        ASSERT_LE(UlpsApart(Cos(x), std::cos(x)), 2u) << x;
        ASSERT_LE(UlpsApart(Tan(x), std::tan(x)), 2u) << x;
        ASSERT_LE(UlpsApart(Atan2(y, x), std::atan2(y, x)), 2u) << y << ", " << x;
    }
}

TEST(Trig, EdgesAreThoseOfTheCLibrary) {
    const double pi = 3.14159265358979311600;
    const double inf = INFINITY;
    const struct {
        double y, x, want;
    } cases[] = {
        {0.0, 5, 0.0},  {-0.0, 5, -0.0},  {0.0, -5, pi},      {-0.0, -5, -pi},
        {3, 0, pi / 2}, {-3, 0, -pi / 2}, {inf, inf, pi / 4}, {-inf, -inf, -3 * pi / 4},
        {2, inf, 0.0},  {2, -inf, pi},    {inf, 2, pi / 2},   {1e300, 1e-300, pi / 2},
    };
    for (const auto& c : cases) {
        double got = Atan2(c.y, c.x);
        EXPECT_EQ(Bits(got), Bits(c.want)) << c.y << ", " << c.x;
    }
    EXPECT_TRUE(std::isnan(Atan2(NAN, 1)));
    EXPECT_TRUE(std::isnan(Sin(inf)));
    EXPECT_TRUE(std::isnan(Cos(NAN)));
    EXPECT_EQ(Bits(Sin(-0.0)), Bits(-0.0));
    EXPECT_EQ(Cos(1e-300), 1.0);
    EXPECT_EQ(Sin(1e-300), 1e-300);
}
