// The player character's sprite sheets, shots and HUD parts.
#include "art.h"

#include "figure.h"

#include <cmath>
#include <functional>

namespace {

// Builds the player's normal and super form sheets, shots and HUD pictures, and supplies the strip
// and gauge writers. Small functions return a Pose by value for a cell number; the lambdas in
// WritePlayerArt pass it with a Look to DrawFigure. Stand and Jump are also base poses, which the
// shooting, swinging, punching and hurt pictures copy and then adjust, so a change to either
// spreads to those. WriteStrip carries the enemy sheets as well, so its clipping and centring
// rules hold for both sets.
Look SuperLook() {
    Look l = LookPakuso;
    l.hair = Hex(0xFFD23A);
    l.tunic = Hex(0xE8A020);
    l.trim = Hex(0xFFF4B0);
    l.pants = Hex(0x7A3A1A);
    l.eye = Hex(0xE83A2A);
    l.extra = ExtraCape;
    return l;
}

// The two idle cells differ in bob alone. Shoot, Swing and the punch start from cell 0 on the
// ground and keep its back arm angle.
Pose Stand(int i) {
    Pose p;
    p.bob = i ? 1.5 : 0;
    p.armFront = 0.25;
    p.armBack = -0.25;
    p.prop = PropSword;
    p.propAngle = -0.5;
    return p;
}

Pose Run(int i, int cells) {
    Pose p;
    // One stride is spread over the cells, so the count passed in must equal the strip's, or the
    // last picture will not lead back to the first.
    double ph = i * 2 * M_PI / cells;
    p.lean = 0.18;
    // The absolute value gives two bounces per stride: with six cells, about -3.5 in cells 1, 2, 4
    // and 5, and 0 in cells 0 and 3.
    p.bob = -fabs(sin(ph)) * 4;
    p.legFront = 0.9 * sin(ph);
    p.legBack = -0.9 * sin(ph);
    // The knee bends further just while its own leg has a negative swing; 0.2 is the least bend.
    // In cell 1 of 6 the front knee is 0.2 and the back one about 0.72.
    p.kneeFront = 0.6 * std::max(0.0, -sin(ph)) + 0.2;
    p.kneeBack = 0.6 * std::max(0.0, sin(ph)) + 0.2;
    // The arms take the opposite sign to the legs of the same side, as in a natural run.
    p.armFront = -0.8 * sin(ph);
    p.armBack = 0.8 * sin(ph);
    p.elbowFront = p.elbowBack = 0.9;
    p.prop = PropSword;
    p.propAngle = -1.2;
    return p;
}

Pose Dash(int i) {
    Pose p;
    p.lean = 0.45;
    p.bob = 4;
    p.legFront = 1.1;
    p.kneeFront = 0.6;
    p.legBack = -1.0;
    // The back knee is all that changes between dash cells, alternating between 0.2 and 0.4.
    p.kneeBack = 0.2 + 0.2 * (i % 2);
    p.armFront = -0.9;
    p.armBack = -1.4;
    p.elbowFront = 0.4;
    p.prop = PropSword;
    p.propAngle = -1.9;
    return p;
}

Pose Jump() {
    Pose p;
    p.tucked = true;
    p.legFront = 1.0;
    p.kneeFront = 1.4;
    p.legBack = 0.3;
    p.kneeBack = 1.2;
    p.armFront = 2.3;
    p.armBack = -0.9;
    p.prop = PropSword;
    p.propAngle = -0.3;
    return p;
}

Pose Shoot(bool air) {
    // The legs are left as the base pose has them, so one function serves both the ground and the
    // air picture.
    Pose p = air ? Jump() : Stand(0);
    p.armFront = 1.57;
    p.elbowFront = 0;
    p.prop = PropCannon;
    p.propAngle = 0;
    p.mood = MoodDetermined;
    p.lean = air ? 0 : 0.05;
    return p;
}

// The swing strip plays from cell 3 (wind-up) to cell 0 (follow-through).
Pose Swing(int cell, bool air) {
    Pose p = air ? Jump() : Stand(0);
    // This turns the reversed cell order into progress: cells 3, 2, 1 and 0 give 0, 1/3, 2/3 and
    // 1. Dividing by 3.0 matters, as integer division would give 0 for the first three.
    double t = (3 - cell) / 3.0; // 0 wind-up .. 1 done
    p.prop = PropSword;
    p.armFront = 2.8 - 2.6 * t;
    p.elbowFront = 0.1;
    p.propAngle = -0.2 - 2.2 * t + (t > 0.5 ? 0.3 : 0);
    p.lean = 0.1 + 0.25 * t;
    p.mood = MoodAngry;
    // The wind-up is marked with -1. The later cells give about 0.003, 0.34 and 0.67, so they all
    // stay above zero.
    p.swing = cell == 3 ? -1 : t - 0.33;
    // In the air the legs keep the jump pose; on the ground they open into a step as the swing
    // proceeds.
    if (!air) {
        p.legFront = 0.6 * t;
        p.legBack = -0.5 * t;
    }
    return p;
}

void ShotPicture(const char* path, int w, int h, Rgb core, Rgb edge, bool big) {
    Canvas c = NewCanvas(w, h);
    cairo_t* cr = c.cr;
    double cy = h / 2.0;
    // A comet pointing left: bright head at the left, trail to the right.
    cairo_move_to(cr, w * 0.25, cy - h * 0.38);
    cairo_curve_to(cr, w * 0.6, cy - h * 0.25, w * 0.85, cy - h * 0.1, w * 0.98, cy);
    cairo_curve_to(cr, w * 0.85, cy + h * 0.1, w * 0.6, cy + h * 0.25, w * 0.25, cy + h * 0.38);
    cairo_close_path(cr);
    // The trail fades from nearly solid at a fifth of the width to fully transparent at the right
    // edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.2, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, edge.r, edge.g, edge.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Glow(cr, w * 0.3, cy, h * 0.5, edge, 0.9);
    Ellipse(cr, w * 0.3, cy, h * (big ? 0.3 : 0.28), h * (big ? 0.3 : 0.28));
    FillRadial(cr, {1, 1, 1}, core, w * 0.3, cy, h * 0.3, 0);
    SaveCanvas(c, path);
    FreeCanvas(&c);
}

// The drawing callback works in canvas pixels with the origin at the top left, so the middle of
// the tile is (20, 20). The canvas is freed on return, so the callback must not keep the context.
void Icon(const char* path, const std::function<void(cairo_t*)>& draw) {
    Canvas c = NewCanvas(40, 40);
    RoundedRect(c.cr, 2, 2, 36, 36, 8);
    FillShaded(c.cr, Hex(0x3A4A7A), Hex(0x1A2040), 2, 38, 2.5, Hex(0xBFE8FF));
    draw(c.cr);
    SaveCanvas(c, path);
    FreeCanvas(&c);
}

} // namespace

void WritePlayerArt() {
    const Look& me = LookPakuso;
    const double s = 1.05;
    auto figure = [&](cairo_t* cr, double x, double y, const Pose& p) {
        DrawFigure(cr, x, y + 2, s, me, p);
    };
    WriteStrip("dat/img/char/pakuso_stop.png", 2, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) { figure(cr, x, y, Stand(i)); });
    WriteStrip("dat/img/char/pakuso_run.png", 6, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) { figure(cr, x, y, Run(i, 6)); });
    WriteStrip("dat/img/char/pakuso_dash.png", 4, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   // The lines are stroked before the figure so that it covers their near ends;
                   // they shift down 2 pixels per cell.
                   for (int k = 1; k <= 3; k++) { // speed lines behind
                       cairo_move_to(cr, x + 20 + k * 6, y - 20 + k * 12 + i * 2);
                       cairo_line_to(cr, x + 56, y - 20 + k * 12 + i * 2);
                   }
                   SetColour(cr, Hex(0xBFF4FF), 0.7);
                   cairo_set_line_width(cr, 3);
                   cairo_stroke(cr);
                   figure(cr, x, y, Dash(i));
               });
    WriteStrip("dat/img/char/pakuso_jump.png", 1, 128, 128,
               [&](cairo_t* cr, int, double x, double y) { figure(cr, x, y, Jump()); });
    WriteStrip("dat/img/char/pakuso_shot.png", 1, 128, 128,
               [&](cairo_t* cr, int, double x, double y) { figure(cr, x, y, Shoot(false)); });
    WriteStrip("dat/img/char/pakuso_jumpshot.png", 1, 128, 128,
               [&](cairo_t* cr, int, double x, double y) { figure(cr, x, y, Shoot(true)); });
    // These cells are 64 pixels wider, to give the swing room on the left. Drawing at x + 32 puts
    // the body 128 pixels from the left and 64 from the right, the same distance from the right
    // edge as in a 128 pixel cell.
    WriteStrip(
        "dat/img/char/pakuso_shot2.png", 4, 192, 128,
        [&](cairo_t* cr, int i, double x, double y) { figure(cr, x + 32, y, Swing(i, false)); });
    WriteStrip(
        "dat/img/char/pakuso_jumpshot2.png", 4, 192, 128,
        [&](cairo_t* cr, int i, double x, double y) { figure(cr, x + 32, y, Swing(i, true)); });
    WriteStrip("dat/img/char/pakuso_damage.png", 1, 128, 128,
               [&](cairo_t* cr, int, double x, double y) {
                   Pose p = Jump();
                   p.lean = -0.4;
                   p.mood = MoodHurt;
                   p.armFront = -0.6;
                   p.prop = PropNone;
                   figure(cr, x, y, p);
               });
    ShotPicture("dat/img/char/pakuso_bullet.png", 40, 20, Hex(0x9AF0FF), Hex(0x2AB0FF), false);
    ShotPicture("dat/img/char/pakuso_tame_bullet.png", 96, 56, Hex(0xFFF0A0), Hex(0xFF8A2A), true);

    // The super form: golden, twice the size, punching instead of cutting.
    Look big = SuperLook();
    const double bs = 2.25;
    auto aura = [](cairo_t* cr, double x, double y) { Glow(cr, x, y, 120, Hex(0xFFD040), 0.35); };
    // The pose is taken by value, so swapping the sword for fists does not touch the caller's
    // copy. This lets the super form reuse Stand, Run and Jump unchanged.
    auto bigFigure = [&](cairo_t* cr, double x, double y, Pose p) {
        if (p.prop == PropSword)
            p.prop = PropFists;
        aura(cr, x, y);
        DrawFigure(cr, x, y + 6, bs, big, p);
    };
    WriteStrip("dat/img/char/big_pakuso_stop.png", 2, 256, 256,
               [&](cairo_t* cr, int i, double x, double y) { bigFigure(cr, x, y, Stand(i)); });
    WriteStrip("dat/img/char/big_pakuso_run.png", 6, 256, 256,
               [&](cairo_t* cr, int i, double x, double y) { bigFigure(cr, x, y, Run(i, 6)); });
    WriteStrip("dat/img/char/big_pakuso_jump.png", 1, 256, 256,
               [&](cairo_t* cr, int, double x, double y) { bigFigure(cr, x, y, Jump()); });
    auto punch = [&](cairo_t* cr, double x, double y, bool air) {
        Pose p = air ? Jump() : Stand(0);
        p.armFront = 1.57;
        p.elbowFront = 0;
        p.lean = 0.25;
        p.mood = MoodAngry;
        p.prop = PropFists;
        p.glow = 1.2;
        if (!air) {
            p.legFront = 0.7;
            p.legBack = -0.6;
        }
        bigFigure(cr, x, y, p);
        for (int k = 0; k < 4; k++) { // impact lines in front of the fist
            cairo_move_to(cr, x - 110 - k * 4, y - 40 + k * 20);
            cairo_line_to(cr, x - 80, y - 34 + k * 18);
        }
        SetColour(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    };
    WriteStrip("dat/img/char/big_pakuso_punch.png", 1, 256, 256,
               [&](cairo_t* cr, int, double x, double y) { punch(cr, x, y, false); });
    WriteStrip("dat/img/char/big_pakuso_jump_attack.png", 1, 256, 256,
               [&](cairo_t* cr, int, double x, double y) { punch(cr, x, y, true); });

    // HUD: the life gauge's frame (its inside is x 35..55, y 25..145 on the screen when drawn at
    // (30, 20)), one slice of the gauge, the mode icons and the bomb icon.
    WriteGauge("dat/img/char/pakuso_hp_box.png", "dat/img/char/pakuso_hp.png",
               {Hex(0x2A3050), Hex(0x10142A), Hex(0xD8F0FF), Hex(0x05060C), Hex(0x33E666),
                Hex(0x99FF99), Hex(0x1A994D)});
    Icon("dat/img/char/job_blade.png", [](cairo_t* cr) {
        Pose p;
        (void)p;
        // The blade is drawn upright around (0, 0); moving to the tile's middle and turning by
        // 0.78 radians, about 45 degrees, tips it to the upper right. The restore at the end
        // undoes both.
        cairo_save(cr);
        cairo_translate(cr, 20, 20);
        cairo_rotate(cr, 0.78);
        cairo_move_to(cr, -3, 10);
        cairo_line_to(cr, -3, -14);
        cairo_line_to(cr, 0, -18);
        cairo_line_to(cr, 3, -14);
        cairo_line_to(cr, 3, 10);
        cairo_close_path(cr);
        FillShaded(cr, {1, 1, 1}, Hex(0x9AC8E8), -18, 10, 1.5);
        RoundedRect(cr, -7, 8, 14, 3, 1);
        FillShaded(cr, Hex(0xF2C14E), Hex(0xA07A20), 8, 11, 1.5);
        RoundedRect(cr, -2, 11, 4, 6, 1);
        FillShaded(cr, Hex(0x5A3A2A), Hex(0x3A2418), 11, 17, 1.5);
        cairo_restore(cr);
    });
    Icon("dat/img/char/job_shot.png", [](cairo_t* cr) {
        Glow(cr, 20, 20, 16, Hex(0x2AB0FF), 0.9);
        Ellipse(cr, 20, 20, 7, 7);
        FillRadial(cr, {1, 1, 1}, Hex(0x9AF0FF), 20, 20, 7, 1.5);
    });
    Icon("dat/img/char/job_9.png", [](cairo_t* cr) {
        Ellipse(cr, 19, 23, 11, 11);
        FillRadial(cr, Hex(0x6A6A8A), Hex(0x1A1A2A), 19, 23, 11, 2);
        RoundedRect(cr, 16, 8, 8, 6, 2);
        FillShaded(cr, Hex(0xAAAAAA), Hex(0x555555), 8, 14, 1.5);
        cairo_move_to(cr, 22, 9);
        cairo_curve_to(cr, 26, 4, 30, 6, 31, 3);
        SetColour(cr, Hex(0xE8C080));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        Glow(cr, 31, 3, 5, Hex(0xFFD040), 1);
    });
}

// The inside of the frame is 20 by 120 pixels, set in by 5, and the slice is also 20 wide, so the
// two sizes must change together.
void WriteGauge(const char* framePath, const char* slicePath, const GaugeColours& g) {
    Canvas c = NewCanvas(30, 130);
    RoundedRect(c.cr, 2, 2, 26, 126, 6);
    FillShaded(c.cr, g.frameTop, g.frameBottom, 2, 128, 2.5, g.frameEdge);
    RoundedRect(c.cr, 5, 5, 20, 120, 3);
    SetColour(c.cr, g.inside);
    cairo_fill(c.cr);
    SaveCanvas(c, framePath);
    FreeCanvas(&c);
    Canvas s = NewCanvas(20, 8);
    cairo_rectangle(s.cr, 0, 0, 20, 8);
    // The shading runs across the slice and is the same in every row, so slices stacked on one
    // another show no seams.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 20, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, g.sliceEdge.r, g.sliceEdge.g, g.sliceEdge.b);
    cairo_pattern_add_color_stop_rgb(p, 0.4, g.sliceLight.r, g.sliceLight.g, g.sliceLight.b);
    cairo_pattern_add_color_stop_rgb(p, 1, g.sliceDark.r, g.sliceDark.g, g.sliceDark.b);
    cairo_set_source(s.cr, p);
    cairo_fill(s.cr);
    cairo_pattern_destroy(p);
    SaveCanvas(s, slicePath);
    FreeCanvas(&s);
}

void WriteStrip(const std::string& path, int cells, int cellW, int cellH, const CellDrawer& draw) {
    Canvas c = NewCanvas(cells * cellW, cellH);
    for (int i = 0; i < cells; i++) {
        // Clips in cairo can only shrink, so without the save and restore the second cell's clip
        // would meet the first one's and leave nothing to draw on. The path is not restored,
        // though: a drawer that leaves one unpainted would add it to the next cell's clip.
        cairo_save(c.cr);
        cairo_rectangle(c.cr, i * cellW, 0, cellW, cellH);
        cairo_clip(c.cr);
        // Halving with 2.0 keeps the half pixel when a cell size is odd.
        draw(c.cr, i, i * cellW + cellW / 2.0, cellH / 2.0);
        cairo_restore(c.cr);
    }
    SaveCanvas(c, path);
    FreeCanvas(&c);
}
