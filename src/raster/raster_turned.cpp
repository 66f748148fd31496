// Pictures turned about their middle and stretched over four corners: their affine maps, drawn
// by the spans the other draws share.
#include "raster/raster.h"

#include "numbers/trig.h"
#include "raster/raster_spans.h"

#include <algorithm>
#include <cmath>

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
