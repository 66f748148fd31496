// The pictures of the demo data.
#pragma once

#include "canvas.h"
#include "translation.h"

#include <functional>
#include <ostream>
#include <string>

// A life gauge: its 30 x 130 frame and one 20 x 8 slice, shaded across from edge to light to edge.
struct GaugeColours {
    Rgb frameTop, frameBottom, frameEdge, inside;
    Rgb sliceEdge, sliceLight, sliceDark;
};
void WriteGauge(const char* framePath, const char* slicePath, const GaugeColours& c);

// A row of cells drawn one by one, each clipped to its cell: draw(cr, cell, centre x, centre y).
typedef std::function<void(cairo_t*, int, double, double)> CellDrawer;
void WriteStrip(const std::string& path, int cells, int cellW, int cellH, const CellDrawer& draw);

void WritePlayerArt();
void WriteEnemyArt();
void WriteBossArt();
void WriteWorldArt();  // tiles and stage backgrounds
void WriteScreenArt(); // title, splash, end screens, story pictures, items, effects
// The words the pictures carry, for translators; and the pictures in a translation.
void WriteScreenWordsTemplate(std::ostream& out);
void WriteTranslatedScreens(const Translation& t);
