// The five bosses with every pose, their bullets and the boss life gauge.
#include "art.h"

#include "figure.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// Boss uses this scale for looks without a hat, and Rift passes it straight to DrawFigure, so a
// change here resizes the warp strips too. Looks with a hat take their own 0.92 and do not follow
// it.
constexpr double BossScale = 1.08;

// Bosses fill their 128-pixel cells; tall hats need a smaller figure set lower.
void Boss(cairo_t* cr, double x, double y, const Look& look, const Pose& pose) {
    bool hat = look.hairStyle == HairHat;
    DrawFigure(cr, x, y + (hat ? 14 : 7), hat ? 0.92 : BossScale, look, pose);
}

// Cell 0 is the neutral height and any other cell shifts the bob by 1.5, so a two-cell strip
// breathes when it alternates. Single-cell poses and Slash pass 0 to start from the unshifted
// figure, then override the fields they need.
Pose Idle(int i, int prop, int mood = MoodSmug) {
    Pose p;
    p.bob = i ? 1.5 : 0;
    p.prop = prop;
    p.propAngle = -0.4;
    p.mood = mood;
    return p;
}

// One full stride is spread over the strip as a sine phase. With 4 cells the phases are 0, 90, 180
// and 270 degrees, so the front leg goes 0, 0.9, 0, -0.9 and the cell after the last would be cell
// 0 again, which lets the strip loop. With 6 cells no phase lands on the peak, and the legs reach
// only about 0.78.
Pose Running(int i, int cells, int prop) {
    Pose p;
    double ph = i * 2 * M_PI / cells;
    p.lean = 0.25;
    // The absolute value makes the body bob twice per stride, once for each leg: with 4 cells it
    // is 0, -3, 0, -3.
    p.bob = -fabs(sin(ph)) * 3;
    p.legFront = 0.9 * sin(ph);
    p.legBack = -0.9 * sin(ph);
    // Only the leg that is swung to the negative side bends further, up to 0.7; the other keeps
    // the 0.2 minimum so that it is not quite stiff. In cell 1 of 4 the front knee is 0.2 and the
    // back knee 0.7.
    p.kneeFront = 0.5 * std::max(0.0, -sin(ph)) + 0.2;
    p.kneeBack = 0.5 * std::max(0.0, sin(ph)) + 0.2;
    // Each arm swings against the leg of the same name, which balances the stride.
    p.armFront = -0.7 * sin(ph);
    p.armBack = 0.7 * sin(ph);
    p.prop = prop;
    p.propAngle = -1.3;
    p.mood = MoodAngry;
    return p;
}

Pose Airborne(int prop) {
    Pose p;
    p.tucked = true;
    p.legFront = 1.0;
    p.kneeFront = 1.3;
    p.legBack = 0.2;
    p.kneeBack = 1.0;
    p.armFront = 2.6;
    p.armBack = -1.0;
    p.prop = prop;
    p.propAngle = -0.2;
    p.mood = MoodAngry;
    return p;
}

// A slash: the strip plays from cell 3 (raised) to 0 (finished).
Pose Slash(int cell, int prop, bool air, bool downward) {
    // The base pose supplies what the swing does not set: in the air the tucked legs and the back
    // arm thrown behind, on the ground the standing legs. Arm, prop angle and lean are overwritten
    // below for both.
    Pose p = air ? Airborne(prop) : Idle(0, prop, MoodAngry);
    // Turns the backward cell order into progress from 0 to 1: cells 3, 2, 1, 0 give 0, 1/3, 2/3,
    // 1. The front arm then falls from 2.6 to 0.2, or from 3.0 to 0.1 for a downward slash, while
    // the prop turns from -0.1 to -2.4.
    double t = (3 - cell) / 3.0;
    p.armFront = downward ? 3.0 - 2.9 * t : 2.6 - 2.4 * t;
    p.elbowFront = 0.1;
    p.propAngle = -0.1 - 2.3 * t;
    p.lean = 0.15 + 0.3 * t;
    // The raised cell gets a fixed -1 where the formula would give -0.33. Cells 2, 1 and 0 get
    // about 0, 0.34 and 0.67.
    p.swing = cell == 3 ? -1 : t - 0.33;
    p.mood = MoodAngry;
    return p;
}

void Gauge() {
    // The colours are matched to GaugeColours by position: four for the frame, then edge, light
    // and dark for the slice. Reordering the struct's fields would silently recolour the gauge.
    WriteGauge("dat/img/stage1/boss_hp_box.png", "dat/img/stage1/boss_hp.png",
               {Hex(0x502A30), Hex(0x2A1014), Hex(0xFFD8D0), Hex(0x0C0506), Hex(0xE6333A),
                Hex(0xFF9966), Hex(0x991A1A)});
}

// A crescent of energy pointing left (bullets face left).
void Crescent(const std::string& path, int w, int h, Rgb core, Rgb edge) {
    Canvas c = NewCanvas(w, h);
    cairo_t* cr = c.cr;
    Glow(cr, w * 0.45, h / 2.0, h * 0.5, edge, 0.5);
    // Two curves share the same end points, and the first bulges further left than the second,
    // which leaves the crescent between them. For a width of 64 the outer curve reaches x of about
    // 11 at mid height and the inner one about 23, so the blade is some 12 pixels thick there.
    cairo_move_to(cr, w * 0.55, h * 0.05);
    cairo_curve_to(cr, w * 0.05, h * 0.2, w * 0.05, h * 0.8, w * 0.55, h * 0.95);
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.3, h * 0.3, w * 0.55, h * 0.05);
    FillShaded(cr, {1, 1, 1}, core, 0, h, 2, Darker(edge, 0.4));
    SaveCanvas(c, path);
    FreeCanvas(&c);
}

void Orb(const std::string& path, int size, Rgb core, Rgb edge) {
    Canvas c = NewCanvas(size, size);
    double m = size / 2.0;
    // The glow's radius is half the picture, so it ends at the border, and the solid disc takes
    // half of that: a 32-pixel orb has a glow of 16 and a disc of 8.
    Glow(c.cr, m, m, m, edge, 0.9);
    Ellipse(c.cr, m, m, m * 0.5, m * 0.5);
    FillRadial(c.cr, {1, 1, 1}, core, m, m, m * 0.5, 1.5, Darker(edge, 0.5));
    SaveCanvas(c, path);
    FreeCanvas(&c);
}

void Fireball(const std::string& path, int size) {
    Canvas c = NewCanvas(size, size);
    cairo_t* cr = c.cr;
    double m = size / 2.0;
    // Drawn a little smaller than the picture, so that the tail and the glow end inside it.
    cairo_translate(cr, m, m);
    // Scaling between the two translations shrinks about the centre instead of the top left
    // corner. At size 32 the tail tip moves from x 31.2 to about 28.2, and the left rim of the
    // glow from -3.2 to about 0.6.
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -m, -m);
    Glow(cr, m * 0.8, m, m, Hex(0xFF7A1A), 0.8);
    cairo_move_to(cr, m * 0.5, m - m * 0.5);
    cairo_curve_to(cr, m * 1.2, m - m * 0.6, m * 1.6, m - m * 0.3, m * 1.95, m);
    cairo_curve_to(cr, m * 1.6, m + m * 0.3, m * 1.2, m + m * 0.6, m * 0.5, m + m * 0.5);
    cairo_curve_to(cr, m * 0.1, m + m * 0.4, m * 0.1, m - m * 0.4, m * 0.5, m - m * 0.5);
    FillShaded(cr, Hex(0xFFF8A0), Hex(0xF0401A), 0, size, 1.5, Hex(0x8A1A0A));
    Ellipse(cr, m * 0.6, m, m * 0.3, m * 0.3);
    SetColour(cr, {1, 1, 0.9});
    cairo_fill(cr);
    SaveCanvas(c, path);
    FreeCanvas(&c);
}

// A four-bladed spinning star.
void SpinBlade(const std::string& path, int size, Rgb tint) {
    Canvas c = NewCanvas(size, size);
    cairo_t* cr = c.cr;
    double m = size / 2.0;
    Glow(cr, m, m, m, tint, 0.4);
    for (int b = 0; b < 4; b++) {
        // The save and restore pair undoes the move and the turn, so each blade starts from the
        // unturned picture. Without it the translations would pile up and push the later blades
        // off centre.
        cairo_save(cr);
        cairo_translate(cr, m, m);
        cairo_rotate(cr, b * M_PI / 2);
        cairo_move_to(cr, -m * 0.12, -m * 0.1);
        // Coordinates here are relative to the centre. The tip lies about 0.95 m away from it, so
        // all four turns stay inside the picture: 30.5 of 32 pixels at size 64.
        cairo_curve_to(cr, -m * 0.2, -m * 0.55, m * 0.1, -m * 0.85, m * 0.25, -m * 0.92);
        cairo_curve_to(cr, m * 0.12, -m * 0.6, m * 0.15, -m * 0.3, m * 0.12, -m * 0.05);
        cairo_close_path(cr);
        FillShaded(cr, {1, 1, 1}, tint, -m, 0, 1.5, Darker(tint, 0.5));
        cairo_restore(cr);
    }
    // Drawn after the blades so that the hub hides where their roots meet.
    Ellipse(cr, m, m, m * 0.16, m * 0.16);
    FillRadial(cr, Hex(0xFFE08A), Hex(0xA07A2A), m, m, m * 0.16, 1.5);
    SaveCanvas(c, path);
    FreeCanvas(&c);
}

// The rift a warping boss steps through: opens, swallows (or gives back) the boss, closes.
void Rift(cairo_t* cr, double x, double y, double open, double shown, const Look& look) {
    double h = 110 * open, w = 22 * open;
    // The added 1 keeps the glow's radius above zero when the rift is shut.
    Glow(cr, x, y, 70 * open + 1, Hex(0xB84AFF), 0.5);
    // A horizontal scale of 0 cannot be inverted and would put the cairo context into an error
    // state, which stops all later drawing on it. The figure is therefore left out when nothing of
    // it shows.
    if (shown > 0) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Squeezes the boss sideways only, about the rift's centre line, so it narrows into the
        // slit at full height.
        cairo_scale(cr, shown, 1);
        cairo_translate(cr, -x, -y);
        // This is the pose of cell 0 of mosenda_stop.png, so the boss does not change stance
        // between standing and warping. Change the two together.
        Pose p = Idle(0, PropUmbrella, MoodSmile);
        p.armFront = 2.5;
        p.propAngle = 0.5;
        DrawFigure(cr, x, y + 7, BossScale, look, p);
        cairo_restore(cr);
    }
    // The slit is drawn over the figure, and skipped when almost closed, where only its outline
    // would be left as a stray mark.
    if (open > 0.02) {
        cairo_move_to(cr, x, y - h / 2);
        cairo_curve_to(cr, x - w, y - h / 4, x - w * 0.6, y + h / 4, x, y + h / 2);
        cairo_curve_to(cr, x + w * 0.6, y + h / 4, x + w, y - h / 4, x, y - h / 2);
        FillShaded(cr, Hex(0x1A0030), Hex(0x6A1AA8), y - h / 2, y + h / 2, 3, Hex(0xE8B8FF));
    }
}

} // namespace

// The strips do not depend on each other, but cell counts, cell sizes and file names must agree
// with what the game loads. The loaders test fails for a picture under img that no loader asks
// for, and for a requested file that is not there.
void WriteBossArt() {
    Gauge();
    // Dorvi, the hill knight: a big sword, dashes, jumping and falling slashes.
    const Look& d = LookDorvi;
    WriteStrip("dat/img/stage1/dorvi_stop.png", 2, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Boss(cr, x, y, d, Idle(i, PropBigSword, MoodAngry));
               });
    WriteStrip("dat/img/stage1/dorvi_dash.png", 4, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Boss(cr, x, y, d, Running(i, 4, PropBigSword));
               });
    WriteStrip(
        "dat/img/stage1/dorvi_huriage_jump.png", 1, 128, 128,
        [&](cairo_t* cr, int, double x, double y) { Boss(cr, x, y, d, Airborne(PropBigSword)); });
    WriteStrip("dat/img/stage1/dorvi_attack.png", 4, 192, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   // In a 192-pixel cell the centre is x 96, so adding 32 puts the figure at 128.
                   // That leaves the usual 64 pixels on its right and gives the extra 64 to the
                   // left, the side the slash reaches into.
                   Boss(cr, x + 32, y, d, Slash(i, PropBigSword, false, false));
               });
    WriteStrip("dat/img/stage1/dorvi_jump_kiri.png", 4, 192, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Boss(cr, x + 32, y, d, Slash(i, PropBigSword, true, false));
               });
    WriteStrip("dat/img/stage1/dorvi_hurioroshi.png", 4, 192, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Boss(cr, x + 32, y, d, Slash(i, PropBigSword, true, true));
               });
    Crescent("dat/img/stage1/zangekidan.png", 64, 64, Hex(0x9FE8FF), Hex(0x3A8AE8));
    WriteStrip(
        "dat/img/stage1/shougekiha.png", 2, 128, 128, [&](cairo_t* cr, int i, double x, double y) {
            // A ground shock wave: tall crescent with a flicker between the two cells.
            double h = 110 - i * 8;
            Glow(cr, x, y + 20, 60, Hex(0xFFB84A), 0.5);
            cairo_move_to(cr, x + 10, y + 60 - h);
            cairo_curve_to(cr, x - 40, y + 60 - h * 0.6, x - 40, y + 60, x - 30, y + 62);
            cairo_line_to(cr, x + 30, y + 62);
            cairo_curve_to(cr, x - 5, y + 50, x - 5, y + 60 - h * 0.5, x + 10, y + 60 - h);
            FillShaded(cr, Hex(0xFFFAD0), Hex(0xF07A1A), y + 60 - h, y + 62, 2, Hex(0x8A3A0A));
        });

    // Bixo, the temple beast: claws, a spinning attack, an energy spray.
    const Look& b = LookBixo;
    WriteStrip("dat/img/stage2/bixo_stop.png", 2, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Boss(cr, x, y, b, Idle(i, PropClaws, MoodSmug));
               });
    WriteStrip("dat/img/stage2/bixo_dash.png", 4, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Boss(cr, x, y, b, Running(i, 4, PropClaws));
               });
    WriteStrip(
        "dat/img/stage2/bixo_jump.png", 1, 128, 128,
        [&](cairo_t* cr, int, double x, double y) { Boss(cr, x, y, b, Airborne(PropClaws)); });
    WriteStrip("dat/img/stage2/bixo_tsume.png", 4, 192, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Pose p = Slash(i, PropClaws, false, false);
                   // Replaces the turn that Slash gives the prop with a fixed angle, so the claws
                   // stay in line and only the arm and body carry the swing.
                   p.propAngle = 0.3;
                   Boss(cr, x + 32, y, b, p);
               });
    WriteStrip("dat/img/stage2/bixo_kaiten.png", 1, 128, 128,
               [&](cairo_t* cr, int, double x, double y) {
                   Glow(cr, x, y, 60, Hex(0xFFB84A), 0.5);
                   Pose p = Airborne(PropClaws);
                   p.armBack = 2.0;
                   Boss(cr, x, y, b, p);
                   for (int k = 0; k < 3; k++) {
                       // Three arcs of 1.6 radians start 2.1 apart, leaving gaps of 0.5, on radii
                       // 50, 54 and 58. With the 3-pixel line the outermost ends at 59.5, inside
                       // the cell's half width of 64.
                       cairo_arc(cr, x, y, 50 + k * 4, k * 2.1, k * 2.1 + 1.6);
                       SetColour(cr, {1, 1, 1}, 0.7);
                       cairo_set_line_width(cr, 3);
                       cairo_stroke(cr);
                   }
               });
    Orb("dat/img/stage2/bixo_kougeki.png", 32, Hex(0xFFC86A), Hex(0xFF6A1A));

    // Pim, the cave mage: walks, powers up, floats and casts fire.
    const Look& p = LookPim;
    WriteStrip("dat/img/stage3/pim_stop.png", 2, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Boss(cr, x, y, p, Idle(i, PropStaff, MoodSmug));
               });
    WriteStrip("dat/img/stage3/pim_aruki.png", 6, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Pose q = Running(i, 6, PropStaff);
                   // Takes most of the forward lean out of the running pose, which together with
                   // the calmer mood turns it into a walk.
                   q.lean = 0.05;
                   q.mood = MoodSmug;
                   Boss(cr, x, y, p, q);
               });
    WriteStrip("dat/img/stage3/pim_saiyajin.png", 4, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   // Even cells glow at 0.5 and odd ones at 0.6, so the aura pulses as the strip
                   // plays. It is drawn before the figure to stay behind it.
                   Glow(cr, x, y, 62, Hex(0xFFD040), 0.5 + 0.1 * (i % 2));
                   Pose q = Running(i, 4, PropStaff);
                   q.glow = 1;
                   Boss(cr, x, y, p, q);
               });
    // The file name says bixo, but the figure is Pim. The name has to stay the one a loader asks
    // for.
    WriteStrip(
        "dat/img/stage3/bixo_jump.png", 1, 128, 128,
        [&](cairo_t* cr, int, double x, double y) { Boss(cr, x, y, p, Airborne(PropStaff)); });
    WriteStrip("dat/img/stage3/pim_huyuu.png", 4, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Glow(cr, x, y + 40, 30, Hex(0xFF8A3A), 0.6);
                   Pose q = Idle(0, PropStaff, MoodSmug);
                   // The four cells give bobs of -3, -1, -3 and -5, a hover that joins up when it
                   // loops.
                   q.bob = -3 + 2 * sin(i * M_PI / 2);
                   q.legFront = 0.4;
                   q.kneeFront = 0.6;
                   Boss(cr, x, y, p, q);
               });
    WriteStrip("dat/img/stage3/pim_te_mae.png", 1, 128, 128,
               [&](cairo_t* cr, int, double x, double y) {
                   Pose q = Idle(0, PropStaff, MoodAngry);
                   q.armFront = 1.6;
                   q.elbowFront = 0;
                   q.glow = 1.3;
                   Boss(cr, x, y, p, q);
               });
    Fireball("dat/img/stage3/hinotama.png", 32);
    SpinBlade("dat/img/stage3/manji.png", 64, Hex(0x8AD8FF));

    // Mosenda, the umbrella lady who walks through rifts.
    const Look& m = LookMosenda;
    WriteStrip("dat/img/stage4/mosenda_stop.png", 2, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Pose q = Idle(i, PropUmbrella, MoodSmile);
                   q.armFront = 2.5;
                   q.propAngle = 0.5;
                   Boss(cr, x, y, m, q);
               });
    WriteStrip("dat/img/stage4/mosenda_aruki.png", 6, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Pose q = Running(i, 6, PropUmbrella);
                   q.lean = 0.05;
                   q.propAngle = -0.3;
                   q.mood = MoodSmile;
                   Boss(cr, x, y, m, q);
               });
    WriteStrip("dat/img/stage4/mosenda_sakeme_in.png", 9, 192, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   double t = (8 - i) / 8.0; // the strip plays from its last cell to its first
                   // The factor 1.1 shuts the rift slightly before t reaches 1, and the clamp
                   // holds it shut. Without the clamp the last step would be sin(1.1 pi), about
                   // -0.31, and the glow's radius would turn negative. Halfway, at cell 4, the
                   // rift is almost fully open and the boss half its width.
                   Rift(cr, x, y, sin(M_PI * std::min(1.0, t * 1.1)), 1 - t, m);
               });
    WriteStrip("dat/img/stage4/mosenda_sakeme_out.png", 9, 192, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   double t = (8 - i) / 8.0; // the strip plays from its last cell to its first
                   // The same opening and closing as the way in, but the figure's share is t
                   // itself: nothing in cell 8, the whole boss in cell 0.
                   Rift(cr, x, y, sin(M_PI * std::min(1.0, t * 1.1)), t, m);
               });
    WriteStrip("dat/img/stage4/mosenda_kasa.png", 1, 128, 128,
               [&](cairo_t* cr, int, double x, double y) {
                   Pose q = Idle(0, PropUmbrella, MoodLaugh);
                   q.armFront = 1.2;
                   q.propAngle = -1.2;
                   q.glow = 0.8;
                   Boss(cr, x, y, m, q);
               });
    Orb("dat/img/stage4/mosenda_tama.png", 40, Hex(0xC8FFF0), Hex(0x2AD8B0));

    // Kelfia, the sorceress of the endless dusk.
    const Look& k = LookKelfia;
    WriteStrip("dat/img/stage4/kelfia_stop.png", 2, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Glow(cr, x, y, 60, Hex(0x9A5AFF), 0.35);
                   Boss(cr, x, y, k, Idle(i, PropNone, MoodNormal));
               });
    WriteStrip("dat/img/stage4/kelfia_huyuu.png", 4, 128, 128,
               [&](cairo_t* cr, int i, double x, double y) {
                   Glow(cr, x, y, 62, Hex(0x9A5AFF), 0.45);
                   Pose q = Idle(0, PropNone, MoodNormal);
                   // A wider hover than Pim's: -4, -1, -4, -7 over the four cells.
                   q.bob = -4 + 3 * sin(i * M_PI / 2);
                   q.armFront = 0.8;
                   q.armBack = -0.8;
                   q.legFront = 0.3;
                   q.kneeFront = 0.5;
                   Boss(cr, x, y, k, q);
               });
    WriteStrip("dat/img/stage4/kelfia_ryoute.png", 1, 128, 128,
               [&](cairo_t* cr, int, double x, double y) {
                   // Centred above the figure for the raised hands, the glow reaches 90 pixels up
                   // from the middle of a cell that has only 64. WriteStrip's clipping cuts off
                   // the rest.
                   Glow(cr, x, y - 30, 60, Hex(0xD08AFF), 0.7);
                   Pose q = Idle(0, PropNone, MoodAngry);
                   q.armFront = 2.9;
                   q.armBack = 2.6;
                   q.elbowFront = q.elbowBack = 0;
                   q.glow = 1.2;
                   Boss(cr, x, y, k, q);
               });
    WriteStrip("dat/img/stage4/kelfia_stop_shot.png", 1, 128, 128,
               [&](cairo_t* cr, int, double x, double y) {
                   Glow(cr, x, y, 64, Hex(0xFF5AD8), 0.6);
                   Pose q = Idle(0, PropNone, MoodAngry);
                   // About a quarter turn with a straight elbow holds the arm level, between the
                   // raised and lowered ends of a slash.
                   q.armFront = 1.57;
                   q.elbowFront = 0;
                   q.glow = 1.0;
                   Boss(cr, x, y, k, q);
               });
    SpinBlade("dat/img/stage4/lazer1.png", 64, Hex(0xE88AFF));
}
