// Row kernels of the CPU renderer over several pixels at a time, for the draws whose colour
// multiplier, opacity and strength are all full: n premultiplied samples s onto n opaque target
// pixels d. Each gives the same bytes as the renderer's one-pixel code, on every instruction set.
#pragma once

#include <cstdint>

void RasterOverRow(uint32_t* d, const uint32_t* s, int n); // blended by the samples' alpha
void RasterCopyRow(uint32_t* d, const uint32_t* s, int n); // copied, made opaque
void RasterAddRow(uint32_t* d, const uint32_t* s, int n);  // added, held at 255
// Any draw: samples scaled by the colour factors kr, kg, kb (multiplier times opacity or
// strength) and alpha by ka, then copied (mode 0), blended over (1) or added (2).
void RasterScaledRow(uint32_t* d, const uint32_t* s, int n, int mode, uint32_t kr, uint32_t kg,
                     uint32_t kb, uint32_t ka);

// n bilinear samples of a part of w x h pixels (from base, rows stride apart) at the 16.16
// positions (u + i * du, v + i * dv), all inside the part.
void RasterBilinearRow(uint32_t* out, const uint32_t* base, int stride, int w, int h, int32_t u,
                       int32_t v, int32_t du, int32_t dv, int n);
