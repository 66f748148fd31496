/*
 * Supplies the drawing surface, the colour, shape and text helpers and the file output for the
 * demo pictures, on top of cairo. A picture begins with NewCanvas, is painted through the canvas's
 * cairo context, goes to disk through SaveCanvas and ends with FreeCanvas. SaveCanvas puts the
 * path below the output root, softens the edges of the pictures listed in a table and picks the
 * format by the file's extension. The output root and the text face are shared by the whole
 * program run, so they have to be set before the saving or drawing they should affect.
 */
#include "canvas.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

static std::string OutputRoot = ".";

// Splits 0xRRGGBB into channels from 0 to 1: 0xFF8000 becomes 1, about 0.502 and 0.
Rgb Hex(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

// t = 0 gives a and t = 1 gives b. t is not clamped, so values outside that range can leave the
// range of valid colours.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lighter(Rgb c, double t) {
    return Mix(c, {1, 1, 1}, t);
}

Rgb Darker(Rgb c, double t) {
    return Mix(c, {0, 0, 0}, t);
}

// The new surface is fully transparent, and what isn't painted stays so in a PNG. The caller owns
// both the surface and the context and releases them with FreeCanvas. Strokes get round joins and
// caps unless the drawing code changes them.
Canvas NewCanvas(int width, int height) {
    Canvas c;
    c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    c.cr = cairo_create(c.surface);
    c.width = width;
    c.height = height;
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    return c;
}

// Clears the pointers, and cairo's destroy functions ignore null, so a second call on the same
// canvas does nothing.
void FreeCanvas(Canvas* c) {
    cairo_destroy(c->cr);
    cairo_surface_destroy(c->surface);
    c->cr = nullptr;
    c->surface = nullptr;
}

void SetOutputRoot(const std::string& root) {
    OutputRoot = root;
}

// Plain joining: root "out" and "dat/img/a.png" give "out/dat/img/a.png".
std::string OutputPath(const std::string& datPath) {
    return OutputRoot + "/" + datPath;
}

// Folders that already exist are not an error; a folder that can't be made throws.
void MakeParentFolders(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
}

static void SaveJpeg(const Canvas& c, const std::string& path) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(c.surface);
    unsigned char* data = cairo_image_surface_get_data(c.surface);
    int stride = cairo_image_surface_get_stride(c.surface);
    FILE* out = fopen(path.c_str(), "wb");
    if (!out)
        throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // libjpeg's standard error handler prints a message and exits the program on a fatal error, so
    // the calls below return no status to check.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = c.width;
    info.image_height = c.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 88, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(c.width * 3);
    // jpeg_write_scanlines advances next_scanline, which makes it the loop counter. The stride is
    // in bytes, so it is applied before the cast to 32-bit pixels.
    while (info.next_scanline < info.image_height) {
        const uint32_t* px = (const uint32_t*)(data + info.next_scanline * stride);
        for (int x = 0; x < c.width; x++) {
            // Premultiplied ARGB over black.
            row[x * 3 + 0] = (px[x] >> 16) & 255;
            row[x * 3 + 1] = (px[x] >> 8) & 255;
            row[x * 3 + 2] = px[x] & 255;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    fclose(out);
}

namespace {

// Glowing and soft-edged pictures, with the size of their cells (0: the whole picture is one).
// Each cell fades to full transparency before its edge, so that no glow ends in a hard line
// where it met the border of its picture, however the game scales or blends it.
struct SoftPicture {
    const char* path;
    int cellW, cellH;
};
// The path must equal the one given to SaveCanvas, character for character; a picture renamed only
// at its drawing code is saved without the fade. For strips the cell size must match the strip's
// real cells, or the fade cuts through the drawings.
const SoftPicture SoftPictures[] = {
    {"dat/img/eff/bixo_eff.png", 0, 0},
    {"dat/img/eff/hikari_eff.png", 0, 0},
    {"dat/img/eff/kelfia_eff.png", 0, 0},
    {"dat/img/eff/kelfia_eff2.png", 0, 0},
    {"dat/img/eff/punch_eff.png", 0, 0},
    {"dat/img/eff/ring_eff.png", 0, 0},
    {"dat/img/eff/tame_eff1.png", 0, 0},
    {"dat/img/eff/tame_eff2.png", 0, 0},
    {"dat/img/eff/zan_eff.png", 0, 0},
    {"dat/img/char/bom_punch.png", 0, 0},
    {"dat/img/char/pakuso_bullet.png", 0, 0},
    {"dat/img/char/pakuso_tame_bullet.png", 0, 0},
    {"dat/img/enemy/e_bullet.png", 0, 0},
    {"dat/img/item/1up.png", 0, 0},
    {"dat/img/item/bom.png", 0, 0},
    {"dat/img/item/hp01.png", 0, 0},
    {"dat/img/item/hp02.png", 0, 0},
    {"dat/img/item/super.png", 0, 0},
    {"dat/img/stage1/zangekidan.png", 0, 0},
    {"dat/img/stage1/shougekiha.png", 128, 128},
    {"dat/img/stage1/dorvi_attack.png", 192, 128},
    {"dat/img/stage1/dorvi_jump_kiri.png", 192, 128},
    {"dat/img/stage1/dorvi_hurioroshi.png", 192, 128},
    {"dat/img/stage2/bixo_kougeki.png", 0, 0},
    {"dat/img/stage2/bixo_tsume.png", 192, 128},
    {"dat/img/stage3/hinotama.png", 0, 0},
    {"dat/img/stage3/manji.png", 0, 0},
    {"dat/img/stage3/pim_te_mae.png", 0, 0},
    {"dat/img/stage4/mosenda_tama.png", 0, 0},
    {"dat/img/stage4/mosenda_kasa.png", 0, 0},
    {"dat/img/stage4/lazer1.png", 0, 0},
    {"dat/img/stage4/kelfia_ryoute.png", 0, 0},
    {"dat/img/stage4/kelfia_stop_shot.png", 0, 0},
};

// Scales every pixel (premultiplied, so all four channels) by a smooth ramp that is 0 on the
// outermost pixels of each cell and 1 from a few pixels in.
void FadeCellEdges(const Canvas& c, int cellW, int cellH) {
    cairo_surface_flush(c.surface);
    unsigned char* data = cairo_image_surface_get_data(c.surface);
    int stride = cairo_image_surface_get_stride(c.surface);
    // The fade is a tenth of the cell's shorter side but at least 2 pixels: 12.8 for a cell of
    // 128, 2 for one of 16.
    double width = std::max(2.0, std::min(cellW, cellH) / 10.0);
    for (int y = 0; y < c.height; y++) {
        for (int x = 0; x < c.width; x++) {
            int cx = x % cellW, cy = y % cellH;
            // Distance to the nearest edge of the pixel's own cell, 0 on the outermost pixels, so
            // neighbouring cells of a strip fade separately.
            int d = std::min(std::min(cx, cellW - 1 - cx), std::min(cy, cellH - 1 - cy));
            double t = std::min(1.0, d / width);
            // Smoothstep, which starts and ends without a visible kink. At d = 6 and width 12.8, t
            // is about 0.47 and k about 0.45, so a channel of 200 becomes 91.
            double k = t * t * (3 - 2 * t);
            if (k >= 1)
                continue;
            unsigned char* px = data + y * stride + x * 4;
            for (int i = 0; i < 4; i++)
                px[i] = (unsigned char)(px[i] * k + 0.5);
        }
    }
    // Tells cairo that the pixels were changed behind its back, which it requires before it uses
    // the surface again.
    cairo_surface_mark_dirty(c.surface);
}

} // namespace

// The fade changes the canvas's own pixels although c is const, so saving one canvas twice under a
// listed path fades it twice. Throws when the file can't be written.
void SaveCanvas(const Canvas& c, const std::string& datPath) {
    for (const SoftPicture& soft : SoftPictures)
        if (datPath == soft.path)
            FadeCellEdges(c, soft.cellW ? soft.cellW : c.width, soft.cellH ? soft.cellH : c.height);
    std::string path = OutputPath(datPath);
    MakeParentFolders(path);
    // Only a lower-case .jpg selects JPEG, which drops transparency; any other name is written as
    // PNG.
    if (datPath.size() > 4 && datPath.substr(datPath.size() - 4) == ".jpg") {
        SaveJpeg(c, path);
        return;
    }
    if (cairo_surface_write_to_png(c.surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Fills the current path with a pattern, then outlines it when outline > 0.
static void FillWith(cairo_t* cr, cairo_pattern_t* p, double outline, Rgb line) {
    cairo_set_source(cr, p);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        SetColour(cr, line);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    // Releases the caller's reference to the pattern, so FillShaded and FillRadial must not use or
    // destroy it afterwards.
    cairo_pattern_destroy(p);
}

// y0 and y1 place the gradient only, not the shape; beyond them the end colours continue.
void FillShaded(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outline, Rgb line) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    FillWith(cr, p, outline, line);
}

void FillRadial(cairo_t* cr, Rgb centre, Rgb edge, double cx, double cy, double r, double outline,
                Rgb line) {
    // The light centre sits 0.3 * r up and to the left, so the shape looks like a ball lit from
    // there.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    FillWith(cr, p, outline, line);
}

// Only adds to the path. The scaling is undone before the caller strokes, so lines keep an even
// width; the path survives cairo_restore. Both radii must be non-zero, or cairo can't invert the
// scaling.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// cairo_arc joins each arc to the one before with a straight line, which makes the sides. r must
// not exceed half the shorter side, or the corners overlap.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// The alpha falls to half at 40% of the radius and to 0 at the rim. The circle is added to the
// current path and filled with it, so call this with no unfinished path.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {
std::string TextFace = "IPAPGothic";
} // namespace

// An empty family brings back the default face. Text already drawn is not affected.
void SetTextFace(const std::string& family) {
    TextFace = family.empty() ? "IPAPGothic" : family;
}

void OutlinedText(cairo_t* cr, const char* utf8, double cx, double y, double size, Rgb fill,
                  Rgb outline, double outlineWidth, bool bold) {
    cairo_save(cr);
    cairo_select_font_face(cr, TextFace.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8, &ext);
    // Centres the visible ink, not the advance width. With width 100, bearing 4 and cx 320 the pen
    // starts at 266 and the ink spans 270 to 370. y is the baseline.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, y);
    cairo_text_path(cr, utf8);
    if (outlineWidth > 0) {
        // The outline goes first and the fill covers its inner half, so a width of 12 shows as
        // about 6 pixels around the letters.
        SetColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Limb(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Rgb c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    SetColour(cr, {0.1, 0.08, 0.12});
    cairo_set_line_width(cr, width + 4);
    cairo_stroke_preserve(cr);
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A hash, not a random generator: equal arguments give equal results from 0 to 1 inclusive, so the
// pictures come out the same on each run. The arithmetic is unsigned so that overflow wraps in a
// defined way.
double Noise(int a, int b, int c) {
    uint32_t h = (uint32_t)a * 374761393u + (uint32_t)b * 668265263u + (uint32_t)c * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / (double)0xFFFFFF;
}
