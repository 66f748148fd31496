// The stages' tiles and backgrounds. Ground tiles are cut from larger drawings so that slopes
// and flat ground join seamlessly; every texture repeats every 160 pixels.
#include "art.h"

#include "levels.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Tile edge and texture period in one. Several drawings use plain numbers that fit it, such as 4
// rows of 40 and 2 stones of 80 in the masonry and the 160 in SlopeCells, so it cannot be changed
// alone.
constexpr int Cell = 160;

// The look of one kind of ground. The constants below fill it by position, so the field order must
// match them.
struct GroundStyle {
    // SolidTexture uses the halfway mix of the two as its flat base colour. fillTop also tints the
    // masonry, and fillBottom shades the rock facets.
    Rgb fillTop, fillBottom; // the solid's gradient over one cell
    Rgb speck, speckDark;    // texture pieces
    // bandDark also colours the flagstone joints and, darkened further, the line under the band
    // and the outline of solid ledges.
    Rgb band, bandDark;      // the surface band
    // In the rock texture this is also the colour of the crystals and their glow.
    Rgb fringe;              // tufts above the surface
    // Selects the branch in SolidTexture, where any value other than 0, 1 or 3 draws rock, and the
    // surface details in Ground.
    int texture;             // 0 dirt and stones, 1 masonry, 2 rock with crystals, 3 garden soil
    int bandWidth;
};

const GroundStyle Hillside = {Hex(0x8A5A36),
                              Hex(0x6A4026),
                              Hex(0xA8784A),
                              Hex(0x4A2A16),
                              Hex(0x5AC83A),
                              Hex(0x2A7A2A),
                              Hex(0x7AE04A),
                              0,
                              22};
const GroundStyle Temple = {Hex(0x8A8678),
                            Hex(0x6A6658),
                            Hex(0xA8A494),
                            Hex(0x4A463A),
                            Hex(0xC8B89A),
                            Hex(0x7A6A52),
                            Hex(0x6AA84A),
                            1,
                            18};
const GroundStyle Cave = {Hex(0x4A4058),
                          Hex(0x2E2838),
                          Hex(0x6A5A7A),
                          Hex(0x1A1422),
                          Hex(0x7A6A8A),
                          Hex(0x3A2E48),
                          Hex(0x6AE8E0),
                          2,
                          16};

// The blossom garden at night: dark loam under moonlit moss, fallen petals in it.
const GroundStyle Garden = {Hex(0x3A2A3A),
                            Hex(0x2A1E2E),
                            Hex(0x5A4656),
                            Hex(0x1A1220),
                            Hex(0x3A7A6A),
                            Hex(0x1E4A44),
                            Hex(0x6AC8A8),
                            3,
                            16};

// Draws fn at every 160-pixel repeat that can reach the picture, so textures wrap.
void Wrapped(cairo_t* cr, int w, int h, const std::function<void()>& fn) {
    // Starts one cell before the picture and runs up to its far edge. A 160 x 160 tile gets 3 x 3
    // copies and a 320 x 320 block 4 x 4, so each cell inside the picture has neighbours on all
    // sides, drawn in the same order, and comes out the same. Marks must not reach further than
    // one cell beyond their own.
    for (int dx = -Cell; dx <= w; dx += Cell)
        for (int dy = -Cell; dy <= h; dy += Cell) {
            cairo_save(cr);
            cairo_translate(cr, dx, dy);
            fn();
            cairo_restore(cr);
        }
}

// The solid's texture over a w x h picture (clip set by the caller).
void SolidTexture(cairo_t* cr, int w, int h, const GroundStyle& st) {
    // Wrapped runs the lambda before it returns, so capturing by reference is fine. Coordinates
    // inside are relative to one cell.
    Wrapped(cr, w, h, [&] {
        // One even colour: a gradient would show a seam wherever the cell repeats downward.
        cairo_rectangle(cr, 0, 0, Cell, Cell);
        // Being opaque, this fill also covers whatever earlier copies painted into the cell, so it
        // must come before the marks.
        SetColour(cr, Mix(st.fillTop, st.fillBottom, 0.5));
        cairo_fill(cr);
        if (st.texture == 3) {
            // Each kind of mark has its own noise seeds, 31 to 38 in this branch; sharing them
            // would make pebbles, roots and petals fall on the same spots.
            for (int i = 0; i < 12; i++) { // pebbles
                double x = Noise(i, 31) * Cell, y = Noise(i, 32) * Cell;
                double r = 2.5 + Noise(i, 33) * 5;
                Ellipse(cr, x, y, r * 1.3, r);
                FillShaded(cr, st.speck, st.speckDark, y - r, y + r, 1.2, st.speckDark);
            }
            for (int i = 0; i < 10; i++) { // roots
                double x = Noise(i, 34) * Cell, y = Noise(i, 35) * Cell;
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 10, y + 6, x + 16, y + 2, x + 26, y + 10);
                SetColour(cr, st.speckDark, 0.6);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 16; i++) { // fallen petals
                double x = Noise(i, 36) * Cell, y = Noise(i, 37) * Cell;
                Ellipse(cr, x, y, 3, 2);
                SetColour(cr, Hex(0xE8A0C8), 0.45 + Noise(i, 38) * 0.3);
                cairo_fill(cr);
            }
        } else if (st.texture == 0) {
            for (int i = 0; i < 14; i++) {
                double x = Noise(i, 1) * Cell, y = Noise(i, 2) * Cell;
                double r = 3 + Noise(i, 3) * 7;
                Ellipse(cr, x, y, r * 1.3, r);
                FillShaded(cr, st.speck, st.speckDark, y - r, y + r, 1.2, st.speckDark);
            }
            for (int i = 0; i < 3; i++) { // strata
                double y = 30 + i * 50;
                cairo_move_to(cr, 0, y);
                // Each layer line begins and ends at height y with the same slope, 6 up over 50
                // across, so it runs on smoothly into the next cell.
                cairo_curve_to(cr, 50, y - 6, 110, y + 6, Cell, y);
                SetColour(cr, st.speckDark, 0.35);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
        } else if (st.texture == 1) {
            for (int row = 0; row < 4; row++) {
                double y = row * 40;
                // Odd rows move by half a stone for a running bond.
                double shift = row % 2 ? 40 : 0;
                // Starting at -1 puts a stone across the left edge of the shifted rows: in row 1
                // the stones begin at -40, 40, 120 and 200.
                for (int col = -1; col < 3; col++) {
                    double x = col * 80 + shift;
                    // Each stone is 2 pixels smaller than its 80 x 40 place on every side, which
                    // leaves 4-pixel joints.
                    RoundedRect(cr, x + 2, y + 2, 76, 36, 4);
                    Rgb c = Mix(st.speck, st.fillTop, Noise(row, col, 7) * 0.6);
                    FillShaded(cr, Lighter(c, 0.1), Darker(c, 0.15), y, y + 40, 2, st.speckDark);
                }
            }
        } else {
            // Five-cornered facets with corners at fixed multiples of r, so they differ in size
            // and place but share one shape.
            for (int i = 0; i < 9; i++) {
                double x = Noise(i, 4) * Cell, y = Noise(i, 5) * Cell, r = 10 + Noise(i, 6) * 14;
                cairo_move_to(cr, x - r, y);
                cairo_line_to(cr, x - r * 0.3, y - r * 0.8);
                cairo_line_to(cr, x + r * 0.7, y - r * 0.5);
                cairo_line_to(cr, x + r, y + r * 0.3);
                cairo_line_to(cr, x, y + r * 0.7);
                cairo_close_path(cr);
                FillShaded(cr, st.speck, st.fillBottom, y - r, y + r, 1.5, st.speckDark);
            }
            // Crystals come after the facets so that no rock covers them, each with its glow laid
            // down first.
            for (int i = 0; i < 3; i++) {
                double x = Noise(i, 8) * Cell, y = Noise(i, 9) * Cell;
                Glow(cr, x, y, 14, st.fringe, 0.5);
                cairo_move_to(cr, x, y - 9);
                cairo_line_to(cr, x + 4, y);
                cairo_line_to(cr, x, y + 9);
                cairo_line_to(cr, x - 4, y);
                cairo_close_path(cr);
                FillShaded(cr, {1, 1, 1}, st.fringe, y - 9, y + 9, 1.2, Darker(st.fringe, 0.5));
            }
        }
    });
}

// The ground below a surface line y(x) = y0 + slope * x across a w x h picture.
void Ground(cairo_t* cr, int w, int h, double y0, double slope, const GroundStyle& st) {
    // y grows downwards, so a negative slope rises to the right. The shapes below run from -1 to w
    // + 1 to keep their side edges out of the picture.
    auto lineY = [&](double x) { return y0 + slope * x; };
    cairo_save(cr);
    cairo_move_to(cr, -1, lineY(-1));
    cairo_line_to(cr, w + 1, lineY(w + 1));
    cairo_line_to(cr, w + 1, h + 1);
    cairo_line_to(cr, -1, h + 1);
    cairo_close_path(cr);
    cairo_clip(cr);
    SolidTexture(cr, w, h, st);
    // The clip has to go before the surface is drawn, because the tufts stand above the line and
    // would be cut away.
    cairo_restore(cr);
    // The surface band and its lower edge.
    double bw = st.bandWidth;
    cairo_save(cr);
    cairo_move_to(cr, -1, lineY(-1));
    cairo_line_to(cr, w + 1, lineY(w + 1));
    cairo_line_to(cr, w + 1, lineY(w + 1) + bw);
    cairo_line_to(cr, -1, lineY(-1) + bw);
    cairo_close_path(cr);
    FillShaded(cr, st.band, st.bandDark, y0 - 2, y0 + bw, 0);
    cairo_move_to(cr, -1, lineY(-1) + bw);
    cairo_line_to(cr, w + 1, lineY(w + 1) + bw);
    SetColour(cr, Darker(st.bandDark, 0.4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // On flat ground this 3-pixel highlight, centred 1.5 below the line, fills exactly the top 3
    // pixels of the band.
    cairo_move_to(cr, -1, lineY(-1) + 1.5);
    cairo_line_to(cr, w + 1, lineY(w + 1) + 1.5);
    SetColour(cr, Lighter(st.band, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (st.texture == 1) { // flagstone joints
        // Joints every 40 pixels divide the cell evenly. One at x = 0 and one at x = 160 each
        // leave half their width in the tile, and the halves meet when tiles are laid side by
        // side.
        for (int x = 0; x < w + Cell; x += 40) {
            cairo_move_to(cr, x, lineY(x) + 2);
            cairo_line_to(cr, x, lineY(x) + bw - 1);
        }
        SetColour(cr, st.bandDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Tufts (grass, moss or glowing spores) just above the line, repeating every 160 pixels.
    for (int x = 0; x < w + Cell; x += 8) {
        // Feeding the noise the position within the cell makes the tufts at x and x + 160 alike.
        // In a 160-pixel tile, the tuft at 160 supplies at the right edge the left half of the one
        // at 0, so neighbouring tiles join.
        int base = x % Cell;
        double hgt = 5 + Noise(base, 11) * (st.texture == 0 ? 14 : st.texture == 3 ? 10 : 7);
        // Texture 2 drops the tufts whose noise is below 0.7 and so gets scattered growths instead
        // of a closed fringe.
        if (st.texture == 2 && Noise(base, 12) < 0.7)
            continue;
        // The foot is 2 pixels below the line so that no gap shows between tuft and ground.
        double y = lineY(x) + 2;
        cairo_move_to(cr, x - 4, y);
        cairo_line_to(cr, x + (Noise(base, 13) - 0.5) * 6, y - hgt);
        cairo_line_to(cr, x + 4, y);
        cairo_close_path(cr);
        SetColour(cr, st.fringe);
        // Keeps the path for the outline stroked next.
        cairo_fill_preserve(cr);
        SetColour(cr, Darker(st.fringe, 0.45));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    if (st.texture == 3) { // petals fallen on the moss
        for (int x = 0; x < w + Cell; x += 20) {
            int base = x % Cell;
            if (Noise(base, 14) < 0.5)
                continue;
            // The height is taken at the shifted px, not at x, so petals stay within the band on
            // slopes too.
            double px = x + Noise(base, 15) * 12, py = lineY(px) + 4 + Noise(base, 16) * 8;
            Ellipse(cr, px, py, 3.5, 2.2);
            SetColour(cr, Noise(base, 17) < 0.5 ? Hex(0xFFE0F0) : Hex(0xF0A8D0), 0.9);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Saves cell (col, row) of a canvas as a tile.
void Cut(const Canvas& c, int col, int row, const std::string& path) {
    Canvas t = NewCanvas(Cell, Cell);
    // Shifts the source so that the wanted cell lands at the tile's origin: column 1, row 0 needs
    // an offset of -160, 0. The rest falls outside the tile. The canvas is read, not freed, so
    // several cells can be cut from it.
    cairo_set_source_surface(t.cr, c.surface, -col * Cell, -row * Cell);
    cairo_paint(t.cr);
    SaveCanvas(t, path);
    FreeCanvas(&t);
}

// Which cells of the 2 x 2 rising slope block hold the line (same order as the level builder).
std::vector<std::pair<int, int>> SlopeCells(int offset) {
    std::vector<std::pair<int, int>> cells;
    for (int dc = 0; dc < 2; dc++) {
        // Height of the line at the left and right edges of the column. It climbs 80 pixels per
        // cell, which must agree with the slope of -0.5 that GroundSet draws.
        double ya = 160 + offset - dc * 80.0, yb = ya - 80;
        // Columns go left to right and rows bottom to top. Offset 131 gives lower left, lower
        // right, upper right; offset 21 gives lower left, upper left, upper right. The file names
        // passed to GroundSet follow this order.
        for (int rr = 1; rr >= 0; rr--)
            if (yb < rr * 160.0 + 160 && ya > rr * 160.0)
                cells.push_back({dc, rr});
    }
    return cells;
}

// The caller owns the returned canvas and must free it, directly or through SaveTile; the same
// holds for SolidTile and PlatformTile.
Canvas FlatTile(const GroundStyle& st, int offset) {
    Canvas flat = NewCanvas(Cell, Cell);
    Ground(flat.cr, Cell, Cell, offset, 0, st);
    return flat;
}

Canvas SolidTile(const GroundStyle& st) {
    Canvas full = NewCanvas(Cell, Cell);
    SolidTexture(full.cr, Cell, Cell, st);
    return full;
}

// Takes over the canvas and frees it after saving, so the argument must not be used afterwards.
// The callers pass fresh tiles.
void SaveTile(Canvas tile, const std::string& path) {
    SaveCanvas(tile, path);
    FreeCanvas(&tile);
}

// Writes the flat top, the solid, the rising pieces and (optionally) the falling pieces.
void GroundSet(const GroundStyle& st, int offset, const std::string& top, const std::string& solid,
               const std::vector<std::string>& up, const std::vector<std::string>& down) {
    SaveTile(FlatTile(st, offset), top);
    SaveTile(SolidTile(st), solid);
    // Returning here also skips the falling pieces: a list for down has no effect without one for
    // up.
    if (up.empty())
        return;
    auto cells = SlopeCells(offset);
    Canvas block = NewCanvas(2 * Cell, 2 * Cell);
    // With offset 131 the line runs from y = 291 at the left edge to 131 at the right. It thus
    // enters and leaves the block 131 pixels into a row, the same depth as the flat tile, and the
    // pieces join it.
    Ground(block.cr, 2 * Cell, 2 * Cell, Cell + offset, -0.5, st);
    // Stops at the shorter list, so surplus names write no file.
    for (size_t i = 0; i < up.size() && i < cells.size(); i++)
        Cut(block, cells[i].first, cells[i].second, up[i]);
    FreeCanvas(&block);
    if (down.empty())
        return;
    // Falling pieces: the rising block drawn again (texture and tufts stay upright), mirrored.
    Canvas fall = NewCanvas(2 * Cell, 2 * Cell);
    // The mirror image of the rising line: with offset 21 it goes from 21 down to 181, where the
    // rising one goes from 181 up to 21.
    Ground(fall.cr, 2 * Cell, 2 * Cell, offset, 0.5, st);
    for (size_t i = 0; i < down.size() && i < cells.size(); i++)
        Cut(fall, 1 - cells[i].first, cells[i].second, down[i]);
    FreeCanvas(&fall);
}

Canvas PlatformTile(const GroundStyle& st, int offset, bool wooden) {
    Canvas c = NewCanvas(Cell, Cell);
    cairo_t* cr = c.cr;
    double y = offset, thick = 34;
    if (wooden) {
        // Four planks of 38 pixels on a 40-pixel pitch leave 2-pixel gaps, and the 1-pixel margins
        // at the tile's edges add up to the same gap between tiles.
        for (int p = 0; p < 4; p++) {
            RoundedRect(cr, p * 40 + 1, y, 38, 16, 3);
            FillShaded(cr, Hex(0xB8844A), Hex(0x7A4A22), y, y + 16, 2);
        }
        RoundedRect(cr, 6, y + 16, 148, 10, 3);
        FillShaded(cr, Hex(0x8A5A2A), Hex(0x5A3416), y + 16, y + 26, 2);
    } else {
        // A slab with a rounded underside: the sides are 20.4 pixels deep, and the curve sags to
        // 40.8 below the top in the middle.
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, Cell, y);
        cairo_line_to(cr, Cell, y + thick * 0.6);
        cairo_curve_to(cr, 120, y + thick * 1.4, 40, y + thick * 1.4, 0, y + thick * 0.6);
        cairo_close_path(cr);
        cairo_save(cr);
        // The path is kept by this call and then discarded, so that the first fill in SolidTexture
        // covers its own rectangle and nothing else. Restoring the context does not bring a path
        // back.
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        SolidTexture(cr, Cell, Cell, st);
        cairo_restore(cr);
        cairo_new_path(cr);
        // The outline is built again because the texture's fills used up the path, and stroked
        // after the restore because the clip would hide the outer half of the line.
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, Cell, y);
        cairo_line_to(cr, Cell, y + thick * 0.6);
        cairo_curve_to(cr, 120, y + thick * 1.4, 40, y + thick * 1.4, 0, y + thick * 0.6);
        SetColour(cr, Darker(st.bandDark, 0.4));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // Comes last to cover the outline along the top edge with the walking surface.
        cairo_rectangle(cr, 0, y, Cell, 8);
        FillShaded(cr, st.band, st.bandDark, y, y + 8, 0);
    }
    return c;
}

void Platform(const GroundStyle& st, int offset, const std::string& path, bool wooden) {
    SaveTile(PlatformTile(st, offset, wooden), path);
}

// A stone lantern standing on the bottom edge of its cell.
void Lantern(const std::string& path) {
    Canvas c = NewCanvas(Cell, Cell);
    cairo_t* cr = c.cr;
    // The lantern is built around the middle of the cell from the foot up. Most parts touch or
    // overlap the one below, and the roof is drawn after the light so that the glow does not wash
    // over it.
    double x = 80;
    Rgb stone = Hex(0xB8B4A4);
    RoundedRect(cr, x - 24, 146, 48, 14, 3);
    FillShaded(cr, stone, Darker(stone, 0.3), 146, 160, 2);
    RoundedRect(cr, x - 8, 96, 16, 50, 3);
    FillShaded(cr, stone, Darker(stone, 0.3), 96, 146, 2);
    RoundedRect(cr, x - 22, 84, 44, 14, 3);
    FillShaded(cr, stone, Darker(stone, 0.3), 84, 98, 2);
    RoundedRect(cr, x - 16, 52, 32, 32, 3);
    FillShaded(cr, stone, Darker(stone, 0.3), 52, 84, 2);
    // The glow lies over the light box but under the bright window that follows.
    Glow(cr, x, 68, 34, Hex(0xFFC85A), 0.8);
    RoundedRect(cr, x - 9, 58, 18, 20, 2);
    SetColour(cr, Hex(0xFFE8A0));
    cairo_fill(cr);
    cairo_move_to(cr, x - 32, 54);
    cairo_line_to(cr, x, 30);
    cairo_line_to(cr, x + 32, 54);
    cairo_close_path(cr);
    FillShaded(cr, Lighter(stone, 0.1), Darker(stone, 0.35), 30, 54, 2);
    Ellipse(cr, x, 28, 5, 5);
    FillShaded(cr, stone, Darker(stone, 0.3), 23, 33, 2);
    SaveCanvas(c, path);
    FreeCanvas(&c);
}

// The garden's tile sheet, 5 x 5 cells of 160: the blossom tree over the top four rows, its
// bottom row being ground (the tree is planted on the surface row, its trunk standing in the
// moss), then the garden's own ground in the bottom row: the mossy top (cell 20), the soil below
// it (21) and a ledge (22). The bottom-right cell stays empty (it is the stages' empty tile).
void BlossomTree() {
    Canvas c = NewCanvas(800, 800);
    cairo_t* cr = c.cr;
    const int surface = 21; // the ground line's depth into its row, as in the stage files
    // The order of the array gives the cell numbers: element i is painted into column i of row 4,
    // which is cell 20 + i.
    const Canvas ground[] = {FlatTile(Garden, surface), SolidTile(Garden),
                             PlatformTile(Garden, surface, false)};
    for (int i = 0; i < 3; i++) {
        cairo_set_source_surface(cr, ground[i].surface, i * Cell, 4 * Cell);
        cairo_paint(cr);
    }
    // Row 3 reuses the mossy top in all five columns, so the ground under the tree matches the
    // separate ground tile.
    for (int i = 0; i < 5; i++) { // the ground under the tree
        cairo_set_source_surface(cr, ground[0].surface, i * Cell, 3 * Cell);
        cairo_paint(cr);
    }
    // Must wait until both loops have painted from these canvases. The copy is needed because the
    // array is const and FreeCanvas takes a pointer to a modifiable canvas.
    for (Canvas g : ground)
        FreeCanvas(&g);
    cairo_save(cr);
    // Keeps the tree out of the bottom row, whose cells are used as separate tiles.
    cairo_rectangle(cr, 0, 0, 800, 4 * Cell);
    cairo_clip(cr);
    // The tree is drawn at 0.65 of its 800-pixel design, its roots a little into the moss.
    cairo_translate(cr, 400, 3 * Cell + surface + 6);
    cairo_scale(cr, 0.65, 0.65);
    cairo_translate(cr, -400, -800);
    Rgb bark = Hex(0x4A3040);
    // Trunk and branches.
    cairo_move_to(cr, 330, 800);
    cairo_curve_to(cr, 350, 650, 330, 520, 380, 420);
    cairo_curve_to(cr, 300, 360, 220, 330, 160, 300);
    cairo_curve_to(cr, 230, 310, 330, 330, 390, 380);
    cairo_curve_to(cr, 400, 300, 380, 230, 360, 180);
    cairo_curve_to(cr, 410, 230, 430, 300, 420, 370);
    cairo_curve_to(cr, 500, 320, 580, 300, 650, 260);
    cairo_curve_to(cr, 590, 320, 500, 360, 440, 420);
    cairo_curve_to(cr, 470, 520, 450, 650, 470, 800);
    cairo_close_path(cr);
    FillShaded(cr, Lighter(bark, 0.15), Darker(bark, 0.3), 180, 800, 4);
    // Roots flaring onto the ground.
    cairo_move_to(cr, 280, 800);
    cairo_curve_to(cr, 320, 780, 340, 760, 350, 730);
    cairo_line_to(cr, 450, 730);
    cairo_curve_to(cr, 460, 760, 490, 785, 530, 800);
    cairo_close_path(cr);
    FillShaded(cr, bark, Darker(bark, 0.3), 730, 800, 4);
    // Blossom clouds.
    const double clumps[][3] = {{400, 200, 150}, {220, 260, 120}, {580, 230, 130}, {300, 140, 110},
                                {500, 120, 115}, {130, 330, 90},  {680, 300, 90},  {400, 330, 110},
                                {250, 380, 80},  {560, 370, 85}};
    for (const auto& cl : clumps) {
        Ellipse(cr, cl[0], cl[1], cl[2], cl[2] * 0.8);
        FillRadial(cr, Hex(0xFFE8F2), Hex(0xF08AB8), cl[0], cl[1], cl[2], 3, Hex(0x8A3A6A));
    }
    for (int i = 0; i < 420; i++) { // petals
        // The square root spreads the petals evenly over the disc instead of crowding its middle:
        // a noise value of 0.25 gives half the radius, and half the radius holds a quarter of the
        // area.
        double a = Noise(i, 21) * 2 * M_PI, r = sqrt(Noise(i, 22)) * 300;
        double x = 400 + cos(a) * r * 1.15, y = 250 + sin(a) * r * 0.7;
        Ellipse(cr, x, y, 4, 3);
        SetColour(cr, Noise(i, 23) < 0.5 ? Hex(0xFFFFFF) : Hex(0xFFB8D8), 0.9);
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; i++) { // falling petals
        double x = Noise(i, 24) * 620, y = 420 + Noise(i, 25) * 360;
        Ellipse(cr, x, y, 4, 2.5);
        SetColour(cr, Hex(0xFFC8E0), 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    SaveCanvas(c, "dat/img/stage4/big_sakura.png");
    FreeCanvas(&c);
}

// --- Backgrounds: 2560 x 720, enough for every camera position with the parallax. -------------

void Mountains(cairo_t* cr, int w, double base, double height, Rgb c, int seed, double alpha = 1) {
    // Like Hills, but for the 720-pixel-high backgrounds: it closes the shape at y = 720. The
    // product of two slow waves, about 1571 and 4833 pixels long, keeps the ridge from looking
    // regular across 2560 pixels, and noise roughens each 40-pixel sample.
    cairo_move_to(cr, 0, base);
    for (int x = 0; x <= w; x += 40) {
        double h = height * (0.5 + 0.5 * sin(x * 0.004 + seed) * sin(x * 0.0013 + seed * 2) +
                             0.25 * Noise(x / 40, seed));
        cairo_line_to(cr, x, base - h);
    }
    cairo_line_to(cr, w, 720);
    cairo_line_to(cr, 0, 720);
    cairo_close_path(cr);
    SetColour(cr, c, alpha);
    cairo_fill(cr);
}

void Sky(cairo_t* cr, int w, int h, Rgb top, Rgb mid, Rgb bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    // The middle colour sits at 55 percent, y = 396 of 720, so the lower part of the sky changes a
    // little faster than the upper.
    cairo_pattern_add_color_stop_rgb(p, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Clouds(cairo_t* cr, int w, double y0, double y1, Rgb c, int seed, double alpha) {
    for (int i = 0; i < 22; i++) {
        double x = Noise(i, seed) * w, y = y0 + Noise(i, seed + 1) * (y1 - y0);
        double r = 40 + Noise(i, seed + 2) * 60;
        // Four flat ellipses, 0.6 r apart with every second one raised. Each is filled on its own,
        // so a translucent cloud is denser where they overlap.
        for (int k = 0; k < 4; k++) {
            Ellipse(cr, x + k * r * 0.6, y - (k % 2) * r * 0.2, r, r * 0.35);
            SetColour(cr, c, alpha);
            cairo_fill(cr);
        }
    }
}

void HillsideBackground() {
    Canvas c = NewCanvas(2560, 720);
    cairo_t* cr = c.cr;
    Sky(cr, 2560, 720, Hex(0x3A2A6A), Hex(0xE8785A), Hex(0xFFC87A));
    // The sun goes in before the clouds and mountains, so both can pass in front of it.
    Glow(cr, 1700, 430, 260, Hex(0xFFE8A0), 0.7);
    Ellipse(cr, 1700, 430, 60, 60);
    SetColour(cr, Hex(0xFFF4D0));
    cairo_fill(cr);
    Clouds(cr, 2560, 80, 320, Hex(0xFFB8A0), 31, 0.35);
    // The ranges run from far to near: each has a lower base, less height and a darker colour than
    // the one before, and covers its foot.
    Mountains(cr, 2560, 560, 240, Hex(0x8A5A8A), 1);
    Mountains(cr, 2560, 620, 170, Hex(0x6A3A6A), 2);
    Mountains(cr, 2560, 700, 120, Hex(0x3A2A4A), 3);
    SaveCanvas(c, "dat/img/stage1/stage1.jpg");
    FreeCanvas(&c);
}

void Pagoda(cairo_t* cr, double x, double base, double s, Rgb c) {
    for (int tier = 0; tier < 4; tier++) {
        // Tiers are 50 units apart and their half widths shrink through 90, 76, 62 and 48. Each
        // roof peaks 60 units above its tier's floor, 10 into the tier above, so the tower has no
        // gaps.
        double y = base - tier * 50 * s, w = (90 - tier * 14) * s;
        cairo_rectangle(cr, x - w * 0.35, y - 40 * s, w * 0.7, 40 * s);
        cairo_move_to(cr, x - w, y - 36 * s);
        cairo_curve_to(cr, x - w * 0.5, y - 44 * s, x - w * 0.3, y - 56 * s, x, y - 60 * s);
        cairo_curve_to(cr, x + w * 0.3, y - 56 * s, x + w * 0.5, y - 44 * s, x + w, y - 36 * s);
        cairo_close_path(cr);
    }
    // The spire starts 20 units below the top roof's peak at 210. Everything is filled as one
    // path, so the overlaps don't show.
    cairo_rectangle(cr, x - 3 * s, base - 250 * s, 6 * s, 60 * s);
    SetColour(cr, c);
    cairo_fill(cr);
}

void TempleBackground() {
    Canvas c = NewCanvas(2560, 720);
    cairo_t* cr = c.cr;
    Sky(cr, 2560, 720, Hex(0x2A1A4A), Hex(0x8A3A6A), Hex(0xE8885A));
    Clouds(cr, 2560, 60, 300, Hex(0xC86A8A), 41, 0.3);
    Mountains(cr, 2560, 600, 200, Hex(0x6A3A6A), 5);
    for (int i = 0; i < 7; i++)
        Pagoda(cr, 200 + i * 380 + Noise(i, 7) * 80, 640, 0.9 + Noise(i, 8) * 0.4, Hex(0x3A1A3A));
    // Drawn after the pagodas so that this nearer ridge hides their feet wherever it is high
    // enough.
    Mountains(cr, 2560, 700, 80, Hex(0x2A1430), 6);
    for (int i = 0; i < 6; i++) { // torii gates
        double x = 420 + i * 420, base = 690;
        // Posts, crossbeam and curved lintel form a single path, filled once per gate, in the
        // coordinates of the gate's centre and foot.
        cairo_rectangle(cr, x - 40, base - 110, 10, 110);
        cairo_rectangle(cr, x + 30, base - 110, 10, 110);
        cairo_rectangle(cr, x - 52, base - 96, 104, 10);
        cairo_move_to(cr, x - 62, base - 120);
        cairo_curve_to(cr, x - 20, base - 112, x + 20, base - 112, x + 62, base - 120);
        cairo_line_to(cr, x + 58, base - 108);
        cairo_curve_to(cr, x + 20, base - 102, x - 20, base - 102, x - 58, base - 108);
        cairo_close_path(cr);
        SetColour(cr, Hex(0x8A1A2A));
        cairo_fill(cr);
    }
    SaveCanvas(c, "dat/img/stage2/stage2.jpg");
    FreeCanvas(&c);
}

void CaveBackground() {
    Canvas c = NewCanvas(2560, 720);
    cairo_t* cr = c.cr;
    Sky(cr, 2560, 720, Hex(0x120E1A), Hex(0x221A30), Hex(0x2A2238));
    for (int layer = 0; layer < 3; layer++) {
        // The shares are 0, 0.5 and 1, so each nearer layer is darker. Its stalactites can also
        // grow longer, as the varying part is 140, 180 and then 220.
        Rgb col = Mix(Hex(0x3A3048), Hex(0x1A1422), layer / 2.0);
        for (int i = 0; i < 40; i++) { // stalactites
            double x = Noise(i, 50 + layer) * 2560,
                   len = 60 + Noise(i, 60 + layer) * (140 + layer * 40);
            double w = 20 + Noise(i, 70 + layer) * 40;
            cairo_move_to(cr, x - w, 0);
            cairo_line_to(cr, x, len);
            cairo_line_to(cr, x + w, 0);
            cairo_close_path(cr);
            SetColour(cr, col);
            cairo_fill(cr);
            double gx = Noise(i, 80 + layer) * 2560;
            // The height uses seed 90 in every layer while the x position changes with the layer.
            // Glows are drawn inside the loop, so later rock can cover them.
            Glow(cr, gx, 360 + Noise(i, 90) * 300, 40, Hex(0x4AE8D8), 0.25);
        }
        Mountains(cr, 2560, 720 - layer * 10, 200 - layer * 50, col, 10 + layer);
    }
    // These follow all three layers, so no rock covers them.
    for (int i = 0; i < 60; i++) { // crystals glowing in the dark
        double x = Noise(i, 95) * 2560, y = 420 + Noise(i, 96) * 280;
        Glow(cr, x, y, 18, Hex(0x7AF0FF), 0.5);
        cairo_move_to(cr, x, y - 12);
        cairo_line_to(cr, x + 5, y);
        cairo_line_to(cr, x, y + 12);
        cairo_line_to(cr, x - 5, y);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xC8FAFF));
        cairo_fill(cr);
    }
    SaveCanvas(c, "dat/img/stage3/stage3.jpg");
    FreeCanvas(&c);
}

void GardenBackground() {
    Canvas c = NewCanvas(2560, 720);
    cairo_t* cr = c.cr;
    Sky(cr, 2560, 720, Hex(0x0A0A2A), Hex(0x2A1A5A), Hex(0x6A3A7A));
    for (int i = 0; i < 300; i++) {
        double x = Noise(i, 100) * 2560, y = Noise(i, 101) * 500, r = 0.6 + Noise(i, 102) * 1.6;
        Ellipse(cr, x, y, r, r);
        SetColour(cr, {1, 1, 1}, 0.5 + Noise(i, 103) * 0.5);
        cairo_fill(cr);
    }
    // The moon is painted after the stars, so none shines through its disc.
    Glow(cr, 900, 200, 220, Hex(0xFFF0D0), 0.45);
    Ellipse(cr, 900, 200, 90, 90);
    FillRadial(cr, Hex(0xFFFFF0), Hex(0xF0E0B0), 900, 200, 90, 0);
    Mountains(cr, 2560, 620, 160, Hex(0x3A2A5A), 20);
    for (int i = 0; i < 16; i++) { // blossom tree silhouettes
        double x = Noise(i, 110) * 2560, base = 680, s = 0.6 + Noise(i, 111) * 0.6;
        cairo_rectangle(cr, x - 8 * s, base - 120 * s, 16 * s, 120 * s);
        SetColour(cr, Hex(0x2A1A30));
        cairo_fill(cr);
        for (int k = 0; k < 5; k++) {
            // Five puffs from -60 s to 60 s around the trunk, with the second and fourth raised by
            // 30 s, make an uneven crown.
            Ellipse(cr, x + (k - 2) * 30 * s, base - 140 * s - (k % 2) * 30 * s, 50 * s, 36 * s);
            SetColour(cr, Hex(0xB85A9A), 0.85);
            cairo_fill(cr);
        }
    }
    Mountains(cr, 2560, 715, 50, Hex(0x1A1028), 21);
    // Petals come last and over the full height, so they drift in front of trees and hills alike.
    for (int i = 0; i < 200; i++) {
        double x = Noise(i, 120) * 2560, y = Noise(i, 121) * 720;
        Ellipse(cr, x, y, 3, 2);
        SetColour(cr, Hex(0xFFC8E8), 0.7);
        cairo_fill(cr);
    }
    SaveCanvas(c, "dat/img/stage4/stage4.jpg");
    FreeCanvas(&c);
}

} // namespace

// Writes all tiles and backgrounds for the four stages. The offsets passed here set the depth of
// the walking line within a row, and tiles that meet must share one.
void WriteWorldArt() {
    // Stage 1 (hillside): surface 131 pixels into its row; only rising slopes.
    GroundSet(Hillside, 131, "dat/img/stage1/block/block_top.png",
              "dat/img/stage1/block/block_01.png",
              {"dat/img/stage1/block/kaidan_01.png", "dat/img/stage1/block/kaidan_02.png",
               "dat/img/stage1/block/kaidan_03.png"},
              {});
    // Stage 2 (temple): surface 21 pixels into its row; slopes both ways, a wooden ledge, lanterns.
    std::vector<std::string> tera;
    // Entry i - 1 holds the name of tile i: flat top, solid, three rising pieces, three falling
    // pieces, ledge, lantern.
    for (int i = 1; i <= 10; i++) {
        char name[64];
        snprintf(name, sizeof name, "dat/img/stage2/tera/tera_%02d.png", i);
        tera.push_back(name);
    }
    // Three names each way match the three cells that SlopeCells finds for offset 21. The falling
    // list therefore runs lower right, upper right, upper left.
    GroundSet(Temple, 21, tera[0], tera[1], {tera[2], tera[3], tera[4]},
              {tera[5], tera[6], tera[7]});
    Platform(Temple, 21, tera[8], true);
    Lantern(tera[9]);
    // Stage 3 (caverns): rock ground and rock ledges.
    GroundSet(Cave, 21, "dat/img/stage1/block/kaidan_04.png", "dat/img/stage1/block/kaidan_05.png",
              {}, {});
    // The cave's tiles share the hillside's folder and continue its numbering, 04 to 06 after the
    // three slope pieces.
    Platform(Cave, 21, "dat/img/stage1/block/kaidan_06.png", false);
    // This sheet also contains the garden's ground, soil and ledge, so stage 4 has no GroundSet
    // call.
    BlossomTree();
    HillsideBackground();
    TempleBackground();
    CaveBackground();
    GardenBackground();
}
