// The fifteen enemy picture sets and the enemy bullet. Each creature faces left and is
// recognisable at a glance: its own body shape, colour and motion.
#include "art.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// Paints the enemy sprite sheets and the enemy bullet with cairo and saves them as PNG files.
// WriteEnemyArt gives Sheet a path, a cell count and a small lambda; Sheet passes it to
// WriteStrip, which clips to one cell at a time and calls back with the cell's centre. The
// creature's function then turns the cell number into a phase or a pose and paints from back to
// front, so the order of the fills decides what hides what. Sizes are in design units scaled by k,
// and y grows downwards, so a negative offset means up.
const Rgb Ink = {0.1, 0.08, 0.12};

// The cell number is the one within the picture set, not the column in the file; the two differ
// when a set is split over two files. The point is the centre of the cell and size is its edge in
// pixels.
typedef std::function<void(cairo_t*, int, double, double, double)>
    CellDraw; // cr, cell, cx, cy, size

// A sheet of square cells; first is the number of its first cell in the picture set.
void Sheet(const std::string& path, int first, int cells, int size, const CellDraw& draw) {
    // Column i becomes picture first + i: with first 4 and three cells, columns 0, 1 and 2 draw
    // pictures 4, 5 and 6. Capturing draw by reference is enough because WriteStrip makes all its
    // calls before it returns.
    WriteStrip(path, cells, size, size,
               [&](cairo_t* cr, int i, double x, double y) { draw(cr, first + i, x, y, size); });
}

// The pupil sits 0.3 r left of the centre and the highlight further up and left, which makes the
// creature look left. Callers pass r already multiplied by their k. The iris colour affects the
// pupil alone.
void Eye(cairo_t* cr, double x, double y, double r, bool angry = false,
         Rgb iris = {0.1, 0.1, 0.15}) {
    Ellipse(cr, x, y, r, r * 1.15);
    // The last argument has a floor so that it does not vanish on small eyes: r 3 would give 0.75
    // and is raised to 1.2, while r 7 gives 1.75.
    FillShaded(cr, {1, 1, 1}, Hex(0xDDE4EE), y - r, y + r, std::max(1.2, r * 0.25));
    Ellipse(cr, x - r * 0.3, y + r * 0.1, r * 0.55, r * 0.65);
    SetColour(cr, iris);
    cairo_fill(cr);
    Ellipse(cr, x - r * 0.45, y - r * 0.2, r * 0.2, r * 0.2);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
    if (angry) {
        // The brow starts 1.5 r above the centre and ends 0.9 r above it. The white reaches 1.15 r
        // up, so the line begins clear of the eye and cuts into it on the right. It must come last
        // to lie on top.
        cairo_move_to(cr, x - r * 1.2, y - r * 1.5);
        cairo_line_to(cr, x + r * 1.0, y - r * 0.9);
        SetColour(cr, Ink);
        cairo_set_line_width(cr, std::max(1.5, r * 0.35));
        cairo_stroke(cr);
    }
}

void Shadowless(cairo_t* cr) {
    (void)cr;
}

// 0: a jelly drone hovering with a propeller crown.
void Jelly(cairo_t* cr, int i, double x, double y, double s) {
    // The shape is designed on a 64 unit grid around the centre, so offsets from -32 to 32 fill
    // the cell whatever its pixel size. Frog and Beast use a 96 unit grid instead.
    double k = s / 64;
    // Cells 0 to 3 give 0, 2, 0 and -2 units, and a fifth cell would give 0 again, so the four
    // pictures loop without a jump.
    double wob = sin(i * M_PI / 2) * 2 * k;
    // The tentacles go first because their roots at y + 6 must disappear under the bell, whose
    // lower edge is at y + 8.
    for (int t = -1; t <= 1; t++) { // tentacles
        cairo_move_to(cr, x + t * 8 * k, y + 6 * k);
        cairo_curve_to(cr, x + t * 10 * k + wob, y + 16 * k, x + t * 6 * k - wob, y + 20 * k,
                       x + t * 9 * k + wob, y + 27 * k);
        SetColour(cr, Hex(0xC05AE0));
        cairo_set_line_width(cr, 4 * k);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, x - 20 * k, y + 8 * k);
    // The control points lie at y - 22, but a cubic curve does not reach them: the top of the bell
    // is at y - 14.5, which leaves the crown at y - 21 floating above it.
    cairo_curve_to(cr, x - 22 * k, y - 22 * k, x + 22 * k, y - 22 * k, x + 20 * k, y + 8 * k);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF0A8FF), Hex(0x9A3AC8), y - 18 * k, y + 8 * k, 2);
    Eye(cr, x - 8 * k, y - 4 * k, 4.5 * k);
    Eye(cr, x + 4 * k, y - 4 * k, 4.5 * k);
    // Spinning crown.
    double w = 14 * k * fabs(cos(i * M_PI / 4));
    // The changing width imitates a turning propeller: w is 14, 9.9, 0 and 9.9 units in cells 0 to
    // 3. The extra 2 units keep a narrow blade visible in cell 2, where w drops to zero.
    Ellipse(cr, x, y - 21 * k, w + 2 * k, 3 * k);
    FillShaded(cr, Hex(0xFFF08A), Hex(0xC8A02A), y - 24 * k, y - 18 * k, 1.5);
}

// 1: a marching tin knight.
void Knight(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 64;
    // Eight cells make one full stride, so this divisor has to agree with the cell count given to
    // Sheet for the knight.
    double ph = i * 2 * M_PI / 8;
    // Taking the absolute value lifts the body twice per stride, once for each leg: the rise is 2
    // units in cells 2 and 6 and nothing in cells 0 and 4.
    double bob = -fabs(sin(ph)) * 2 * k;
    // Moving y itself carries the bob into the coordinates below, so legs, armour and plume rise
    // together.
    y += bob;
    for (int leg = 0; leg < 2; leg++) {
        // The two legs get opposite angles. In cell 2 they are -0.6 and 0.6 radians, which moves
        // the feet about 7.9 units to either side; the cosine below shortens the drop so the leg
        // keeps its length of 14.
        double a = (leg ? 1 : -1) * 0.6 * sin(ph);
        Limb(cr, x + (leg ? 4 : -4) * k, y + 10 * k, x + (leg ? 4 : -4) * k - sin(a) * 14 * k,
             y + 10 * k + cos(a) * 14 * k, 6 * k, Hex(0x5A6A8A));
    }
    RoundedRect(cr, x - 12 * k, y - 8 * k, 24 * k, 22 * k, 6 * k);
    FillShaded(cr, Hex(0xC8D4E8), Hex(0x6A7A98), y - 8 * k, y + 14 * k, 2);
    Ellipse(cr, x, y - 16 * k, 13 * k, 12 * k);
    FillShaded(cr, Hex(0xE0E8F4), Hex(0x7A8AA8), y - 28 * k, y - 4 * k, 2);
    RoundedRect(cr, x - 12 * k, y - 18 * k, 14 * k, 4 * k, 1.5 * k);
    SetColour(cr, Ink);
    cairo_fill(cr);
    // This glow must follow the dark slit, which spans y - 18 to y - 14, or the slit would cover
    // it.
    Ellipse(cr, x - 8 * k, y - 16 * k, 2 * k, 1.5 * k);
    SetColour(cr, Hex(0xFF5A3A));
    cairo_fill(cr);
    // The plume starts exactly at the top of the helmet, whose centre is at y - 16 with a vertical
    // radius of 12.
    cairo_move_to(cr, x + 2 * k, y - 28 * k);
    cairo_curve_to(cr, x + 8 * k, y - 36 * k, x + 16 * k, y - 30 * k, x + 14 * k, y - 24 * k);
    SetColour(cr, Hex(0xE83A3A));
    cairo_set_line_width(cr, 4 * k);
    cairo_stroke(cr);
    // Spear held forward.
    Limb(cr, x - 24 * k, y + 2 * k + bob, x + 10 * k, y + 4 * k, 2.5 * k, Hex(0x8A5A2A));
    cairo_move_to(cr, x - 30 * k, y + 2 * k);
    cairo_line_to(cr, x - 22 * k, y - 2 * k);
    cairo_line_to(cr, x - 22 * k, y + 6 * k);
    cairo_close_path(cr);
    FillShaded(cr, {1, 1, 1}, Hex(0x9AA8C0), y - 2 * k, y + 6 * k, 1.5);
}

// 2 and 3: frogs; the cannon frog carries a barrel on its back.
void Frog(cairo_t* cr, int i, double x, double y, double s, bool cannon) {
    double k = s / 96;
    // The plain frog has two cells, sitting and airborne. The cannon frog has three: 0 fires, 1
    // sits and 2 is airborne. Changing either order means changing these tests too.
    bool air = cannon ? i == 2 : i == 1;
    bool shooting = cannon && i == 0;
    Rgb skin = cannon ? Hex(0x4AA8A0) : Hex(0x6AC84A);
    // A negative value stretches the body, since it moves the centre up 6 units and adds 6 to the
    // vertical radius. The bottom stays at y + 32 (8 - 6 + 30) while the top goes from y - 16 to y
    // - 28.
    double squash = air ? -6 * k : 0;
    if (air) {
        Limb(cr, x + 8 * k, y + 16 * k, x + 22 * k, y + 34 * k, 9 * k, Darker(skin, 0.1));
        Limb(cr, x - 10 * k, y + 16 * k, x - 26 * k, y + 30 * k, 8 * k, Darker(skin, 0.1));
    } else {
        // The folded hind leg is painted before the body, which then covers its front part.
        Ellipse(cr, x + 14 * k, y + 24 * k, 14 * k, 9 * k);
        FillShaded(cr, skin, Darker(skin, 0.3), y + 15 * k, y + 33 * k, 2);
    }
    Ellipse(cr, x, y + 8 * k + squash, 30 * k, 24 * k - squash);
    FillShaded(cr, Lighter(skin, 0.3), Darker(skin, 0.25), y - 16 * k, y + 32 * k, 2.5);
    Ellipse(cr, x - 6 * k, y + 16 * k + squash, 18 * k, 12 * k);
    FillShaded(cr, Hex(0xF4F0C8), Hex(0xD8D0A0), y + 4 * k, y + 28 * k, 0);
    if (cannon) {
        RoundedRect(cr, x - 4 * k, y - 26 * k, 34 * k, 16 * k, 6 * k);
        FillShaded(cr, Hex(0x8A8AA0), Hex(0x3A3A50), y - 26 * k, y - 10 * k, 2);
        Ellipse(cr, x - 4 * k, y - 18 * k, 4 * k, 7 * k);
        SetColour(cr, Ink);
        cairo_fill(cr);
        if (shooting) {
            Glow(cr, x - 12 * k, y - 18 * k, 18 * k, Hex(0xFFD040), 1);
            Ellipse(cr, x - 12 * k, y - 18 * k, 6 * k, 6 * k);
            SetColour(cr, {1, 1, 0.8});
            cairo_fill(cr);
        }
    }
    // The eyes come after the barrel because the right one, at x + 2, overlaps the muzzle and has
    // to stay in front. Passing cannon as the angry flag gives a brow to the cannon frog and none
    // to the plain one.
    Eye(cr, x - 18 * k, y - 12 * k + squash, 7 * k, cannon);
    Eye(cr, x + 2 * k, y - 14 * k + squash, 7 * k, cannon);
    cairo_move_to(cr, x - 28 * k, y + 4 * k + squash);
    // The ends of the mouth follow the body but the middle control points do not, so the curve
    // gets deeper in the air: its left end rises from y + 4 to y - 2 while the controls stay at y
    // + 10.
    cairo_curve_to(cr, x - 20 * k, y + 10 * k, x - 8 * k, y + 10 * k, x, y + 5 * k + squash);
    SetColour(cr, Ink);
    cairo_set_line_width(cr, 2 * k);
    cairo_stroke(cr);
}

// 4: a bat.
void Bat(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 64;
    // Cells 0 to 3 give 1, 0, -1 and 0: wings up, level, down, level. Cells 1 and 3 are therefore
    // the same picture, seen once on the way down and once on the way up.
    double flap = cos(i * M_PI / 2);
    // Multiplying the x offsets by side mirrors one wing into the other, so a change to the shape
    // applies to both.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x + side * 6 * k, y - 2 * k);
        // Flap moves the upper edge and the tip; the lower edge and the root stay put. The tip is
        // at y - 6 in cell 0 and at y + 10 in cell 2.
        cairo_curve_to(cr, x + side * 16 * k, y - 18 * k * flap - 4 * k, x + side * 28 * k,
                       y - 14 * k * flap, x + side * 30 * k, y - 8 * k * flap + 2 * k);
        cairo_curve_to(cr, x + side * 24 * k, y + 4 * k, x + side * 18 * k, y, x + side * 14 * k,
                       y + 6 * k);
        cairo_curve_to(cr, x + side * 10 * k, y + 2 * k, x + side * 8 * k, y + 6 * k,
                       x + side * 6 * k, y + 6 * k);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0x7A4AA8), Hex(0x3A1A5A), y - 20 * k, y + 8 * k, 2);
    }
    // The body hides the wing roots, which start 6 units from the centre, well inside its radius
    // of 11.
    Ellipse(cr, x, y + 2 * k, 11 * k, 11 * k);
    FillShaded(cr, Hex(0x8A5AB8), Hex(0x4A2A6A), y - 9 * k, y + 13 * k, 2);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x + side * 3 * k, y - 7 * k);
        cairo_line_to(cr, x + side * 8 * k, y - 16 * k);
        cairo_line_to(cr, x + side * 10 * k, y - 5 * k);
        FillShaded(cr, Hex(0x8A5AB8), Hex(0x4A2A6A), y - 16 * k, y - 5 * k, 1.5);
    }
    Eye(cr, x - 5 * k, y, 3.5 * k, true, Hex(0xE82A2A));
    Eye(cr, x + 3 * k, y, 3.5 * k, true, Hex(0xE82A2A));
    cairo_move_to(cr, x - 5 * k, y + 7 * k);
    cairo_line_to(cr, x - 3 * k, y + 11 * k);
    cairo_line_to(cr, x - 1 * k, y + 7 * k);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// 5: an armoured snail.
void Snail(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 64;
    // The head reaches forward by 0, 2, 0 and -2 units. The tail end of the body at x + 26 does
    // not use this value, so the snail lengthens and shortens instead of sliding.
    double stretch = sin(i * M_PI / 2) * 2 * k;
    cairo_move_to(cr, x - 26 * k - stretch, y + 22 * k);
    cairo_curve_to(cr, x - 28 * k - stretch, y + 4 * k, x - 20 * k, y + 2 * k, x - 14 * k,
                   y + 10 * k);
    cairo_line_to(cr, x + 26 * k, y + 14 * k);
    cairo_line_to(cr, x + 26 * k, y + 24 * k);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xE8C8A0), Hex(0xA07A5A), y + 2 * k, y + 24 * k, 2);
    for (int side = 0; side < 2; side++) {
        // The stalks take the same stretch as the head; without it the eyes would come loose from
        // the neck as it moves.
        double ex = x - 24 * k - stretch + side * 6 * k;
        Limb(cr, ex, y + 6 * k, ex - 2 * k, y - 6 * k, 2 * k, Hex(0xE8C8A0));
        Eye(cr, ex - 2 * k, y - 8 * k, 3 * k);
    }
    Ellipse(cr, x + 6 * k, y - 2 * k, 20 * k, 18 * k);
    FillRadial(cr, Hex(0xC0E0FF), Hex(0x3A5A8A), x + 6 * k, y - 2 * k, 20 * k, 2.5);
    // The radius runs through 14, 9 and 4. The arcs cover 5 radians of the circle and so leave a
    // gap, which turns by 0.2 radians per cell and makes the shell appear to roll.
    for (int r = 14; r > 2; r -= 5) {
        cairo_arc(cr, x + 6 * k, y - 2 * k, r * k, 0.5 + i * 0.2, 5.5 + i * 0.2);
        SetColour(cr, Hex(0x1A2A4A));
        cairo_set_line_width(cr, 1.8 * k);
        // Stroking clears the path. If the arcs were gathered in one path, cairo would join the
        // end of one to the start of the next with a straight line.
        cairo_stroke(cr);
    }
}

// 6: a scuttling beetle (seven cells over two files).
void Beetle(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 64;
    // The seven cells form one cycle across both files. It works because i keeps counting in the
    // second file; starting that one at 0 would make the legs jump back.
    double ph = i * 2 * M_PI / 7;
    for (int leg = 0; leg < 3; leg++) {
        double lx = x - 10 * k + leg * 10 * k;
        // The legs are 2 radians apart, close to a third of a turn, so the three feet never swing
        // in step.
        double a = sin(ph + leg * 2) * 5 * k;
        Limb(cr, lx, y + 8 * k, lx - 5 * k + a, y + 20 * k, 2.5 * k, Hex(0x2A2A3A));
    }
    Ellipse(cr, x + 3 * k, y, 22 * k, 14 * k);
    FillShaded(cr, Hex(0xFF6A4A), Hex(0xA0201A), y - 14 * k, y + 14 * k, 2.5);
    cairo_move_to(cr, x + 3 * k, y - 14 * k);
    cairo_line_to(cr, x + 3 * k, y + 10 * k);
    SetColour(cr, Ink);
    cairo_set_line_width(cr, 2 * k);
    cairo_stroke(cr);
    for (int d = 0; d < 3; d++) {
        // The spots land at x - 6, x + 6 and x + 18, and the odd one is 6 units lower, which gives
        // a zigzag.
        Ellipse(cr, x - 6 * k + d * 12 * k, y - 4 * k + (d % 2) * 6 * k, 3 * k, 3 * k);
        SetColour(cr, Ink);
        cairo_fill(cr);
    }
    // The head is painted over the shell: it spans x - 29 to x - 11 while the shell begins at x -
    // 19.
    Ellipse(cr, x - 20 * k, y + 2 * k, 9 * k, 8 * k);
    FillShaded(cr, Hex(0x3A3A4A), Hex(0x1A1A22), y - 6 * k, y + 10 * k, 2);
    Eye(cr, x - 23 * k, y, 3 * k);
    Limb(cr, x - 24 * k, y - 4 * k, x - 32 * k, y - 12 * k + sin(ph) * 2 * k, 1.5 * k,
         Hex(0x2A2A3A));
}

// 7: a stone turret with a cannon (one picture).
void Turret(cairo_t* cr, double x, double y, double s) {
    double k = s / 64;
    cairo_move_to(cr, x - 22 * k, y + 30 * k);
    cairo_line_to(cr, x - 16 * k, y - 4 * k);
    cairo_line_to(cr, x + 16 * k, y - 4 * k);
    cairo_line_to(cr, x + 22 * k, y + 30 * k);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xB0A890), Hex(0x5A5040), y - 4 * k, y + 30 * k, 2.5);
    for (int row = 0; row < 3; row++) {
        cairo_move_to(cr, x - 20 * k, y + 4 * k + row * 9 * k);
        cairo_line_to(cr, x + 20 * k, y + 4 * k + row * 9 * k);
    }
    // The three move_to calls start separate pieces of one path, so a single stroke draws all the
    // joints in the same see-through colour.
    SetColour(cr, Hex(0x4A4030), 0.6);
    cairo_set_line_width(cr, 1.2 * k);
    cairo_stroke(cr);
    Ellipse(cr, x, y - 8 * k, 16 * k, 12 * k);
    FillRadial(cr, Hex(0x8A9AB0), Hex(0x2A3040), x, y - 8 * k, 16 * k, 2.5);
    RoundedRect(cr, x - 30 * k, y - 14 * k, 26 * k, 10 * k, 4 * k);
    FillShaded(cr, Hex(0x6A7A90), Hex(0x1A2030), y - 14 * k, y - 4 * k, 2);
    Eye(cr, x + 2 * k, y - 10 * k, 4 * k, true, Hex(0xFF3A2A));
}

// 8: a wisp that chases: a blue flame with a face.
void Wisp(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 64;
    // The glow has to be painted before the flame, which would otherwise be tinted by it.
    Glow(cr, x, y, 28 * k, Hex(0x6AD8FF), 0.6);
    double f = sin(i * M_PI / 2) * 3 * k;
    cairo_move_to(cr, x - 14 * k, y + 6 * k);
    // Only the tip takes the flicker, 3 units to either side, so the face below holds still.
    cairo_curve_to(cr, x - 16 * k, y - 10 * k, x - 4 * k, y - 14 * k, x + 6 * k + f, y - 26 * k);
    cairo_curve_to(cr, x + 6 * k, y - 14 * k, x + 18 * k, y - 10 * k, x + 14 * k, y + 6 * k);
    // This curve ends at the point where the first one began, so the outline is complete without
    // cairo_close_path.
    cairo_curve_to(cr, x + 10 * k, y + 18 * k, x - 10 * k, y + 18 * k, x - 14 * k, y + 6 * k);
    FillShaded(cr, Hex(0xE8FAFF), Hex(0x2A9AE8), y - 26 * k, y + 16 * k, 2);
    Eye(cr, x - 6 * k, y + 2 * k, 3.5 * k);
    Eye(cr, x + 3 * k, y + 2 * k, 3.5 * k);
}

// 9: a balloon with one big eye.
void Balloon(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 64;
    cairo_move_to(cr, x, y + 18 * k);
    // Here the cell number is used directly as an angle in radians: the first control point moves
    // by about 0, 3.4, 3.6 and 0.6 units. Both ends of the string are fixed, so it bends without
    // leaving the balloon.
    cairo_curve_to(cr, x + 4 * k * sin(i), y + 24 * k, x - 4 * k, y + 26 * k, x + 2 * k,
                   y + 31 * k);
    SetColour(cr, Hex(0xE0E0E0));
    cairo_set_line_width(cr, 1.5 * k);
    cairo_stroke(cr);
    Ellipse(cr, x, y - 2 * k, 20 * k, 21 * k);
    FillRadial(cr, Hex(0xFFB8C8), Hex(0xD03A6A), x, y - 2 * k, 21 * k, 2.5);
    // In cell 3 the white shrinks from a vertical radius of 11 to 2.2. The test below then leaves
    // out the pupil, which is 6 units in radius and would stick out of the closed eye.
    double blink = i == 3 ? 0.2 : 1.0;
    Ellipse(cr, x - 2 * k, y - 2 * k, 11 * k, 11 * k * blink);
    FillShaded(cr, {1, 1, 1}, Hex(0xDDE4EE), y - 13 * k, y + 9 * k, 2);
    if (blink > 0.5) {
        Ellipse(cr, x - 5 * k, y - 1 * k, 6 * k, 6 * k);
        SetColour(cr, Hex(0x3A1A4A));
        cairo_fill(cr);
        Ellipse(cr, x - 7 * k, y - 4 * k, 2 * k, 2 * k);
        SetColour(cr, {1, 1, 1});
        cairo_fill(cr);
    }
}

// 10: a moth looping in the air.
void Moth(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 64;
    // The cosine is shifted into the range 0 to 1, giving 1, 0.5, 0 and 0.5 for the four cells.
    double flap = 0.5 + 0.5 * cos(i * M_PI / 2);
    for (int side = -1; side <= 1; side += 2) {
        // The wings rise and grow together: the centre goes from y - 8 to y - 2 and the vertical
        // radius from 14 to 7 between cells 0 and 2. The blue spot uses the same centre and the
        // same factor, so it stays in place on the wing.
        Ellipse(cr, x + side * 13 * k, y - 6 * k * flap - 2 * k, 12 * k,
                14 * k * (0.5 + flap * 0.5));
        FillRadial(cr, Hex(0xFFF4B0), Hex(0xE89A2A), x + side * 13 * k, y - 6 * k, 14 * k, 2);
        Ellipse(cr, x + side * 13 * k, y - 6 * k * flap - 2 * k, 4 * k, 4 * k * (0.5 + flap * 0.5));
        SetColour(cr, Hex(0x3A6AE8));
        cairo_fill(cr);
    }
    // The inner wing edges are 1 unit from the centre, so the body, 6 units wide on either side,
    // must come later to cover the join.
    Ellipse(cr, x, y + 4 * k, 6 * k, 14 * k);
    FillShaded(cr, Hex(0xA07A5A), Hex(0x5A3A2A), y - 10 * k, y + 18 * k, 2);
    Eye(cr, x - 3 * k, y - 6 * k, 2.8 * k);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x + side * 2 * k, y - 10 * k);
        cairo_curve_to(cr, x + side * 4 * k, y - 18 * k, x + side * 8 * k, y - 20 * k,
                       x + side * 10 * k, y - 18 * k);
    }
    SetColour(cr, Ink);
    cairo_set_line_width(cr, 1.5 * k);
    cairo_stroke(cr);
}

// 11: a pacing boar (cells 1..4 walk, 0 stands).
void Boar(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 64;
    double ph = i * M_PI / 2;
    for (int leg = 0; leg < 4; leg++) {
        double lx = x - 14 * k + leg * 9 * k;
        // Cell 0 needs its own case: the offset of 1.6 radians per leg would spread the feet even
        // at phase 0. Cells 1 to 4 cover a whole turn, with each leg about a quarter behind the
        // one before it.
        double a = i == 0 ? 0 : sin(ph + leg * 1.6) * 4 * k;
        Limb(cr, lx, y + 10 * k, lx + a, y + 22 * k, 5 * k, Hex(0x5A3A2A));
    }
    Ellipse(cr, x + 2 * k, y + 2 * k, 24 * k, 14 * k);
    FillShaded(cr, Hex(0xA8744A), Hex(0x5A341A), y - 12 * k, y + 16 * k, 2.5);
    for (int b = 0; b < 5; b++) {
        // Neighbouring bristles share a corner: the first spans x - 6 to x, the second x to x + 6,
        // up to x + 24. They collect in one path and are filled together after the loop.
        cairo_move_to(cr, x - 6 * k + b * 6 * k, y - 10 * k);
        cairo_line_to(cr, x - 3 * k + b * 6 * k, y - 17 * k);
        cairo_line_to(cr, x + b * 6 * k, y - 10 * k);
    }
    FillShaded(cr, Hex(0x4A2A1A), Hex(0x2A1A0A), y - 17 * k, y - 10 * k, 0);
    Ellipse(cr, x - 22 * k, y + 2 * k, 9 * k, 8 * k);
    FillShaded(cr, Hex(0xB8845A), Hex(0x6A442A), y - 6 * k, y + 10 * k, 2);
    Ellipse(cr, x - 29 * k, y + 4 * k, 3 * k, 4 * k);
    FillShaded(cr, Hex(0xE8A8A0), Hex(0xB87070), y, y + 8 * k, 1.5);
    cairo_move_to(cr, x - 24 * k, y + 8 * k);
    cairo_curve_to(cr, x - 28 * k, y + 10 * k, x - 30 * k, y + 6 * k, x - 31 * k, y + 2 * k);
    SetColour(cr, {1, 1, 0.95});
    cairo_set_line_width(cr, 2.5 * k);
    cairo_stroke(cr);
    Eye(cr, x - 20 * k, y - 1 * k, 2.8 * k, true);
}

// 12: a sky fish drifting left.
void SkyFish(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 64;
    // Both rear corners of the tail move by this amount, 0, 5, 0 and -5 units, while its root at x
    // + 16 stays fixed under the body, which reaches x + 18.
    double tail = sin(i * M_PI / 2) * 5 * k;
    cairo_move_to(cr, x + 16 * k, y);
    cairo_line_to(cr, x + 28 * k, y - 10 * k + tail);
    cairo_line_to(cr, x + 28 * k, y + 10 * k + tail);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x8AE8F0), Hex(0x2A8AB0), y - 10 * k, y + 10 * k, 2);
    Ellipse(cr, x - 2 * k, y, 20 * k, 12 * k);
    FillShaded(cr, Hex(0xB8F4FF), Hex(0x3A9AC8), y - 12 * k, y + 12 * k, 2.5);
    cairo_move_to(cr, x - 4 * k, y - 11 * k);
    cairo_curve_to(cr, x + 2 * k, y - 22 * k, x + 10 * k, y - 18 * k, x + 10 * k, y - 9 * k);
    FillShaded(cr, Hex(0x8AE8F0), Hex(0x2A8AB0), y - 20 * k, y - 9 * k, 2);
    Eye(cr, x - 12 * k, y - 2 * k, 3.5 * k);
    for (int b = 0; b < 3; b++) {
        Ellipse(cr, x - 30 * k - b * 4 * k, y - 8 * k - b * 6 * k - i * k, (2 - b * 0.4) * k,
                (2 - b * 0.4) * k);
        SetColour(cr, Hex(0xE0FAFF), 0.8);
        cairo_fill(cr);
    }
}

// 13: a rising flame spirit.
void Flame(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 64;
    Glow(cr, x, y, 30 * k, Hex(0xFF8A2A), 0.6);
    // The value is added to the left tongue and subtracted from the right, so they lean towards or
    // away from each other. In cell 1 the tips are at x and x + 4, in cell 3 at x - 8 and x + 12.
    double f = sin(i * M_PI / 2) * 4 * k;
    cairo_move_to(cr, x - 16 * k, y + 8 * k);
    cairo_curve_to(cr, x - 18 * k, y - 8 * k, x - 8 * k + f, y - 14 * k, x - 4 * k + f, y - 28 * k);
    cairo_curve_to(cr, x + 2 * k, y - 16 * k, x + 10 * k - f, y - 22 * k, x + 8 * k - f,
                   y - 30 * k);
    cairo_curve_to(cr, x + 18 * k, y - 16 * k, x + 20 * k, y - 2 * k, x + 16 * k, y + 8 * k);
    cairo_curve_to(cr, x + 12 * k, y + 20 * k, x - 12 * k, y + 20 * k, x - 16 * k, y + 8 * k);
    FillShaded(cr, Hex(0xFFF4A0), Hex(0xE8401A), y - 30 * k, y + 18 * k, 2);
    Eye(cr, x - 7 * k, y + 2 * k, 3.5 * k, true);
    Eye(cr, x + 3 * k, y + 2 * k, 3.5 * k, true);
}

// 14: a horned beast that dashes (cell 4: charging).
void Beast(cairo_t* cr, int i, double x, double y, double s) {
    double k = s / 96;
    bool charge = i == 4;
    double ph = i * M_PI / 2;
    // The lean lowers the body, head and eye by 6 units for the charge. In the walking cells it is
    // 0 and the same sums apply.
    double lean = charge ? 6 * k : 0;
    for (int leg = 0; leg < 2; leg++) {
        double lx = x - 8 * k + leg * 22 * k;
        // While charging, the legs are thrown 10 units apart from their roots, front one forward.
        // While walking, the offset of 3 radians is nearly half a turn, so they swing in
        // opposition: in cell 1 by about 5 and -5 units.
        double a = charge ? (leg ? 10 : -10) * k : sin(ph + leg * 3) * 5 * k;
        Limb(cr, lx, y + 14 * k, lx + a, y + 36 * k, 10 * k, Hex(0x3A3A5A));
    }
    Ellipse(cr, x + 6 * k, y + 4 * k + lean, 32 * k, 24 * k);
    FillShaded(cr, Hex(0x8A8AC8), Hex(0x3A3A6A), y - 20 * k, y + 28 * k, 3);
    cairo_move_to(cr, x - 6 * k, y - 18 * k);
    cairo_curve_to(cr, x + 10 * k, y - 30 * k, x + 30 * k, y - 20 * k, x + 36 * k, y - 4 * k);
    SetColour(cr, Hex(0xE8E0FF), 0.7);
    cairo_set_line_width(cr, 5 * k);
    cairo_stroke(cr);
    Ellipse(cr, x - 24 * k, y + 6 * k + lean, 17 * k, 15 * k);
    FillShaded(cr, Hex(0x9A9AD8), Hex(0x4A4A7A), y - 9 * k, y + 21 * k, 3);
    cairo_move_to(cr, x - 28 * k, y - 6 * k + lean);
    cairo_curve_to(cr, x - 40 * k, y - 12 * k, x - 44 * k, y - 24 * k, x - 38 * k, y - 34 * k);
    cairo_curve_to(cr, x - 36 * k, y - 22 * k, x - 30 * k, y - 16 * k, x - 20 * k, y - 10 * k);
    FillShaded(cr, Hex(0xFFF8E0), Hex(0xC8B88A), y - 34 * k, y - 6 * k, 2);
    Eye(cr, x - 28 * k, y + 2 * k + lean, 4.5 * k, true, Hex(0xFFD02A));
    if (charge) {
        // The speed lines trail on the right, as the beast faces left. They end at x + 46, just
        // inside the half width of 48 where the cell is clipped.
        for (int l = 0; l < 3; l++) {
            cairo_move_to(cr, x + 40 * k, y - 10 * k + l * 14 * k);
            cairo_line_to(cr, x + 46 * k, y - 10 * k + l * 14 * k);
        }
        SetColour(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 3 * k);
        cairo_stroke(cr);
    }
}

} // namespace

// The cell counts here belong with the sums in the drawing functions: the knight divides its turn
// by 8, the beetle by 7 over two files, and the quarter-turn creatures repeat after four. Changing
// a count alone breaks the loop. The paths are relative, so the result lands under the current
// directory.
void WriteEnemyArt() {
    Sheet("dat/img/enemy/enemy00.png", 0, 4, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Jelly(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy01.png", 0, 8, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Knight(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy02.png", 0, 2, 96,
          [](cairo_t* cr, int i, double x, double y, double s) { Frog(cr, i, x, y, s, false); });
    Sheet("dat/img/enemy/enemy03.png", 0, 3, 96,
          [](cairo_t* cr, int i, double x, double y, double s) { Frog(cr, i, x, y, s, true); });
    Sheet("dat/img/enemy/enemy04.png", 0, 4, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Bat(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy05.png", 0, 4, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Snail(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy06-1.png", 0, 4, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Beetle(cr, i, x, y, s); });
    // These are pictures 4 to 6 of the beetle, continuing the walk begun in the first file.
    Sheet("dat/img/enemy/enemy06-2.png", 4, 3, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Beetle(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy07.png", 0, 1, 64,
          [](cairo_t* cr, int, double x, double y, double s) { Turret(cr, x, y, s); });
    Sheet("dat/img/enemy/enemy08.png", 0, 4, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Wisp(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy09.png", 0, 4, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Balloon(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy10.png", 0, 4, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Moth(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy11.png", 0, 5, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Boar(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy12.png", 0, 4, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { SkyFish(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy13.png", 0, 4, 64,
          [](cairo_t* cr, int i, double x, double y, double s) { Flame(cr, i, x, y, s); });
    Sheet("dat/img/enemy/enemy14.png", 0, 5, 96,
          [](cairo_t* cr, int i, double x, double y, double s) { Beast(cr, i, x, y, s); });
    // The enemy bullet: a hot pink orb (radius 10 in play), pointing left.
    Canvas c = NewCanvas(28, 28);
    // The glow's radius of 14 takes it right to the edge of the 28 pixel canvas; the solid core
    // has half that radius.
    Glow(c.cr, 14, 14, 14, Hex(0xFF4A9A), 0.9);
    Ellipse(c.cr, 14, 14, 7, 7);
    FillRadial(c.cr, {1, 1, 1}, Hex(0xFF7AB8), 14, 14, 7, 1.5, Hex(0x8A1A4A));
    SaveCanvas(c, "dat/img/enemy/e_bullet.png");
    FreeCanvas(&c);
    Shadowless(nullptr);
}
