/*
 * Draws cartoon characters that face left, as whole figures or as head-and-shoulder portraits,
 * from a Look (colours, hair, extras) and a Pose or mood. DrawFigure and DrawBust paint the body
 * and both call DrawHead, which layers hair, skull, face and fringe. There is no depth test:
 * whatever is drawn later covers what came before, so the order of the calls is what puts a part
 * in front or behind. Positions are multiples of the scale s, the head radius r or the portrait
 * size. The parts share only the cairo context, whose matrix the callers set up first.
 */
#include "figure.h"

#include <algorithm>
#include <cmath>

// The values of these looks are positional and have to follow the field order of Look. Hex runs at
// program start, not at compile time, so a static object in another source file must not rely on
// them being filled in yet.
const Look LookPakuso = {Hex(0xFFD9B8),
                         Hex(0x3A2A4A),
                         Hex(0x2F6FD8),
                         Hex(0x2E8BD9),
                         Hex(0xF2C14E),
                         Hex(0x3B3F6B),
                         Hex(0x7A4A2A),
                         Hex(0xCFE3F0),
                         HairSpiky,
                         ExtraScarf,
                         1.0};
const Look LookWumo = {Hex(0xF1D2B0), Hex(0xF4F1E8), Hex(0x3E5F3A), Hex(0x6FA04C),
                       Hex(0xE9D27A), Hex(0x5B7A3A), Hex(0x6B4A2A), Hex(0xB8A27A),
                       HairHat,       ExtraRobe,     1.05};
const Look LookDorvi = {Hex(0xE8C4A0),
                        Hex(0x5A5E6E),
                        Hex(0x9A2020),
                        Hex(0x8E98A8),
                        Hex(0xC83A3A),
                        Hex(0x4A4E5E),
                        Hex(0x3A3E4E),
                        Hex(0xDDE4EE),
                        HairHelmet,
                        ExtraArmour,
                        0.9};
const Look LookBixo = {Hex(0xC8864A), Hex(0x8A4A22), Hex(0xFFD040), Hex(0x7A3A1A),
                       Hex(0xF0E0C0), Hex(0x5A2A12), Hex(0x3A1A0A), Hex(0xF4F0E0),
                       HairBeast,     ExtraTail,     0.95};
const Look LookPim = {Hex(0xFFE0C8), Hex(0xFF8A3A), Hex(0xD02A6A), Hex(0x7A3AB8),
                      Hex(0xFFC24A), Hex(0x4A2A7A), Hex(0x3A2050), Hex(0xFFE08A),
                      HairHat,       ExtraRobe,     1.05};
const Look LookMosenda = {Hex(0xF6E2DA), Hex(0x2A5A6A), Hex(0x3AB8A0), Hex(0x2A3A5A),
                          Hex(0xE86A9A), Hex(0x1A2A4A), Hex(0x2A2030), Hex(0xE0E8F0),
                          HairBun,       ExtraRobe,     0.95};
const Look LookKelfia = {Hex(0xF4E8F4), Hex(0xE8E8FF), Hex(0x9A3AE8), Hex(0x2A1A4A),
                         Hex(0xB88AFF), Hex(0x1A1030), Hex(0x2A1A3A), Hex(0xD8C8FF),
                         HairLong,      ExtraWings,    0.95};

namespace {

// The same dark tone that Limb and the default outlines use, so that strokes made here match them.
const Rgb Ink = {0.1, 0.08, 0.12};

// The gradient spans exactly the height of the ellipse, from 25% lighter at the top to 15% darker
// at the bottom.
void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double outline = 2) {
    Ellipse(cr, cx, cy, rx, ry);
    FillShaded(cr, Lighter(c, 0.25), Darker(c, 0.15), cy - ry, cy + ry, outline);
}

// Eyes, brows and mouth for a face looking left; (0, 0) is the head's centre.
void Face(cairo_t* cr, double r, const Look& look, int mood) {
    double ey = r * 0.12;
    double ex[2] = {-r * 0.55, -r * 0.05}; // the far eye (front) and the near eye
    double ew = r * 0.13, eh = r * 0.22;
    for (int i = 0; i < 2; i++) {
        // The far eye is 20% narrower, which suggests a head turned to the left.
        double x = ex[i], w = i == 0 ? ew * 0.8 : ew;
        cairo_save(cr);
        switch (mood) {
        case MoodSmile:
        case MoodLaugh:
            // Closed, smiling eyes: the control points lie above the two ends, so the line arches
            // upwards.
            cairo_move_to(cr, x - w, ey + eh * 0.1);
            cairo_curve_to(cr, x - w * 0.5, ey - eh * 0.6, x + w * 0.5, ey - eh * 0.6, x + w,
                           ey + eh * 0.1);
            SetColour(cr, Ink);
            cairo_set_line_width(cr, r * 0.06);
            cairo_stroke(cr);
            break;
        case MoodHurt:
        case MoodBeaten:
            // Eyes squeezed shut, drawn as a ">" whose point is to the right.
            cairo_move_to(cr, x - w, ey - eh * 0.5);
            cairo_line_to(cr, x + w, ey);
            cairo_line_to(cr, x - w, ey + eh * 0.5);
            SetColour(cr, Ink);
            cairo_set_line_width(cr, r * 0.05);
            cairo_stroke(cr);
            break;
        default: {
            // Surprise opens the eye 15% taller and smugness cuts it to 60%. Iris and pupil
            // heights use the same factor, so they shrink along with the white and do not spill
            // over a narrowed eye.
            double scaleH = mood == MoodSurprised ? 1.15 : mood == MoodSmug ? 0.6 : 1.0;
            Ellipse(cr, x, ey, w, eh * scaleH);
            SetColour(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            SetColour(cr, Ink);
            cairo_set_line_width(cr, r * 0.035);
            cairo_stroke(cr);
            // A smaller iris leaves more white showing, which adds to the surprised look.
            double iris = mood == MoodSurprised ? 0.55 : 0.75;
            // Iris and pupil sit 0.2 w to the left, the way the face looks. With the usual 0.75
            // the iris reaches 0.2 + 0.75 = 0.95 w from the eye's centre, just inside the white.
            Ellipse(cr, x - w * 0.2, ey + eh * 0.08, w * iris, eh * iris * scaleH);
            FillShaded(cr, Lighter(look.eye, 0.3), Darker(look.eye, 0.3), ey - eh, ey + eh, 0);
            Ellipse(cr, x - w * 0.2, ey + eh * 0.1, w * 0.35, eh * 0.35 * scaleH);
            SetColour(cr, Ink);
            cairo_fill(cr);
            // The highlight comes last, because it has to lie on top of iris and pupil.
            Ellipse(cr, x - w * 0.45, ey - eh * 0.35 * scaleH, w * 0.25, eh * 0.2);
            SetColour(cr, {1, 1, 1});
            cairo_fill(cr);
        }
        }
        // Brows.
        double tilt = mood == MoodAngry || mood == MoodDetermined ? 0.18
                      : mood == MoodSad                           ? -0.16
                                                                  : 0.0;
        double by = ey - eh - r * 0.12 - (mood == MoodSurprised ? r * 0.06 : 0);
        // The nose is between the eyes, so the inner end is the right one for the far eye and the
        // left one for the near eye. Mixing them up would turn an angry face into a sad one.
        double inner = i == 0 ? x + w : x - w; // the end nearer the nose
        double outer = i == 0 ? x - w : x + w;
        // y grows downwards, so a positive tilt lowers the inner end and raises the outer one into
        // a frown. With r = 100 and tilt 0.18 each end moves 5.4 units; the negative tilt of
        // MoodSad lifts the inner ends instead.
        cairo_move_to(cr, outer, by - tilt * r * 0.3);
        cairo_line_to(cr, inner, by + tilt * r * 0.3);
        SetColour(cr, Darker(look.hair, 0.3));
        cairo_set_line_width(cr, r * 0.05);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Cheek blush.
    Ellipse(cr, -r * 0.2, ey + r * 0.28, r * 0.12, r * 0.06);
    SetColour(cr, Hex(0xFF7A8A), 0.35);
    cairo_fill(cr);
    // Mouth.
    double mx = -r * 0.36, my = r * 0.5;
    cairo_save(cr);
    SetColour(cr, Ink);
    cairo_set_line_width(cr, r * 0.045);
    switch (mood) {
    case MoodSmile:
    case MoodSmug:
        // The control points lie below the corners, so the mouth curves up at its ends. MoodSad
        // and MoodBeaten place them above the corners for the opposite curve.
        cairo_move_to(cr, mx - r * 0.12, my - r * 0.03);
        cairo_curve_to(cr, mx - r * 0.05, my + r * 0.06, mx + r * 0.05, my + r * 0.06,
                       mx + r * 0.12, my - r * 0.04);
        cairo_stroke(cr);
        break;
    case MoodLaugh:
    case MoodSurprised:
    case MoodHurt:
    case MoodAngry: {
        // Only the height of the open mouth varies: 0.12 r for laughing, 0.1 r for surprise and
        // 0.07 r for hurt and angry.
        double open = mood == MoodLaugh ? 0.12 : mood == MoodSurprised ? 0.1 : 0.07;
        Ellipse(cr, mx, my + r * 0.02, r * 0.1, r * open);
        SetColour(cr, Hex(0x8A2A3A));
        cairo_fill_preserve(cr);
        SetColour(cr, Ink);
        cairo_stroke(cr);
        break;
    }
    case MoodSad:
    case MoodBeaten:
        cairo_move_to(cr, mx - r * 0.1, my + r * 0.05);
        cairo_curve_to(cr, mx - r * 0.04, my - r * 0.03, mx + r * 0.04, my - r * 0.03, mx + r * 0.1,
                       my + r * 0.05);
        cairo_stroke(cr);
        break;
    default:
        cairo_move_to(cr, mx - r * 0.08, my);
        cairo_line_to(cr, mx + r * 0.08, my);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Paints the hair that belongs behind the head, so it has to run before the skull, which covers
// its inner part. Only HairLong and HairBun have such a part; other styles draw nothing here.
void HairBack(cairo_t* cr, double r, const Look& look) {
    if (look.hairStyle == HairLong) {
        cairo_move_to(cr, -r * 0.2, -r * 0.6);
        cairo_curve_to(cr, r * 1.4, -r * 0.4, r * 1.3, r * 1.6, r * 0.7, r * 2.1);
        cairo_curve_to(cr, r * 0.2, r * 1.5, r * 0.3, r * 0.6, -r * 0.2, r * 0.2);
        cairo_close_path(cr);
        FillShaded(cr, Lighter(look.hair, 0.1), Darker(look.hair, 0.25), -r, r * 2, r * 0.05);
    } else if (look.hairStyle == HairBun) {
        Blob(cr, r * 0.75, -r * 0.55, r * 0.42, r * 0.4, look.hair, r * 0.05);
    }
}

// Paints hair, helmet or hat over the finished face. Each outline runs over the crown and returns
// across the forehead, which leaves the features uncovered. An unknown style draws nothing.
void HairFront(cairo_t* cr, double r, const Look& look) {
    cairo_save(cr);
    double line = r * 0.05;
    switch (look.hairStyle) {
    case HairSpiky: {
        cairo_move_to(cr, -r * 1.05, r * 0.0);
        // Outline points in units of r, from the forehead over the crown to the back of the head.
        // Tips and notches follow one another, so a new spike needs a point of each kind in the
        // right place in the list.
        const double spikes[][2] = {{-1.15, -0.55}, {-0.7, -0.55}, {-0.85, -1.15}, {-0.25, -0.9},
                                    {-0.1, -1.35},  {0.3, -0.95},  {0.75, -1.15},  {0.75, -0.6},
                                    {1.25, -0.45},  {0.95, -0.05}, {1.15, 0.35},   {0.8, 0.4}};
        for (auto& s : spikes)
            cairo_line_to(cr, s[0] * r, s[1] * r);
        cairo_line_to(cr, r * 0.55, r * 0.1);
        cairo_curve_to(cr, r * 0.1, -r * 0.35, -r * 0.5, -r * 0.25, -r * 1.05, r * 0.0);
        cairo_close_path(cr);
        FillShaded(cr, Lighter(look.hair, 0.25), Darker(look.hair, 0.1), -r * 1.3, r * 0.4, line);
        break;
    }
    case HairLong:
    case HairBun:
        cairo_move_to(cr, -r * 1.02, r * 0.1);
        cairo_curve_to(cr, -r * 1.1, -r * 1.1, r * 1.1, -r * 1.3, r * 1.0, r * 0.3);
        cairo_curve_to(cr, r * 0.6, -r * 0.2, r * 0.0, -r * 0.5, -r * 0.5, -r * 0.3);
        cairo_curve_to(cr, -r * 0.7, -r * 0.1, -r * 0.85, 0, -r * 1.02, r * 0.1);
        cairo_close_path(cr);
        FillShaded(cr, Lighter(look.hair, 0.25), Darker(look.hair, 0.1), -r * 1.2, r * 0.3, line);
        break;
    case HairHelmet:
        cairo_move_to(cr, -r * 1.1, r * 0.15);
        cairo_curve_to(cr, -r * 1.2, -r * 1.3, r * 1.2, -r * 1.4, r * 1.15, r * 0.5);
        cairo_line_to(cr, r * 0.4, r * 0.55);
        // The edge turns up to brow height here and runs forward, so that the front of the face
        // stays open.
        cairo_line_to(cr, r * 0.3, -r * 0.15);
        cairo_line_to(cr, -r * 1.1, -r * 0.15);
        cairo_close_path(cr);
        FillShaded(cr, Lighter(look.metal, 0.2), Darker(look.metal, 0.35), -r * 1.2, r * 0.5, line);
        // Crest.
        cairo_move_to(cr, -r * 0.2, -r * 1.0);
        cairo_curve_to(cr, r * 0.4, -r * 1.7, r * 1.4, -r * 1.2, r * 1.5, -r * 0.4);
        cairo_curve_to(cr, r * 1.0, -r * 0.8, r * 0.5, -r * 0.95, -r * 0.2, -r * 1.0);
        FillShaded(cr, Lighter(look.trim, 0.2), Darker(look.trim, 0.2), -r * 1.6, -r * 0.4, line);
        break;
    case HairHat: {
        // Brim and a tall soft hat.
        Ellipse(cr, 0, -r * 0.55, r * 1.35, r * 0.3);
        FillShaded(cr, Lighter(look.tunic, 0.2), Darker(look.tunic, 0.3), -r * 0.85, -r * 0.25,
                   line);
        cairo_move_to(cr, -r * 0.85, -r * 0.6);
        cairo_curve_to(cr, -r * 0.6, -r * 1.6, r * 0.2, -r * 2.2, r * 1.2, -r * 1.9);
        cairo_curve_to(cr, r * 0.6, -r * 1.6, r * 0.9, -r * 1.0, r * 0.85, -r * 0.6);
        cairo_close_path(cr);
        FillShaded(cr, Lighter(look.tunic, 0.25), Darker(look.tunic, 0.2), -r * 2.2, -r * 0.6,
                   line);
        Ellipse(cr, r * 1.2, -r * 1.9, r * 0.18, r * 0.18);
        FillShaded(cr, Lighter(look.trim, 0.3), look.trim, -r * 2.1, -r * 1.7, line);
        // Hair under the hat.
        cairo_move_to(cr, -r * 1.0, -r * 0.35);
        cairo_curve_to(cr, -r * 0.7, r * 0.1, -r * 0.3, -r * 0.2, 0, -r * 0.3);
        cairo_curve_to(cr, r * 0.4, r * 0.0, r * 0.8, r * 0.4, r * 1.0, -r * 0.3);
        cairo_close_path(cr);
        FillShaded(cr, Lighter(look.hair, 0.2), look.hair, -r * 0.4, r * 0.4, line);
        break;
    }
    case HairBeast: {
        // Both ears are drawn before the mane, which then hides their lower edges.
        for (int side = 0; side < 2; side++) {
            double x = side ? r * 0.55 : -r * 0.35;
            cairo_move_to(cr, x - r * 0.35, -r * 0.6);
            cairo_line_to(cr, x + r * 0.05, -r * 1.5);
            cairo_line_to(cr, x + r * 0.4, -r * 0.55);
            cairo_close_path(cr);
            FillShaded(cr, Lighter(look.hair, 0.2), Darker(look.hair, 0.2), -r * 1.5, -r * 0.5,
                       line);
        }
        cairo_move_to(cr, -r * 1.05, r * 0.05);
        // Nine points from the front (angle pi) over the top to the back (2 pi). Radii of 1.2 r
        // and 1.05 r alternate for a jagged mane. The middle point, i = 4, lies at x = 0, y = -1.2
        // * 0.9 r - 0.1 r = -1.18 r.
        for (int i = 0; i <= 8; i++) {
            double a = M_PI + i * M_PI / 8;
            double rr = r * (i % 2 ? 1.05 : 1.2);
            cairo_line_to(cr, cos(a) * rr, sin(a) * rr * 0.9 - r * 0.1);
        }
        cairo_line_to(cr, r * 0.6, 0);
        cairo_curve_to(cr, r * 0.2, -r * 0.4, -r * 0.4, -r * 0.3, -r * 1.05, r * 0.05);
        FillShaded(cr, Lighter(look.hair, 0.25), Darker(look.hair, 0.1), -r * 1.2, r * 0.2, line);
        break;
    }
    }
    cairo_restore(cr);
}

} // namespace

// Works in coordinates centred on the head, with r as the unit. Back hair, skull, ear, face and
// front hair are painted in that order, since each may overlap the one before. Hats and spikes
// reach well above cy - r, so the picture needs room there.
void DrawHead(cairo_t* cr, double cx, double cy, double r, const Look& look, int mood) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    HairBack(cr, r, look);
    // The head: a round face with a softer chin towards the front.
    cairo_move_to(cr, -r * 0.95, -r * 0.1);
    cairo_curve_to(cr, -r * 1.0, -r * 1.1, r * 1.0, -r * 1.1, r * 1.0, 0);
    cairo_curve_to(cr, r * 1.0, r * 0.7, r * 0.4, r * 0.95, -r * 0.3, r * 0.9);
    cairo_curve_to(cr, -r * 0.8, r * 0.85, -r * 0.95, r * 0.4, -r * 0.95, -r * 0.1);
    cairo_close_path(cr);
    FillShaded(cr, Lighter(look.skin, 0.15), Darker(look.skin, 0.08), -r, r, r * 0.06);
    // Ear.
    Ellipse(cr, r * 0.55, r * 0.1, r * 0.15, r * 0.22);
    FillShaded(cr, look.skin, Darker(look.skin, 0.15), -r * 0.1, r * 0.3, r * 0.04);
    Face(cr, r, look, mood);
    HairFront(cr, r, look);
    // No look has a flag for the beard; it follows from robe, hat and nearly white hair. Hair of
    // 0xF4F1E8 passes with green 241/255 = 0.945 and blue 232/255 = 0.910, while 0xFF8A3A fails
    // with green 0.541. Changing a hair colour can therefore add or remove the beard.
    if (look.extra == ExtraRobe && look.hairStyle == HairHat && look.hair.g > 0.9 &&
        look.hair.b > 0.9) {
        // A long white beard (the old sage).
        cairo_move_to(cr, -r * 0.8, r * 0.55);
        cairo_curve_to(cr, -r * 0.9, r * 1.6, -r * 0.1, r * 2.0, r * 0.3, r * 1.5);
        cairo_curve_to(cr, r * 0.3, r * 1.0, r * 0.1, r * 0.7, -r * 0.1, r * 0.65);
        cairo_curve_to(cr, -r * 0.4, r * 0.75, -r * 0.6, r * 0.6, -r * 0.8, r * 0.55);
        FillShaded(cr, look.hair, Darker(look.hair, 0.15), r * 0.5, r * 2.0, r * 0.05);
    }
    cairo_restore(cr);
}

namespace {

// Angles are in radians: 0 hangs straight down and positive values swing forward, to the left. The
// bend is added to the upper arm's angle for the forearm. With len 26, angle 0 and bend pi/2 the
// elbow is 13 below the shoulder and the hand 13 to the left of the elbow. The hand's position
// comes back through hx and hy, which must not be null.
void Arm(cairo_t* cr, double sx, double sy, double angle, double bend, double len, double width,
         Rgb sleeve, Rgb skin, double* hx, double* hy) {
    double ex = sx - sin(angle) * len * 0.5, ey = sy + cos(angle) * len * 0.5;
    double a2 = angle + bend;
    double wx = ex - sin(a2) * len * 0.5, wy = ey + cos(a2) * len * 0.5;
    Limb(cr, sx, sy, ex, ey, width, sleeve);
    Limb(cr, ex, ey, wx, wy, width * 0.85, sleeve);
    Ellipse(cr, wx, wy, width * 0.55, width * 0.55);
    FillShaded(cr, Lighter(skin, 0.1), Darker(skin, 0.1), wy - width, wy + width, 2);
    *hx = wx;
    *hy = wy;
}

// Built like Arm, but the knee angle is subtracted, so a positive value folds the shin backwards.
// With len 30, angle 0 and knee pi/2 the knee is 15 below the hip and the foot 15 to the right of
// it.
void Leg(cairo_t* cr, double hx, double hy, double angle, double knee, double len, double width,
         const Look& look) {
    double kx = hx - sin(angle) * len * 0.5, ky = hy + cos(angle) * len * 0.5;
    double a2 = angle - knee;
    double fx = kx - sin(a2) * len * 0.5, fy = ky + cos(a2) * len * 0.5;
    Limb(cr, hx, hy, kx, ky, width, look.pants);
    Limb(cr, kx, ky, fx, fy, width * 0.95, look.boots);
    // Boot: toe points forward (left).
    cairo_save(cr);
    cairo_translate(cr, fx, fy);
    cairo_rotate(cr, -a2 * 0.5);
    // The boot reaches 1.2 widths to the left of the ankle but only 0.6 to the right, which makes
    // the toe longer than the heel.
    RoundedRect(cr, -width * 1.2, -width * 0.4, width * 1.8, width * 0.9, width * 0.4);
    FillShaded(cr, Lighter(look.boots, 0.2), Darker(look.boots, 0.2), -width * 0.4, width * 0.5, 2);
    cairo_restore(cr);
}

// Moves the origin to the hand and turns by propAngle, so each prop is drawn upright or pointing
// left around its grip at (0, 0). Its sizes and outlines grow with s. A prop value without a case
// draws nothing.
void PropDraw(cairo_t* cr, double hx, double hy, double s, const Look& look, const Pose& pose) {
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, pose.propAngle);
    switch (pose.prop) {
    case PropSword:
    case PropBigSword: {
        // The tip adds 1.2 blade widths to the length: 46 + 6 = 52 units for the normal sword and
        // 70 + 9.6 = 79.6 for the big one, both times s.
        double len = (pose.prop == PropBigSword ? 70 : 46) * s;
        double w = (pose.prop == PropBigSword ? 8 : 5) * s;
        // Blade pointing "up" in prop space (-y).
        cairo_move_to(cr, -w / 2, -6 * s);
        cairo_line_to(cr, -w / 2, -len);
        cairo_line_to(cr, 0, -len - w * 1.2);
        cairo_line_to(cr, w / 2, -len);
        cairo_line_to(cr, w / 2, -6 * s);
        cairo_close_path(cr);
        FillShaded(cr, {1, 1, 1}, look.metal, -len, 0, 1.5 * s);
        // The guard is drawn after the blade to cover its open lower end at -6 s.
        RoundedRect(cr, -w * 1.6, -7 * s, w * 3.2, 3 * s, 1.5 * s);
        FillShaded(cr, look.trim, Darker(look.trim, 0.3), -7 * s, -4 * s, 1.5 * s);
        RoundedRect(cr, -w * 0.45, -4 * s, w * 0.9, 10 * s, 1 * s);
        FillShaded(cr, Hex(0x5A3A2A), Hex(0x3A2418), -4 * s, 6 * s, 1.5 * s);
        break;
    }
    case PropCannon: {
        RoundedRect(cr, -26 * s, -7 * s, 30 * s, 14 * s, 5 * s);
        FillShaded(cr, Lighter(look.metal, 0.2), Darker(look.metal, 0.4), -7 * s, 7 * s, 2 * s);
        Ellipse(cr, -26 * s, 0, 3 * s, 6 * s);
        SetColour(cr, Hex(0x40E0FF));
        cairo_fill(cr);
        RoundedRect(cr, -14 * s, -9 * s, 6 * s, 18 * s, 2 * s);
        FillShaded(cr, look.trim, Darker(look.trim, 0.3), -9 * s, 9 * s, 1.5 * s);
        break;
    }
    case PropClaws:
        // Three claws fan out from the hand: they start at y = -4, 0 and 4 and end at -4, 3 and
        // 10, times s.
        for (int i = -1; i <= 1; i++) {
            cairo_move_to(cr, -2 * s, i * 4 * s);
            cairo_curve_to(cr, -10 * s, i * 5 * s - 3 * s, -18 * s, i * 6 * s, -22 * s,
                           i * 7 * s + 3 * s);
            cairo_line_to(cr, -6 * s, i * 4 * s + 3 * s);
            cairo_close_path(cr);
            FillShaded(cr, {1, 1, 1}, look.metal, -5 * s, 5 * s, 1.5 * s);
        }
        break;
    case PropStaff: {
        Limb(cr, 0, 26 * s, 0, -34 * s, 4 * s, Hex(0x7A4A2A));
        // The glow goes under the orb, so that the orb keeps a crisp edge. The orb in turn hides
        // the upper end of the shaft.
        Glow(cr, 0, -40 * s, 16 * s, look.trim, 0.8);
        Ellipse(cr, 0, -40 * s, 7 * s, 7 * s);
        FillRadial(cr, {1, 1, 1}, look.trim, 0, -40 * s, 7 * s, 1.5 * s);
        break;
    }
    case PropUmbrella: {
        Limb(cr, 0, 8 * s, 0, -48 * s, 3 * s, Hex(0x3A2A2A));
        cairo_move_to(cr, -38 * s, -40 * s);
        cairo_curve_to(cr, -30 * s, -80 * s, 30 * s, -80 * s, 38 * s, -40 * s);
        // Scalloped lower edge, drawn from right to left because the dome ended on the right. Each
        // arc is 19 units wide and the four end at x = 19, 0, -19 and -38, which is back at the
        // starting point.
        for (int i = 3; i >= 0; i--)
            cairo_curve_to(cr, (-38 + i * 19 + 14) * s, -46 * s, (-38 + i * 19 + 5) * s, -46 * s,
                           (-38 + i * 19) * s, -40 * s);
        cairo_close_path(cr);
        FillShaded(cr, Lighter(look.trim, 0.25), Darker(look.trim, 0.25), -75 * s, -40 * s, 2 * s);
        for (int i = -1; i <= 1; i++) {
            // The ribs start at -70 s, the highest point of the dome's curve.
            cairo_move_to(cr, 0, -70 * s);
            cairo_line_to(cr, i * 19 * s, -42 * s);
        }
        SetColour(cr, Darker(look.trim, 0.4));
        cairo_set_line_width(cr, 1.5 * s);
        cairo_stroke(cr);
        break;
    }
    default:
        break;
    }
    cairo_restore(cr);
}

} // namespace

// (cx, cy) is the middle of the body, between shoulders and hips. At s = 1 the shoulders are 12
// above it, the hips 14 below, and straight legs end 44 below. Parts are painted from the far side
// to the near side: extras on the back, far limbs, body, near leg, head, near arm, prop and swing.
// Outlines of the body have a fixed width of 2 and do not grow with s.
void DrawFigure(cairo_t* cr, double cx, double cy, double s, const Look& look, const Pose& pose) {
    cairo_save(cr);
    // A positive bob moves the whole figure down.
    cairo_translate(cr, cx, cy + pose.bob * s);
    double headR = 19 * s * look.headScale;
    double hipY = 14 * s, shoulderY = -12 * s;
    double legLen = pose.tucked ? 22 * s : 30 * s;
    double armLen = 26 * s;
    cairo_save(cr);
    // A positive lean tips the upper body forward, to the left, around (cx, cy). Everything drawn
    // below turns with it, including head, prop and swing.
    cairo_rotate(cr, -pose.lean);
    // Behind the body: cape, wings, tail, the far limbs.
    if (look.extra == ExtraWings) {
        for (int i = 0; i < 2; i++) {
            double spread = i ? 0.25 : 0;
            cairo_save(cr);
            cairo_translate(cr, 6 * s, -8 * s);
            cairo_rotate(cr, spread);
            // The scale also thins the outline, from 2 to 1.4. The second wing is turned by 0.25
            // radians and drawn lighter, so that the two can be told apart where they overlap.
            cairo_scale(cr, 0.7, 0.7);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 20 * s, -40 * s, 50 * s, -50 * s, 62 * s, -36 * s);
            cairo_curve_to(cr, 50 * s, -26 * s, 56 * s, -14 * s, 44 * s, -8 * s);
            cairo_curve_to(cr, 40 * s, 4 * s, 30 * s, 6 * s, 20 * s, 10 * s);
            cairo_close_path(cr);
            FillShaded(cr, Lighter(look.trim, 0.3 + spread), Darker(look.trim, 0.3), -50 * s,
                       10 * s, 2);
            cairo_restore(cr);
        }
    }
    if (look.extra == ExtraCape || look.extra == ExtraScarf) {
        // A scarf uses the cape's shape with its trailing end shortened: the tip lies at x = 38 *
        // 0.6 + 4 = 26.8 instead of 42, times s.
        double flow = look.extra == ExtraScarf ? 0.6 : 1.0;
        cairo_move_to(cr, -4 * s, shoulderY - 2 * s);
        cairo_curve_to(cr, 14 * s, shoulderY + 2 * s, 30 * s * flow + 6 * s, shoulderY + 8 * s,
                       38 * s * flow + 4 * s, shoulderY + 18 * s * flow);
        cairo_line_to(cr, 30 * s * flow, shoulderY + 12 * s * flow + 6 * s);
        cairo_curve_to(cr, 18 * s, shoulderY + 10 * s, 8 * s, shoulderY + 6 * s, -2 * s,
                       shoulderY + 6 * s);
        cairo_close_path(cr);
        Rgb c = look.extra == ExtraScarf ? Hex(0xE0403A) : look.trim;
        FillShaded(cr, Lighter(c, 0.2), Darker(c, 0.2), shoulderY, shoulderY + 20 * s, 2);
    }
    if (look.extra == ExtraTail) {
        cairo_move_to(cr, 8 * s, hipY);
        cairo_curve_to(cr, 30 * s, hipY + 6 * s, 40 * s, hipY - 20 * s, 34 * s, hipY - 30 * s);
        cairo_curve_to(cr, 30 * s, hipY - 16 * s, 24 * s, hipY - 2 * s, 6 * s, hipY + 6 * s);
        cairo_close_path(cr);
        FillShaded(cr, Lighter(look.hair, 0.2), Darker(look.hair, 0.2), hipY - 30 * s, hipY + 6 * s,
                   2);
    }
    double hx, hy, fx, fy;
    // A robe hides the legs, so neither is drawn and the leg angles of the pose have no effect.
    // Its hem at 42 s ends close to where straight legs would, which keeps robed figures standing
    // at about the same height.
    if (look.extra != ExtraRobe) {
        Leg(cr, 3 * s, hipY, pose.legBack, pose.kneeBack, legLen, 8 * s, look);
    }
    // The darker sleeve sets the far arm apart from the body and the near arm.
    Arm(cr, 5 * s, shoulderY, pose.armBack, pose.elbowBack, armLen, 7 * s, Darker(look.tunic, 0.2),
        look.skin, &hx, &hy);
    // Body.
    if (look.extra == ExtraRobe) {
        cairo_move_to(cr, -10 * s, shoulderY - 2 * s);
        cairo_line_to(cr, 10 * s, shoulderY - 2 * s);
        cairo_curve_to(cr, 16 * s, 10 * s, 22 * s, 30 * s, 22 * s, 42 * s);
        cairo_line_to(cr, -22 * s, 42 * s);
        cairo_curve_to(cr, -22 * s, 30 * s, -16 * s, 10 * s, -10 * s, shoulderY - 2 * s);
        cairo_close_path(cr);
        FillShaded(cr, Lighter(look.tunic, 0.2), Darker(look.tunic, 0.25), shoulderY, 42 * s, 2);
        cairo_move_to(cr, -22 * s, 38 * s);
        cairo_line_to(cr, 22 * s, 38 * s);
        SetColour(cr, look.trim);
        cairo_set_line_width(cr, 3 * s);
        cairo_stroke(cr);
    } else {
        // Runs from 15 above the centre to 19 below it, times s. That is past the hips, so the top
        // of the far leg is hidden.
        RoundedRect(cr, -12 * s, shoulderY - 3 * s, 24 * s, hipY - shoulderY + 8 * s, 8 * s);
        FillShaded(cr, Lighter(look.tunic, 0.25), Darker(look.tunic, 0.2), shoulderY, hipY + 5 * s,
                   2);
        RoundedRect(cr, -12 * s, hipY - 4 * s, 24 * s, 5 * s, 2 * s);
        FillShaded(cr, look.trim, Darker(look.trim, 0.3), hipY - 4 * s, hipY + 1 * s, 1.5);
        if (look.extra == ExtraArmour) {
            Ellipse(cr, -2 * s, shoulderY + 8 * s, 12 * s, 11 * s);
            FillShaded(cr, Lighter(look.metal, 0.3), Darker(look.metal, 0.3), shoulderY - 3 * s,
                       shoulderY + 19 * s, 2);
            Ellipse(cr, 4 * s, shoulderY + 1 * s, 8 * s, 6 * s);
            FillShaded(cr, Lighter(look.metal, 0.4), look.metal, shoulderY - 5 * s,
                       shoulderY + 7 * s, 2);
        }
        // Drawn after the body, so the near leg lies over its lower edge while the far leg stays
        // behind it.
        Leg(cr, -3 * s, hipY, pose.legFront, pose.kneeFront, legLen, 8.5 * s, look);
    }
    if (look.extra == ExtraScarf) {
        Ellipse(cr, 0, shoulderY - 1 * s, 11 * s, 5 * s);
        FillShaded(cr, Hex(0xF05A4A), Hex(0xB02A2A), shoulderY - 6 * s, shoulderY + 4 * s, 2);
    }
    // Head, tilted with the lean a little less than the body.
    DrawHead(cr, -2 * s, shoulderY - headR * 0.95, headR, look, pose.mood);
    // The near arm and what it holds.
    Arm(cr, -5 * s, shoulderY + 1 * s, pose.armFront, pose.elbowFront, armLen, 7.5 * s, look.tunic,
        look.skin, &fx, &fy);
    if (pose.glow > 0)
        Glow(cr, fx - 6 * s, fy, 22 * s * pose.glow, Hex(0x7AE8FF), 0.9);
    PropDraw(cr, fx, fy, s, look, pose);
    if (pose.swing >= 0) {
        // A bright crescent in front of the body, sweeping from above down to below.
        double t = std::min(1.0, std::max(0.0, pose.swing));
        // Angles grow clockwise on screen, so 1.5 pi is straight up and smaller angles lead to the
        // left. The arc starts just in front of the top and covers 0.45 pi (81 degrees) at t = 0
        // and pi (180 degrees) at t = 1, where it ends below the figure.
        double a0 = 1.5 * M_PI - 0.15, a1 = a0 - M_PI * (0.45 + 0.55 * t);
        for (int pass = 0; pass < 2; pass++) {
            // An empty path keeps cairo from joining the arc to an earlier point with a straight
            // line.
            cairo_new_path(cr);
            cairo_arc_negative(cr, -4 * s, -2 * s, 50 * s, a0, a1);
            // A broad blue band first, then a thin white core on top. By t = 1 both are half as
            // wide and their opacity has dropped by 0.35, so the crescent fades as it grows.
            cairo_set_line_width(cr, (pass ? 4 : 13) * s * (1 - t * 0.5));
            SetColour(cr, pass ? Rgb{1, 1, 1} : Hex(0x9FE8FF), (pass ? 0.95 : 0.7) - t * 0.35);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    cairo_restore(cr);
}

// Fills a picture of w x h. The head's radius comes from the width but its height from h, so
// unusual proportions move the head away from the shoulders. With 200 x 250 the radius is 60 and
// the centre (100, 90). The chin is then at about 90 + 0.9 * 60 = 144, below the top of the neck
// at 125, and covers it.
void DrawBust(cairo_t* cr, int w, int h, const Look& look, int mood) {
    double r = w * 0.3;
    double cx = w * 0.5, cy = h * 0.36;
    cairo_save(cr);
    // Shoulders and chest.
    cairo_move_to(cr, w * 0.05, h);
    cairo_curve_to(cr, w * 0.08, h * 0.72, w * 0.25, h * 0.62, w * 0.5, h * 0.62);
    cairo_curve_to(cr, w * 0.75, h * 0.62, w * 0.92, h * 0.72, w * 0.95, h);
    cairo_close_path(cr);
    FillShaded(cr, Lighter(look.tunic, 0.25), Darker(look.tunic, 0.25), h * 0.6, h, 3);
    // Only scarf, armour and wings show in a portrait; other extras add nothing here.
    if (look.extra == ExtraScarf) {
        Ellipse(cr, w * 0.5, h * 0.64, w * 0.26, h * 0.05);
        FillShaded(cr, Hex(0xF05A4A), Hex(0xB02A2A), h * 0.59, h * 0.69, 3);
    } else if (look.extra == ExtraArmour) {
        Ellipse(cr, w * 0.25, h * 0.7, w * 0.16, h * 0.07);
        FillShaded(cr, Lighter(look.metal, 0.3), Darker(look.metal, 0.3), h * 0.63, h * 0.77, 3);
        Ellipse(cr, w * 0.75, h * 0.7, w * 0.16, h * 0.07);
        FillShaded(cr, Lighter(look.metal, 0.3), Darker(look.metal, 0.3), h * 0.63, h * 0.77, 3);
    } else if (look.extra == ExtraWings) {
        // The same shape is mirrored by the sign of side. It is painted after the shoulders and
        // therefore lies over them.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, w * 0.5 + side * w * 0.2, h * 0.68);
            cairo_curve_to(cr, w * 0.5 + side * w * 0.5, h * 0.4, w * 0.5 + side * w * 0.55,
                           h * 0.55, w * 0.5 + side * w * 0.48, h * 0.8);
            cairo_close_path(cr);
            FillShaded(cr, Lighter(look.trim, 0.3), Darker(look.trim, 0.2), h * 0.4, h * 0.8, 3);
        }
    }
    // The collar's V goes on before the neck, which covers the space between its upper ends.
    cairo_move_to(cr, w * 0.42, h * 0.63);
    cairo_line_to(cr, w * 0.5, h * 0.75);
    cairo_line_to(cr, w * 0.58, h * 0.63);
    SetColour(cr, look.trim);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Neck and head.
    RoundedRect(cr, w * 0.44, h * 0.5, w * 0.12, h * 0.14, 6);
    FillShaded(cr, look.skin, Darker(look.skin, 0.2), h * 0.5, h * 0.64, 3);
    // The head comes last, so that the face and any beard lie over neck and collar.
    DrawHead(cr, cx, cy, r, look, mood);
    cairo_restore(cr);
}
