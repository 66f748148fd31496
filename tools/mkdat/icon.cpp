// The game's icon in the freedesktop sizes: a golden bell hung in a dusk sky, with a blossom on
// its shoulder, on a rounded tile. Drawn in vector form at each size, so small ones stay sharp.
#include "icon.h"

#include "canvas.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace {

void DrawIcon(cairo_t* cr, double size) {
    double s = size / 256.0;
    cairo_scale(cr, s, s);
    // The tile: a dusk gradient with a soft border.
    RoundedRect(cr, 8, 8, 240, 240, 48);
    FillShaded(cr, Hex(0x3B2A6B), Hex(0xE58A6A), 8, 248, 6, Hex(0x1E1430));
    Glow(cr, 128, 112, 90, Hex(0xFFE6A0), 0.18);
    // The beam and the rope.
    Limb(cr, 60, 52, 196, 52, 14, Hex(0x6A3E2A));
    Limb(cr, 128, 52, 128, 76, 8, Hex(0x4A2C20));
    // The bell: a flared body, a rim and a clapper.
    cairo_move_to(cr, 128, 70);
    cairo_curve_to(cr, 86, 70, 80, 112, 78, 150);
    cairo_curve_to(cr, 76, 170, 60, 178, 56, 188);
    cairo_line_to(cr, 200, 188);
    cairo_curve_to(cr, 196, 178, 180, 170, 178, 150);
    cairo_curve_to(cr, 176, 112, 170, 70, 128, 70);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xFFE27A), Hex(0xC8861E), 70, 188, 6, Hex(0x3A2410));
    RoundedRect(cr, 50, 182, 156, 16, 8);
    FillShaded(cr, Hex(0xF2C24E), Hex(0xA86A16), 182, 198, 5, Hex(0x3A2410));
    Ellipse(cr, 128, 208, 14, 14);
    FillRadial(cr, Hex(0xFFF0B0), Hex(0xB07820), 124, 204, 16, 5, Hex(0x3A2410));
    // A shine on the bell.
    Ellipse(cr, 104, 120, 8, 26);
    SetColour(cr, Hex(0xFFFFFF), 0.45);
    cairo_fill(cr);
    // The blossom: five petals round a yellow heart.
    for (int i = 0; i < 5; i++) {
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        Ellipse(cr, 178 + cos(a) * 18, 92 + sin(a) * 18, 15, 15);
        FillRadial(cr, Hex(0xFFF0F6), Hex(0xF08CB4), 178 + cos(a) * 18, 92 + sin(a) * 18, 15, 4,
                   Hex(0x6A2040));
    }
    Ellipse(cr, 178, 92, 8, 8);
    FillRadial(cr, Hex(0xFFF6A0), Hex(0xE0A020), 178, 92, 8, 3, Hex(0x6A4010));
}

} // namespace

void WriteIcons(const std::string& folder) {
    for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
        std::string dir =
            folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::filesystem::create_directories(dir);
        Canvas c = NewCanvas(size, size);
        DrawIcon(c.cr, size);
        cairo_surface_flush(c.surface);
        std::string path = dir + "/pakuso.png";
        if (cairo_surface_write_to_png(c.surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + path);
        FreeCanvas(&c);
    }
}
