// Drawing helpers of the data generator over cairo: pictures are drawn in vector form with
// anti-aliasing, shading and dark outlines, then written as PNG (with alpha) or JPEG.
#pragma once

#include <cairo.h>
#include <string>

struct Rgb {
    double r, g, b;
};

Rgb Hex(unsigned rgb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t); // towards white
Rgb Darker(Rgb c, double t);  // towards black

// A picture being drawn.
struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    int width, height;
};

Canvas NewCanvas(int width, int height);
void FreeCanvas(Canvas* c);
// Writes the picture to the output folder (dat/... path); PNG or, for ".jpg", JPEG.
void SaveCanvas(const Canvas& c, const std::string& datPath);

// The output folder's root (the folder that holds dat/).
void SetOutputRoot(const std::string& root);
std::string OutputPath(const std::string& datPath);
void MakeParentFolders(const std::string& path);

// --- Drawing ------------------------------------------------------------------------------------

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the current path with a vertical gradient from top to bottom colour, then strokes it with
// a dark outline; the path is consumed.
void FillShaded(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outline = 2.0,
                Rgb line = {0.1, 0.08, 0.12});
void FillRadial(cairo_t* cr, Rgb centre, Rgb edge, double cx, double cy, double r,
                double outline = 2.0, Rgb line = {0.1, 0.08, 0.12});
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A soft glow: concentric translucent circles.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// The face texts are drawn in (IPA PGothic unless a language names another).
void SetTextFace(const std::string& family);
// Text in the gothic font, centred on (cx, baseline y), with an outline.
void OutlinedText(cairo_t* cr, const char* utf8, double cx, double y, double size, Rgb fill,
                  Rgb outline, double outlineWidth, bool bold = true);
// A limb: a thick rounded stroke from (x1, y1) to (x2, y2), outlined.
void Limb(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Rgb c);
// Deterministic noise in 0..1 for texture placement.
double Noise(int a, int b = 0, int c = 0);
