// Turned draws for the rasteriser's tests, placed by their centre.
#pragma once

#include "raster/raster.h"

#include <cmath>

// A turned draw centred at (cx, cy) as the kit places one: the scaled rectangle's corner at the
// nearest whole pixel.
inline void TurnedAtCentre(RasterImage* target, const RasterImage& picture, RasterRect part,
                           double cx, double cy, double scale, double angle, int mirror,
                           int transparent, const RasterState& state) {
    double w = part.w * scale, h = part.h * scale;
    double left = std::floor(cx - w / 2 + 0.5), top = std::floor(cy - h / 2 + 0.5);
    if (std::fabs(left) < 1e7 && std::fabs(top) < 1e7)
        RasterDrawTurned(target, picture, part, (int)left, (int)top, scale, angle, mirror,
                         transparent, state);
}
