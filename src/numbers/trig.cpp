// After Sun's freely distributable fdlibm (as the BSDs and musl carry it): the argument brought
// within ±π/4 in two or three steps of π/2 split in parts, then a polynomial on that range.
#include "numbers/trig.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

uint32_t HighWord(double x) {
    uint64_t bits;
    memcpy(&bits, &x, sizeof bits);
    return (uint32_t)(bits >> 32);
}

double WithLowWordZero(double x) {
    uint64_t bits;
    memcpy(&bits, &x, sizeof bits);
    bits &= 0xFFFFFFFF00000000ull;
    memcpy(&x, &bits, sizeof bits);
    return x;
}

// sin(x + y) for |x| <= π/4, y the tail of x (used when tail is set).
double SinKernel(double x, double y, bool tail) {
    const double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                 S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                 S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    double z = x * x, w = z * z;
    double r = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
    double v = z * x;
    if (!tail)
        return x + v * (S1 + z * r);
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x| <= π/4.
double CosKernel(double x, double y) {
    const double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                 C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                 C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    double z = x * x, w = z * z;
    double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    double half = 0.5 * z;
    w = 1.0 - half;
    return w + (((1.0 - w) - half) + (z * r - x * y));
}

// tan(x + y) for |x| <= π/4, or -1/tan(x + y) when odd.
double TanKernel(double x, double y, bool odd) {
    const double T[] = {
        3.33333333333334091986e-01, 1.33333333333201242699e-01, 5.39682539762260521377e-02,
        2.18694882948595424599e-02, 8.86323982359930005737e-03, 3.59207910759131235356e-03,
        1.45620945432529025516e-03, 5.88041240820264096874e-04, 2.46463134818469906812e-04,
        7.81794442939557092300e-05, 7.14072491382608190305e-05, -1.85586374855275456654e-05,
        2.59073051863633712884e-05};
    const double pio4 = 7.85398163397448278999e-01, pio4lo = 3.06161699786838301793e-17;
    uint32_t hx = HighWord(x);
    bool big = (hx & 0x7fffffff) >= 0x3FE59428; // |x| >= 0.6744
    bool negative = (hx >> 31) != 0;
    if (big) {
        if (negative) {
            x = -x;
            y = -y;
        }
        x = (pio4 - x) + (pio4lo - y);
        y = 0.0;
    }
    double z = x * x, w = z * z;
    double r = T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * (T[9] + w * T[11]))));
    double v = z * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * (T[10] + w * T[12])))));
    double s = z * x;
    r = y + z * (s * (r + v) + y) + s * T[0];
    w = x + r;
    if (big) {
        s = 1 - 2 * (odd ? 1 : 0);
        v = s - 2.0 * (x + (r - w * w / (w + s)));
        return negative ? -v : v;
    }
    if (!odd)
        return w;
    // -1/(x + r), to full precision.
    double w0 = WithLowWordZero(w);
    v = r - (w0 - x);
    double a = -1.0 / w;
    double a0 = WithLowWordZero(a);
    return a0 + a * (1.0 + a0 * w0 + a0 * v);
}

// Beyond 2^20·π/2 the reduction below is no longer exact; no angle of the game's comes near (a
// turn of 2π a frame for eight hours), and there the C library's functions answer.
constexpr uint32_t ReducibleBelow = 0x413921fb;

// x as n·π/2 + (y0 + y1), |y0 + y1| <= π/4; returns n. In steps of π/2 split in three parts.
int ReduceByHalfPi(double x, double* y0, double* y1) {
    const double toint = 6755399441055744.0, // 1.5 / DBL_EPSILON: adding it rounds to a whole
        invpio2 = 6.36619772367581382433e-01, pio2_1 = 1.57079632673412561417e+00,
                 pio2_1t = 6.07710050650619224932e-11, pio2_2 = 6.07710050630396597660e-11,
                 pio2_2t = 2.02226624879595063154e-21, pio2_3 = 2.02226624871116645580e-21,
                 pio2_3t = 8.47842766036889956997e-32;
    uint32_t ix = HighWord(x) & 0x7fffffff;
    double fn = x * invpio2 + toint - toint;
    int n = (int)fn;
    double r = x - fn * pio2_1;
    double w = fn * pio2_1t;
    *y0 = r - w;
    int ex = (int)(ix >> 20);
    int ey = (int)((HighWord(*y0) >> 20) & 0x7ff);
    if (ex - ey > 16) { // much cancelled: a second step
        double t = r;
        w = fn * pio2_2;
        r = t - w;
        w = fn * pio2_2t - ((t - r) - w);
        *y0 = r - w;
        ey = (int)((HighWord(*y0) >> 20) & 0x7ff);
        if (ex - ey > 49) { // and a third
            t = r;
            w = fn * pio2_3;
            r = t - w;
            w = fn * pio2_3t - ((t - r) - w);
            *y0 = r - w;
        }
    }
    *y1 = (r - *y0) - w;
    return n;
}

double Atan(double x) {
    const double atanhi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                             9.82793723247329054082e-01, 1.57079632679489655800e+00};
    const double atanlo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                             1.39033110312309984516e-17, 6.12323399573676603587e-17};
    const double aT[] = {
        3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
        -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
        6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
        -3.65315727442169155270e-02, 1.62858201153657823623e-02};
    uint32_t hx = HighWord(x), ix = hx & 0x7fffffff;
    bool negative = (hx >> 31) != 0;
    if (ix >= 0x44100000) { // |x| >= 2^66
        if (std::isnan(x))
            return x;
        double z = atanhi[3] + 0x1p-120f;
        return negative ? -z : z;
    }
    int id;
    if (ix < 0x3fdc0000) {   // |x| < 0.4375
        if (ix < 0x3e400000) // |x| < 2^-27
            return x;
        id = -1;
    } else {
        x = std::fabs(x);
        if (ix < 0x3ff30000) {     // |x| < 1.1875
            if (ix < 0x3fe60000) { // 7/16 <= |x| < 11/16
                id = 0;
                x = (2.0 * x - 1.0) / (2.0 + x);
            } else { // 11/16 <= |x| < 19/16
                id = 1;
                x = (x - 1.0) / (x + 1.0);
            }
        } else if (ix < 0x40038000) { // |x| < 2.4375
            id = 2;
            x = (x - 1.5) / (1.0 + 1.5 * x);
        } else { // 2.4375 <= |x| < 2^66
            id = 3;
            x = -1.0 / x;
        }
    }
    double z = x * x, w = z * z;
    double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    if (id < 0)
        return x - x * (s1 + s2);
    z = atanhi[id] - ((x * (s1 + s2) - atanlo[id]) - x);
    return negative ? -z : z;
}

} // namespace

double Sin(double x) {
    uint32_t ix = HighWord(x) & 0x7fffffff;
    if (ix >= ReducibleBelow)
        return std::sin(x); // also infinite and not a number
    if (ix <= 0x3fe921fb)   // |x| <= π/4
        return ix < 0x3e500000 ? x : SinKernel(x, 0.0, false);
    double y0, y1;
    switch (ReduceByHalfPi(x, &y0, &y1) & 3) {
    case 0:
        return SinKernel(y0, y1, true);
    case 1:
        return CosKernel(y0, y1);
    case 2:
        return -SinKernel(y0, y1, true);
    default:
        return -CosKernel(y0, y1);
    }
}

double Cos(double x) {
    uint32_t ix = HighWord(x) & 0x7fffffff;
    if (ix >= ReducibleBelow)
        return std::cos(x); // also infinite and not a number
    if (ix <= 0x3fe921fb)
        return ix < 0x3e46a09e ? 1.0 : CosKernel(x, 0.0);
    double y0, y1;
    switch (ReduceByHalfPi(x, &y0, &y1) & 3) {
    case 0:
        return CosKernel(y0, y1);
    case 1:
        return -SinKernel(y0, y1, true);
    case 2:
        return -CosKernel(y0, y1);
    default:
        return SinKernel(y0, y1, true);
    }
}

double Tan(double x) {
    uint32_t ix = HighWord(x) & 0x7fffffff;
    if (ix >= ReducibleBelow)
        return std::tan(x); // also infinite and not a number
    if (ix <= 0x3fe921fb)
        return ix < 0x3e400000 ? x : TanKernel(x, 0.0, false);
    double y0, y1;
    int n = ReduceByHalfPi(x, &y0, &y1);
    return TanKernel(y0, y1, (n & 1) != 0);
}

double Atan2(double y, double x) {
    const double pi = 3.1415926535897931160E+00, pi_lo = 1.2246467991473531772E-16;
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    if (x == 1.0)
        return Atan(y);
    uint32_t hx = HighWord(x), hy = HighWord(y);
    uint32_t ix = hx & 0x7fffffff, iy = hy & 0x7fffffff;
    int m = (int)((hy >> 31) & 1) | (int)((hx >> 30) & 2); // the signs of y and x
    if (y == 0) {
        switch (m) {
        case 0:
        case 1:
            return y; // atan(±0, +anything) = ±0
        case 2:
            return pi; // atan(+0, -anything) = π
        default:
            return -pi;
        }
    }
    if (x == 0)
        return m & 1 ? -pi / 2 : pi / 2;
    if (ix == 0x7ff00000) { // x infinite
        if (iy == 0x7ff00000) {
            const double corners[] = {pi / 4, -pi / 4, 3 * pi / 4, -3 * pi / 4};
            return corners[m];
        }
        const double sides[] = {0.0, -0.0, pi, -pi};
        return sides[m];
    }
    // |y/x| > 2^64 (or y infinite)
    if (ix + (64u << 20) < iy || iy == 0x7ff00000)
        return m & 1 ? -pi / 2 : pi / 2;
    double z;
    if ((m & 2) && iy + (64u << 20) < ix) // |y/x| < 2^-64 with x negative
        z = 0;
    else
        z = Atan(std::fabs(y / x));
    switch (m) {
    case 0:
        return z;
    case 1:
        return -z;
    case 2:
        return pi - (z - pi_lo);
    default:
        return (z - pi_lo) - pi;
    }
}

float Sinf(float x) {
    return (float)Sin((double)x);
}

float Cosf(float x) {
    return (float)Cos((double)x);
}

float Atan2f(float y, float x) {
    return (float)Atan2((double)y, (double)x);
}
