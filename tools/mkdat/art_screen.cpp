// Full-screen pictures (splash, title, game over, ending, prologue), the title menu items, the
// story pictures (text box, portraits), the items and the effects.
#include "art.h"

#include <algorithm>

#include "figure.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Also the colour of the finger lines on the bomb's fist; Limb in canvas.cpp has the same three
// numbers written out, so a change here does not reach it.
const Rgb Ink = {0.1, 0.08, 0.12};

// Darkens towards the corners by painting over what is already there, so it has to come after the
// things it should dim. On a 640 x 480 picture the gradient runs from radius 144 to 480; a corner
// is 400 from the centre and gets about 76% of strength, so 0.5 gives an alpha near 0.38 there.
void Vignette(cairo_t* cr, int w, int h, double strength) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.3, w / 2.0, h / 2.0, w * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Fills the whole w x h area with opaque colour, which hides whatever was painted before, so it
// comes first in a picture. The middle stop lies at 60% of the height, y 288 for a height of 480.
void DuskSky(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.1, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.85, 0.4, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.75, 0.45);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Draws one ridge and fills everything below it. The sine gives the broad shape and Noise the
// roughness of each 20-pixel step, so the ridge stays between base and base - 1.3 * amp: base 380
// with amp 60 gives y 302 to 380. A different seed shifts the wave and changes the roughness.
void Hills(cairo_t* cr, int w, double base, double amp, Rgb c, int seed) {
    cairo_move_to(cr, 0, base);
    for (int x = 0; x <= w; x += 20)
        cairo_line_to(
            cr, x, base - amp * (0.5 + 0.5 * sin(x * 0.012 + seed)) - amp * 0.3 * Noise(x, seed));
    // The fill goes down to a fixed y of 480, the height of the pictures that use hills. Nearer
    // hills are drawn later and cover the lower part of farther ones.
    cairo_line_to(cr, w, 480);
    cairo_line_to(cr, 0, 480);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill(cr);
}

// The bell tower on its hill.
void BellTower(cairo_t* cr, double x, double base, double s, Rgb c, bool ringing) {
    // Wall and roof are two parts of one path and are filled together. They overlap by 4 * s so
    // that no gap shows between them, and both run clockwise, so cairo's default winding rule
    // keeps the overlap filled. Base is the foot of the wall, and the roof's tip is 200 * s above
    // it.
    cairo_rectangle(cr, x - 22 * s, base - 150 * s, 44 * s, 150 * s);
    cairo_move_to(cr, x - 40 * s, base - 146 * s);
    cairo_line_to(cr, x, base - 200 * s);
    cairo_line_to(cr, x + 40 * s, base - 146 * s);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill(cr);
    if (ringing) {
        // The glow and the sound waves go over the finished tower but under the bell, which is
        // filled last and so stays crisp.
        Glow(cr, x, base - 120 * s, 60 * s, Hex(0xFFE8A0), 0.9);
        for (int k = 1; k <= 3; k++) {
            // Each wave is a pair of arcs, one to the right and one to the left of the bell, at
            // radii 48, 66 and 84 times s with alphas 0.6, 0.4 and 0.2. Without the new sub-path
            // between them cairo would join the two arcs with a straight line across the tower.
            cairo_arc(cr, x, base - 120 * s, (30 + k * 18) * s, -0.6, 0.6);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, base - 120 * s, (30 + k * 18) * s, M_PI - 0.6, M_PI + 0.6);
            SetColour(cr, Hex(0xFFF4C0), 0.8 - k * 0.2);
            cairo_set_line_width(cr, 3 * s);
            cairo_stroke(cr);
        }
    }
    cairo_move_to(cr, x - 12 * s, base - 105 * s);
    cairo_curve_to(cr, x - 12 * s, base - 135 * s, x + 12 * s, base - 135 * s, x + 12 * s,
                   base - 105 * s);
    cairo_close_path(cr);
    SetColour(cr, ringing ? Hex(0xFFD04A) : Hex(0x4A3A2A));
    cairo_fill(cr);
}

// Scatters n petals with Noise, so the same seed gives the same picture on each run. One call uses
// seed, seed + 1 and seed + 2 for x, y and angle; seeds closer than 3 apart would share some of
// these values. Angles from 0 to 3 radians are nearly a half turn, enough for an ellipse, which
// looks the same after one.
void Petals(cairo_t* cr, int w, int h, int n, int seed, double alpha) {
    for (int i = 0; i < n; i++) {
        double x = Noise(i, seed) * w, y = Noise(i, seed + 1) * h;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, Noise(i, seed + 2) * 3);
        Ellipse(cr, 0, 0, 5, 3);
        SetColour(cr, Hex(0xFFC0DC), alpha);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The words the screens carry, in one language, and the folder their pictures go to.
struct ScreenWords {
    const char* folder;          // "dat/img/title" or a language's "dat/lang/LANG/img/title"
    const char *name, *subtitle; // the title's logo
    const char *start, *settings, *quit; // the title's items
    const char* tryAgain;                // under GAME OVER
    const char *theEnd, *thanks;         // the ending
};

// The values are matched to the fields by position, so a new field must be added at the same place
// here and in the English set.
const ScreenWords Japanese = {"dat/img/title",
                              "パクソ",
                              "〜 花の鐘 〜",
                              "はじめる",
                              "せってい",
                              "おわる",
                              "ざんねん…… また挑戦しよう",
                              "おしまい",
                              "あそんでくれて ありがとう！"};
const ScreenWords English = {
    "dat/lang/en/img/title",  "PAKUSO",  "~ The Bell of Blossoms ~", "Start", "Settings", "Quit",
    "So close... try again!", "The End", "Thank you for playing!"};

// Returns a string by value; a caller that passes its c_str() on may use it only within that same
// call expression.
std::string In(const ScreenWords& w, const char* file) {
    return std::string(w.folder) + "/" + file;
}

// Builds the title in layers: a dark copy 4 pixels down and right as a shadow, the outlined
// letters, a second tone on their upper part, then the subtitle. y is the baseline of the name.
void Logo(cairo_t* cr, double cx, double y, const ScreenWords& w) {
    OutlinedText(cr, w.name, cx + 4, y + 4, 88, Hex(0x2A0A2A), Hex(0x2A0A2A), 14);
    OutlinedText(cr, w.name, cx, y, 88, Hex(0xFFF4D0), Hex(0x3A1040), 12);
    cairo_save(cr);
    // Clips to a band from 70 to 34 pixels above the baseline, y 80 to 116 for the title's 150,
    // and draws the name again in a deeper gold inside it. The zero outline width leaves the
    // outline from the pass before as it is.
    cairo_rectangle(cr, 0, y - 70, 640, 36);
    cairo_clip(cr);
    OutlinedText(cr, w.name, cx, y, 88, Hex(0xFFD86A), Hex(0x3A1040), 0);
    cairo_restore(cr);
    OutlinedText(cr, w.subtitle, cx, y + 46, 28, Hex(0xFFE8F4), Hex(0x4A1A4A), 5);
}

// Paints from back to front, so the order of the calls decides what covers what. At x 520 the far
// ridge is no lower than about y 326, so a tower base of 330 stands rooted in that hill.
void TitleScreen(const ScreenWords& w) {
    Canvas c = NewCanvas(640, 480);
    cairo_t* cr = c.cr;
    DuskSky(cr, 640, 480);
    Glow(cr, 470, 300, 200, Hex(0xFFE0A0), 0.5);
    Hills(cr, 640, 380, 60, Hex(0x7A4A7A), 1);
    BellTower(cr, 520, 330, 0.9, Hex(0x3A1A3A), false);
    Hills(cr, 640, 440, 50, Hex(0x3A2040), 2);
    Petals(cr, 640, 480, 70, 5, 0.8);
    // The hero on a rock, looking towards the tower.
    cairo_move_to(cr, 250, 480);
    cairo_curve_to(cr, 270, 400, 420, 390, 460, 480);
    SetColour(cr, Hex(0x2A1830));
    cairo_fill(cr);
    Pose p;
    p.prop = PropSword;
    p.propAngle = -0.5;
    p.mood = MoodDetermined;
    cairo_save(cr);
    // The origin moves to x 360 before the mirroring, so the figure is drawn at x 0. Drawing it at
    // x 360 under the flip would put it at x 0 of the picture, off its rock.
    cairo_translate(cr, 360, 0);
    cairo_scale(cr, -1, 1); // facing right, towards the tower
    DrawFigure(cr, 0, 352, 1.6, LookPakuso, p);
    cairo_restore(cr);
    Logo(cr, 320, 150, w);
    Vignette(cr, 640, 480, 0.5);
    SaveCanvas(c, In(w, "main.jpg").c_str());
    FreeCanvas(&c);
}

// Draws one button on a transparent canvas. The 4-pixel side margin leaves room for the outline,
// of which 1.5 pixels fall outside the shape. The text is centred but neither wrapped nor shrunk,
// so a long word runs past the button and is cut at the canvas edge.
void MenuItem(const char* text, const char* path) {
    Canvas c = NewCanvas(180, 52);
    cairo_t* cr = c.cr;
    RoundedRect(cr, 4, 6, 172, 40, 18);
    FillShaded(cr, Hex(0x5A2A6A), Hex(0x2A1030), 6, 46, 3, Hex(0xFFE8A0));
    OutlinedText(cr, text, 90, 36, 26, Hex(0xFFF8E0), Hex(0x2A0A2A), 4);
    SaveCanvas(c, path);
    FreeCanvas(&c);
}

void Splash() {
    Canvas c = NewCanvas(640, 480);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 640, 480);
    FillShaded(cr, Hex(0x1A1A2E), Hex(0x0A0A14), 0, 480, 0);
    // A small bird in flight over the name of the project that made the game.
    double x = 320, y = 190;
    Glow(cr, x, y, 90, Hex(0x6AB8FF), 0.35);
    // The upper edge of the wings runs from the left tip over the body to the right tip, and the
    // lower edge runs back to the starting point, so the outline closes without a separate call.
    cairo_move_to(cr, x - 70, y - 10);
    cairo_curve_to(cr, x - 40, y - 50, x - 10, y - 30, x, y);
    cairo_curve_to(cr, x + 10, y - 30, x + 40, y - 50, x + 70, y - 10);
    cairo_curve_to(cr, x + 40, y - 25, x + 15, y - 5, x, y + 20);
    cairo_curve_to(cr, x - 15, y - 5, x - 40, y - 25, x - 70, y - 10);
    FillShaded(cr, Hex(0xBFE8FF), Hex(0x3A8AE8), y - 50, y + 20, 3, Hex(0xE8F8FF));
    OutlinedText(cr, "THE PAKUSO AUTHORS", 320, 290, 36, Hex(0xE8F4FF), Hex(0x1A3A6A), 4);
    OutlinedText(cr, "presents", 320, 330, 20, Hex(0x9AB8D8), Hex(0x0A0A14), 0, false);
    SaveCanvas(c, "dat/img/title/tovu.png");
    FreeCanvas(&c);
}

// Only the line under the heading comes from w; GAME OVER itself is the same in each language. The
// vignette comes last and dims the text a little along with the rest.
void GameOver(const ScreenWords& w) {
    Canvas c = NewCanvas(640, 480);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 640, 480);
    FillShaded(cr, Hex(0x2A0A14), Hex(0x0A0206), 0, 480, 0);
    Petals(cr, 640, 480, 40, 9, 0.25);
    Pose p;
    p.mood = MoodBeaten;
    p.lean = -1.3;
    p.legFront = 1.4;
    p.legBack = 1.2;
    p.armFront = 2.0;
    p.armBack = 1.6;
    DrawFigure(cr, 320, 330, 1.3, LookPakuso, p);
    OutlinedText(cr, "GAME OVER", 320, 200, 64, Hex(0xFF6A6A), Hex(0x2A0006), 8);
    OutlinedText(cr, w.tryAgain, 320, 420, 24, Hex(0xF0D0D0), Hex(0x2A0006), 4);
    Vignette(cr, 640, 480, 0.7);
    SaveCanvas(c, In(w, "gameover.jpg").c_str());
    FreeCanvas(&c);
}

// The petals are painted before the figures and the words, so none of them covers a face or a
// letter. Both texts come from w.
void Ending(const ScreenWords& w) {
    Canvas c = NewCanvas(640, 480);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 640, 480);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 480);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.75, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.95, 0.85);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    Glow(cr, 120, 90, 160, Hex(0xFFFAD0), 0.8);
    Hills(cr, 640, 370, 70, Hex(0x8AD86A), 3);
    BellTower(cr, 470, 320, 0.9, Hex(0x8A6A5A), true);
    Hills(cr, 640, 440, 40, Hex(0x5AB84A), 4);
    Petals(cr, 640, 480, 120, 13, 0.9);
    Pose a;
    a.mood = MoodLaugh;
    a.armFront = 2.8;
    a.prop = PropNone;
    DrawFigure(cr, 250, 392, 1.2, LookPakuso, a);
    Pose b;
    b.mood = MoodSmile;
    DrawFigure(cr, 175, 398, 1.0, LookWumo, b);
    OutlinedText(cr, w.theEnd, 320, 120, 60, Hex(0xFFFFFF), Hex(0xE8609A), 8);
    OutlinedText(cr, w.thanks, 320, 170, 24, Hex(0xFFFFFF), Hex(0x5A3A8A), 4);
    SaveCanvas(c, In(w, "fin.jpg").c_str());
    FreeCanvas(&c);
}

// The words of the pictures as translators see them: each its context, what it is, and the
// English; a ScreenWords field each.
struct PictureWord {
    // The key that is handed to the translation when a picture is drawn, and also written to the
    // template, so changing one cuts the link to translations already made under the old key.
    const char* context;
    const char* notes;
    const char* ScreenWords::*field;
};
// Drives both the template and the translated pictures, so the two can't drift apart. A text field
// added to ScreenWords needs an entry here; otherwise translators never see it and translated
// pictures keep its English text. The folder is left out because it is a path, not a word.
const PictureWord PictureWords[] = {
    {"picture title-name", "The game's name in the title's logo (large letters).",
     &ScreenWords::name},
    {"picture title-subtitle", "Under the logo.", &ScreenWords::subtitle},
    {"picture title-start", "A title item (a button about 160 pixels wide).", &ScreenWords::start},
    {"picture title-settings", "A title item (a button about 160 pixels wide).",
     &ScreenWords::settings},
    {"picture title-quit", "A title item (a button about 160 pixels wide).", &ScreenWords::quit},
    {"picture game-over", "Under GAME OVER.", &ScreenWords::tryAgain},
    {"picture the-end", "The ending picture, in large letters.", &ScreenWords::theEnd},
    {"picture thanks", "The ending picture, under The End.", &ScreenWords::thanks},
};

// Writes the six pictures that carry words for one language. Watch the file names: end.png is the
// Quit item, while the ending picture is fin.jpg.
void WriteScreens(const ScreenWords& w) {
    TitleScreen(w);
    MenuItem(w.start, In(w, "start.png").c_str());
    MenuItem(w.settings, In(w, "config.png").c_str());
    MenuItem(w.quit, In(w, "end.png").c_str());
    GameOver(w);
    Ending(w);
}

void Prologue() {
    Canvas c = NewCanvas(640, 480);
    cairo_t* cr = c.cr;
    DuskSky(cr, 640, 480);
    Hills(cr, 640, 330, 80, Hex(0x6A3A6A), 5);
    BellTower(cr, 480, 270, 0.8, Hex(0x2A142A), false);
    Hills(cr, 640, 400, 40, Hex(0x3A2040), 6);
    // The village's houses: their lit windows stand above the story box (from y 380 down), which
    // would show them through it as grey squares; their walls reach down to the ground.
    for (int i = 0; i < 6; i++) {
        // Bases alternate between 372 and 380, so the windows span y 337 to 351 or 345 to 359,
        // both clear of the story box. Lowering a base by more than about 20 would bring its
        // window behind the box.
        double x = 40 + i * 100, base = 372 + (i % 2) * 8;
        cairo_rectangle(cr, x, base - 50, 70, 480 - (base - 50));
        cairo_move_to(cr, x - 10, base - 48);
        cairo_line_to(cr, x + 35, base - 85);
        cairo_line_to(cr, x + 80, base - 48);
        cairo_close_path(cr);
        SetColour(cr, Hex(0x24122A));
        cairo_fill(cr);
        cairo_rectangle(cr, x + 25, base - 35, 16, 14);
        SetColour(cr, Hex(0xFFC86A));
        cairo_fill(cr);
    }
    Vignette(cr, 640, 480, 0.6);
    SaveCanvas(c, "dat/img/adv/back1.jpg");
    FreeCanvas(&c);
}

void TextBox() {
    Canvas c = NewCanvas(560, 100);
    cairo_t* cr = c.cr;
    // The 3-pixel inset keeps the outer half of the 3-pixel outline inside the canvas. The second,
    // thinner line is only stroked, so the shading shows through its middle.
    RoundedRect(cr, 3, 3, 554, 94, 12);
    FillShaded(cr, Hex(0x2A3A7A), Hex(0x0A1030), 3, 97, 3, Hex(0xE8F0FF));
    RoundedRect(cr, 9, 9, 542, 82, 8);
    SetColour(cr, Hex(0xA8C8FF), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    SaveCanvas(c, "dat/img/adv/adv_textbox.png");
    FreeCanvas(&c);
}

// Portraits: 240 x 300 busts facing left, one picture per expression.
void Portraits() {
    struct Cast {
        const char* name;
        const Look* look;
        std::vector<int> moods;
    };
    // The order of the moods is the numbering of the files: the first mood of pakuso becomes
    // pakuso_01.png, the second pakuso_02.png. Inserting a mood in the middle renumbers the ones
    // after it, so add new ones at the end.
    const Cast cast[] = {
        {"pakuso",
         &LookPakuso,
         {MoodNormal, MoodSmile, MoodAngry, MoodSurprised, MoodSad, MoodDetermined, MoodHurt,
          MoodLaugh}},
        {"wumo", &LookWumo, {MoodNormal, MoodSmile, MoodSad, MoodDetermined}},
        {"dorvi", &LookDorvi, {MoodNormal, MoodAngry, MoodBeaten}},
        {"bixo", &LookBixo, {MoodNormal, MoodSmug, MoodAngry, MoodBeaten}},
        {"pim", &LookPim, {MoodNormal, MoodSmug, MoodBeaten}},
        {"mosenda",
         &LookMosenda,
         {MoodNormal, MoodSmile, MoodAngry, MoodSurprised, MoodSad, MoodLaugh, MoodBeaten}},
        {"kelfia", &LookKelfia, {MoodNormal, MoodAngry}},
    };
    const int w = 240, h = 300;
    const double margin = 8;
    for (const Cast& who : cast) {
        // Hats, ears and wings must not run into the picture's top or sides: a figure whose ink
        // would reach them is drawn smaller, about the bottom centre (the bust still runs off the
        // bottom, behind the text box). One scale for every expression of a character.
        double scale = 1;
        for (int mood : who.moods) {
            // A recording surface without extents is unbounded, so it also measures ink that would
            // fall outside the picture; y0 and x0 can be negative. The bust is drawn here only to
            // be measured and is drawn again below.
            cairo_surface_t* rec =
                cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
            cairo_t* rcr = cairo_create(rec);
            DrawBust(rcr, w, h, *who.look, mood);
            cairo_destroy(rcr);
            double x0, y0, iw, ih;
            cairo_recording_surface_ink_extents(rec, &x0, &y0, &iw, &ih);
            cairo_surface_destroy(rec);
            double half = w / 2.0 - margin;
            // Scaling is about the bottom centre, so each side has its own limit and the smallest
            // wins. Ink that starts at y0 = -20 is 320 high and gives 292 / 320 = 0.9125, which
            // puts its top at y 8, the margin. Ink starting at x0 = -10 gives 112 / 130, about
            // 0.86. The floor of 1.0 keeps the divisor positive when there is no ink on that side,
            // and scale starts at 1, so figures are never enlarged.
            scale = std::min(scale, (h - margin) / std::max(1.0, h - y0));
            scale = std::min(scale, half / std::max(1.0, w / 2.0 - x0));
            scale = std::min(scale, half / std::max(1.0, x0 + iw - w / 2.0));
        }
        for (size_t e = 0; e < who.moods.size(); e++) {
            Canvas c = NewCanvas(w, h);
            // cairo applies the last transform first: points move so that the bottom centre is the
            // origin, are scaled there, and move back. That keeps the bust standing on the bottom
            // edge at any scale.
            cairo_translate(c.cr, w / 2.0, h);
            cairo_scale(c.cr, scale, scale);
            cairo_translate(c.cr, -w / 2.0, -h);
            DrawBust(c.cr, w, h, *who.look, who.moods[e]);
            char path[96];
            snprintf(path, sizeof path, "dat/img/adv/%s/%s_%02d.png", who.name, who.name,
                     (int)e + 1);
            SaveCanvas(c, path);
            FreeCanvas(&c);
        }
    }
}

// --- Items ------------------------------------------------------------------------------------

void Heart(const char* path, int size, Rgb c) {
    Canvas cv = NewCanvas(size, size);
    cairo_t* cr = cv.cr;
    double m = size / 2.0, k = size / 40.0;
    Glow(cr, m, m, m, c, 0.4);
    cairo_move_to(cr, m, m + 13 * k);
    cairo_curve_to(cr, m - 20 * k, m, m - 14 * k, m - 16 * k, m, m - 7 * k);
    cairo_curve_to(cr, m + 14 * k, m - 16 * k, m + 20 * k, m, m, m + 13 * k);
    FillShaded(cr, Lighter(c, 0.4), Darker(c, 0.2), m - 14 * k, m + 13 * k, 2);
    Ellipse(cr, m - 6 * k, m - 6 * k, 3 * k, 2 * k);
    SetColour(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    SaveCanvas(cv, path);
    FreeCanvas(&cv);
}

void Items() {
    Heart("dat/img/item/hp02.png", 44, Hex(0xF03A5A));
    Heart("dat/img/item/hp01.png", 30, Hex(0xFF8AA0));
    {
        Canvas c = NewCanvas(40, 40);
        cairo_t* cr = c.cr;
        Glow(cr, 20, 22, 20, Hex(0xFFD040), 0.3);
        Ellipse(cr, 19, 24, 12, 12);
        FillRadial(cr, Hex(0x7A7A9A), Hex(0x1A1A2A), 19, 24, 12, 2);
        RoundedRect(cr, 15, 8, 9, 6, 2);
        FillShaded(cr, Hex(0xAAAAAA), Hex(0x555555), 8, 14, 1.5);
        // The fuse is an open curve that is only stroked; its end at (33, 3) is where the spark's
        // glow is centred, so the two points must move together.
        cairo_move_to(cr, 22, 9);
        cairo_curve_to(cr, 27, 3, 31, 6, 33, 3);
        SetColour(cr, Hex(0xE8C080));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        Glow(cr, 33, 3, 6, Hex(0xFFD040), 1);
        SaveCanvas(c, "dat/img/item/bom.png");
        FreeCanvas(&c);
    }
    {
        Canvas c = NewCanvas(48, 48);
        Glow(c.cr, 24, 24, 24, Hex(0x7AE86A), 0.5);
        DrawHead(c.cr, 24, 27, 14, LookPakuso, MoodSmile);
        OutlinedText(c.cr, "1UP", 24, 46, 12, Hex(0xFFFFFF), Hex(0x1A6A1A), 3);
        SaveCanvas(c, "dat/img/item/1up.png");
        FreeCanvas(&c);
    }
    {
        Canvas c = NewCanvas(48, 48);
        cairo_t* cr = c.cr;
        Glow(cr, 24, 24, 24, Hex(0xFFE04A), 0.8);
        cairo_move_to(cr, 24, 3);
        // Walks round the star in steps of 36 degrees, with odd steps on the inner radius 9 and
        // even steps on the outer radius 20, which makes five points.
        for (int i = 1; i <= 10; i++) {
            double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 9 : 20;
            cairo_line_to(cr, 24 + cos(a) * r, 25 + sin(a) * r);
        }
        cairo_close_path(cr);
        FillShaded(cr, Hex(0xFFFAC0), Hex(0xF0A01A), 3, 45, 2.5);
        SaveCanvas(c, "dat/img/item/super.png");
        FreeCanvas(&c);
    }
}

// --- Effects ----------------------------------------------------------------------------------

void Effects() {
    {
        // Slash: a bright crescent (drawn additively, so dark means transparent).
        Canvas c = NewCanvas(128, 128);
        cairo_t* cr = c.cr;
        // Both curves share their end points, so the crescent tapers to a tip at each end. Halfway
        // down the outer curve is at x 40 and the inner one at 62.5, which makes it 22.5 pixels
        // thick there.
        cairo_move_to(cr, 100, 10);
        cairo_curve_to(cr, 20, 30, 20, 98, 100, 118);
        cairo_curve_to(cr, 50, 90, 50, 38, 100, 10);
        FillShaded(cr, {1, 1, 1}, Hex(0x8AD8FF), 0, 128, 0);
        SaveCanvas(c, "dat/img/eff/zan_eff.png");
        FreeCanvas(&c);
    }
    {
        Canvas c = NewCanvas(64, 64);
        Glow(c.cr, 32, 32, 32, Hex(0xFFF0A0), 1.0);
        // Four long ellipses through the centre, 45 degrees apart, make eight rays, since each one
        // reaches out on both sides.
        for (int k = 0; k < 4; k++) {
            cairo_save(c.cr);
            cairo_translate(c.cr, 32, 32);
            cairo_rotate(c.cr, k * M_PI / 4);
            Ellipse(c.cr, 0, 0, 30, 2.5);
            SetColour(c.cr, {1, 1, 0.9}, 0.9);
            cairo_fill(c.cr);
            cairo_restore(c.cr);
        }
        SaveCanvas(c, "dat/img/eff/hikari_eff.png");
        FreeCanvas(&c);
    }
    // Draws a wide half-transparent band with a thin white core on the same circle. The radius is
    // reduced by width so that the band stays in the picture: size 128 and width 8 give radius 56
    // and a band from 49.6 to 62.4, inside the half size of 64. The arc is added twice because
    // cairo_stroke clears the path.
    auto ring = [](const char* path, int size, Rgb colour, double width) {
        Canvas c = NewCanvas(size, size);
        double m = size / 2.0;
        cairo_arc(c.cr, m, m, m - width, 0, 2 * M_PI);
        SetColour(c.cr, colour, 0.5);
        cairo_set_line_width(c.cr, width * 1.6);
        cairo_stroke(c.cr);
        cairo_arc(c.cr, m, m, m - width, 0, 2 * M_PI);
        SetColour(c.cr, {1, 1, 1});
        cairo_set_line_width(c.cr, width * 0.5);
        cairo_stroke(c.cr);
        SaveCanvas(c, path);
        FreeCanvas(&c);
    };
    ring("dat/img/eff/ring_eff.png", 128, Hex(0x8AD8FF), 8);
    ring("dat/img/eff/bixo_eff.png", 128, Hex(0xFF9A3A), 10);
    {
        Canvas c = NewCanvas(16, 16);
        Glow(c.cr, 8, 8, 8, Hex(0x9AF0FF), 1.0);
        SaveCanvas(c, "dat/img/eff/tame_eff1.png");
        FreeCanvas(&c);
    }
    {
        Canvas c = NewCanvas(128, 128);
        Glow(c.cr, 64, 64, 64, Hex(0x5AC8FF), 0.9);
        // These ellipses are set 30 pixels off the centre, each making a single ray from 4 to 56,
        // so six of them need a full turn in steps of 60 degrees.
        for (int k = 0; k < 6; k++) {
            cairo_save(c.cr);
            cairo_translate(c.cr, 64, 64);
            cairo_rotate(c.cr, k * M_PI / 3);
            Ellipse(c.cr, 30, 0, 26, 4);
            SetColour(c.cr, Hex(0xC8F4FF), 0.7);
            cairo_fill(c.cr);
            cairo_restore(c.cr);
        }
        SaveCanvas(c, "dat/img/eff/tame_eff2.png");
        FreeCanvas(&c);
    }
    {
        // The final boss's aura: a magic circle.
        Canvas c = NewCanvas(256, 256);
        cairo_t* cr = c.cr;
        Glow(cr, 128, 128, 128, Hex(0x9A4AFF), 0.5);
        for (int r : {120, 100, 60}) {
            cairo_arc(cr, 128, 128, r, 0, 2 * M_PI);
            SetColour(cr, Hex(0xE0C0FF), 0.9);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        for (int k = 0; k < 6; k++) {
            // b lies 240 degrees beyond a, so each chord joins two points of the circle of radius
            // 100 that are 120 degrees apart. The even k make one triangle (0, 240, 120 degrees)
            // and the odd k the other (60, 300, 180), together a six-pointed star.
            double a = k * M_PI / 3, b = a + 2 * M_PI / 3 * 2;
            cairo_move_to(cr, 128 + cos(a) * 100, 128 + sin(a) * 100);
            cairo_line_to(cr, 128 + cos(b) * 100, 128 + sin(b) * 100);
        }
        SetColour(cr, Hex(0xD0A0FF), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        SaveCanvas(c, "dat/img/eff/kelfia_eff.png");
        FreeCanvas(&c);
    }
    {
        Canvas c = NewCanvas(24, 24);
        Glow(c.cr, 12, 12, 12, Hex(0xE08AFF), 1.0);
        SaveCanvas(c, "dat/img/eff/kelfia_eff2.png");
        FreeCanvas(&c);
    }
    {
        Canvas c = NewCanvas(128, 128);
        cairo_t* cr = c.cr;
        Glow(cr, 64, 64, 60, Hex(0xFFC84A), 0.8);
        cairo_move_to(cr, 64, 8);
        for (int i = 1; i <= 16; i++) {
            double a = -M_PI / 2 + i * M_PI / 8, r = i % 2 ? 22 : 56;
            cairo_line_to(cr, 64 + cos(a) * r, 64 + sin(a) * r);
        }
        cairo_close_path(cr);
        FillShaded(cr, {1, 1, 0.9}, Hex(0xFFB02A), 8, 120, 0);
        SaveCanvas(c, "dat/img/eff/punch_eff.png");
        FreeCanvas(&c);
    }
    {
        // The bomb's cut-in: a banner across the screen with the hero's determined face.
        Canvas c = NewCanvas(640, 160);
        cairo_t* cr = c.cr;
        cairo_rectangle(cr, 0, 10, 640, 140);
        FillShaded(cr, Hex(0xE8402A), Hex(0x8A1A2A), 10, 150, 0);
        for (int i = 0; i < 40; i++) {
            double y = 14 + Noise(i, 140) * 132;
            cairo_move_to(cr, Noise(i, 141) * 640, y);
            cairo_line_to(cr, Noise(i, 141) * 640 + 80 + Noise(i, 142) * 160, y);
        }
        SetColour(cr, Hex(0xFFD0A0), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, 0, 6, 640, 6);
        cairo_rectangle(cr, 0, 148, 640, 6);
        SetColour(cr, Hex(0xFFF0C0));
        cairo_fill(cr);
        cairo_save(cr);
        // Clips the face to y 12 to 148, between the two light bars, so that it can't spill over
        // them. The clip and the mirroring must be undone before the text is drawn, or the letters
        // would come out reversed.
        cairo_rectangle(cr, 0, 12, 640, 136);
        cairo_clip(cr);
        cairo_translate(cr, 520, 0);
        cairo_scale(cr, -1, 1);
        DrawHead(cr, 0, 90, 62, LookPakuso, MoodAngry);
        cairo_restore(cr);
        OutlinedText(cr, "ボム！", 230, 105, 64, Hex(0xFFF8E0), Hex(0x4A0A0A), 8);
        SaveCanvas(c, "dat/img/eff/cutin_eff.png");
        FreeCanvas(&c);
    }
    {
        // The bomb's giant punch, flying to the right.
        Canvas c = NewCanvas(320, 220);
        cairo_t* cr = c.cr;
        Glow(cr, 200, 110, 120, Hex(0xFFD040), 0.6);
        // Six streaks that close in slightly towards the arm: their left ends span y 40 to 180 and
        // their right ends 50 to 170.
        for (int k = 0; k < 6; k++) {
            cairo_move_to(cr, 10 + k * 8, 40 + k * 28);
            cairo_line_to(cr, 150, 50 + k * 24);
        }
        SetColour(cr, {1, 1, 0.9}, 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // Forearm, fist and cuff overlap and are drawn in that order, so the fist hides the front
        // end of the forearm and the cuff its back end.
        RoundedRect(cr, 120, 70, 80, 80, 20);
        FillShaded(cr, Hex(0xF0C8A0), Hex(0xB88060), 70, 150, 4);
        RoundedRect(cr, 170, 40, 120, 140, 50);
        FillShaded(cr, Hex(0xFFE0C0), Hex(0xC89070), 40, 180, 4);
        for (int f = 0; f < 3; f++) {
            cairo_move_to(cr, 240, 80 + f * 30);
            cairo_line_to(cr, 285, 80 + f * 30);
        }
        SetColour(cr, Ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        RoundedRect(cr, 100, 60, 30, 100, 8);
        FillShaded(cr, Hex(0xE0403A), Hex(0x8A1A1A), 60, 160, 3);
        SaveCanvas(c, "dat/img/char/bom_punch.png");
        FreeCanvas(&c);
    }
}

} // namespace

// Writes the screen pictures in the two built-in languages and then those that exist only once.
// The files land below the output root, so SetOutputRoot has to be called before this.
void WriteScreenArt() {
    Splash(); // its words are English in every language
    for (const ScreenWords* w : {&Japanese, &English})
        WriteScreens(*w);
    Prologue();
    TextBox();
    Portraits();
    Items();
    Effects();
}

// Writes one message per table entry, in table order. The pointer to member picks the entry's
// field out of the English set, which is the source text for translators.
void WriteScreenWordsTemplate(std::ostream& out) {
    for (const PictureWord& p : PictureWords)
        WriteTemplateMessage(out, p.context, p.notes, English.*p.field);
}

// Redraws only the pictures that WriteScreens makes. For the code "de" they go to
// dat/lang/de/img/title.
void WriteTranslatedScreens(const Translation& t) {
    std::string folder = "dat/lang/" + t.code + "/img/title";
    // ScreenWords holds bare pointers, so the translated strings and the folder must live until
    // WriteScreens returns. The array has its full size from the start, so no string moves after
    // its c_str() has been stored.
    std::string words[sizeof PictureWords / sizeof PictureWords[0]];
    // Starting from the English set gives each field a valid pointer, even one that has no entry
    // in the table.
    ScreenWords w = English;
    w.folder = folder.c_str();
    for (size_t i = 0; i < sizeof PictureWords / sizeof PictureWords[0]; i++) {
        words[i] = t.Of(PictureWords[i].context, English.*PictureWords[i].field);
        w.*PictureWords[i].field = words[i].c_str();
    }
    WriteScreens(w);
}
