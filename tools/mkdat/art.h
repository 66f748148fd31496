// The pictures of the demo data.
#pragma once

#include "canvas.h"

// A life gauge: its 30 x 130 frame and one 20 x 8 slice, shaded across from edge to light to edge.
struct GaugeColours {
    Rgb frameTop, frameBottom, frameEdge, inside;
    Rgb sliceEdge, sliceLight, sliceDark;
};
void WriteGauge(const char* framePath, const char* slicePath, const GaugeColours& c);

void WritePlayerArt();
void WriteEnemyArt();
void WriteBossArt();
void WriteWorldArt();  // tiles and stage backgrounds
void WriteScreenArt(); // title, splash, end screens, story pictures, items, effects
