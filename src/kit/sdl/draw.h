// The drawing state every draw takes (draw.cpp), the blend modes in the rasteriser's words, and
// the time spent drawing.
#pragma once

#include "kit/kit.h"
#include "raster/raster.h"

#include <SDL.h>

// The kit's blend modes and the rasteriser's, one for one.
inline RasterBlend RasterBlendOf(int kitMode) {
    return kitMode == KitBlendAlpha ? RasterBlendAlpha
           : kitMode == KitBlendAdd ? RasterBlendAdd
                                    : RasterBlendNone;
}
inline int KitBlendOf(RasterBlend mode) {
    return mode == RasterBlendAlpha ? KitBlendAlpha
           : mode == RasterBlendAdd ? KitBlendAdd
                                    : KitBlendNone;
}

// The current brightness, blend mode and filter, which every draw takes.
const RasterState& KitRasterState();

// Time spent in drawing (the renderer may rasterise queued draws at any later draw call or at
// the flip): every drawing entry point holds one of these for its duration.
extern Uint64 KitDrawTicks;
extern int KitDrawDepth; // only the outermost timer counts: drawing calls drawing
struct KitDrawTimer {
    Uint64 start = KitDrawDepth++ == 0 ? SDL_GetPerformanceCounter() : 0;
    ~KitDrawTimer() {
        if (--KitDrawDepth == 0)
            KitDrawTicks += SDL_GetPerformanceCounter() - start;
    }
};
