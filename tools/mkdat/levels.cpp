// Level design. Every stage is built on the tile grid: the ground is a run of columns, each with
// the row its surface lies in (the surface sits `offset` pixels into that row, so it meets the
// fixed start positions of the game), joined by slopes (one row per two columns, 26.6 degrees),
// cliffs (walls) and pits, with one-way ledges above. The same description gives the terrain
// segments, the tile map and the places of the enemies and items.
#include "levels.h"

#include "canvas.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {

constexpr int Columns = 128;
constexpr int Cell = 160;
constexpr int ArenaColumn = 122; // x = 19520: the boss arena runs from here to the right end
constexpr int ArenaInnerWall = (Columns - 4) * Cell; // x = 19840: where the fight is held

struct Ledge {
    int col0, col1; // columns [col0, col1)
    int row;
};

struct Builder {
    StageLayout* s;
    int col = 0;
    int row = 0; // current surface row
    std::vector<int> rowOf = std::vector<int>(Columns, -1);
    std::vector<int> kind = std::vector<int>(Columns, 0); // 0 flat, 1 up, 2 down, 3 pit
    std::vector<int> part = std::vector<int>(Columns, 0); // slopes: 1 first column, 2 second
    std::vector<Ledge> ledges;

    int SurfaceY(int r) const {
        return r * Cell + s->offset;
    }
    void Flat(int n) {
        for (int i = 0; i < n && col < Columns; i++, col++) {
            rowOf[col] = row;
            kind[col] = 0;
        }
    }
    // Two columns that climb one row.
    void Slope(int k) {
        if (col + 2 > Columns)
            throw std::runtime_error("a slope runs off the stage");
        for (int i = 0; i < 2; i++, col++) {
            rowOf[col] = row;
            kind[col] = k;
            part[col] = i + 1;
        }
    }
    void Up() {
        Slope(1);
        row -= 1;
    }
    void Down() {
        Slope(2);
        row += 1;
    }
    // A step: the next column's surface is rows higher (negative: lower).
    void Step(int rows) {
        row -= rows;
    }
    void Pit(int n) {
        for (int i = 0; i < n && col < Columns; i++, col++) {
            rowOf[col] = -1;
            kind[col] = 3;
        }
    }
    // The road to the arena: flat to within 8 columns of it, then down (or one row up) to the
    // arena's row, so the player lands on the arena floor before the boss scroll begins.
    void StepTo(int arenaRow) {
        if (arenaRow < row - 1)
            throw std::runtime_error("the arena is more than a row above the road");
        Flat(ArenaColumn - 8 - col);
        row = arenaRow;
    }
    // A ledge starting dx columns from here, n wide, rows above the current surface.
    void Ledge_(int dx, int n, int rowsUp) {
        ledges.push_back({col + dx, col + dx + n, row - rowsUp});
    }
};

// Writes "x1, y1, x2, y2".
std::string Segment(int x1, int y1, int x2, int y2) {
    char line[96];
    snprintf(line, sizeof line, "%d, %d, %d, %d", x1, y1, x2, y2);
    return line;
}

void MakeTerrain(Builder& b) {
    StageLayout& s = *b.s;
    int bottom = s.worldHeight + 600; // pit walls go below the point where a fall kills
    // Record 0 is replaced by the arena wall while a boss is fought: it is the left world edge.
    s.terrain.push_back(Segment(0, 0, 0, bottom));
    s.surface.assign(Columns, -1);
    int c = 0;
    while (c < Columns) {
        int r = b.rowOf[c];
        int k = b.kind[c];
        if (k == 3) {
            c++;
            continue;
        }
        int x0 = c * Cell;
        int y0 = b.SurfaceY(r);
        if (k == 0) {
            int end = c;
            while (end < Columns && b.kind[end] == 0 && b.rowOf[end] == r)
                end++;
            s.terrain.push_back(Segment(x0, y0, end * Cell, y0));
            for (int i = c; i < end; i++)
                s.surface[i] = y0;
            c = end;
        } else {
            int dy = k == 1 ? -Cell : Cell;
            s.terrain.push_back(Segment(x0, y0, x0 + 2 * Cell, y0 + dy));
            s.surface[c] = y0;
            s.surface[c + 1] = y0 + dy / 2;
            c += 2;
        }
    }
    // Walls where the ground changes height between columns, and at the edges of pits.
    for (int c2 = 1; c2 < Columns; c2++) {
        if (b.part[c2] == 2)
            continue; // inside a slope
        int x = c2 * Cell;
        int leftY, rightY;
        {
            int k = b.kind[c2 - 1], r = b.rowOf[c2 - 1];
            leftY = k == 3   ? bottom
                    : k == 1 ? b.SurfaceY(r - 1)
                    : k == 2 ? b.SurfaceY(r + 1)
                             : b.SurfaceY(r);
        }
        {
            int r = b.rowOf[c2];
            rightY = b.kind[c2] == 3 ? bottom : b.SurfaceY(r);
        }
        if (leftY == rightY)
            continue;
        // Drawn from the left side's height to the right side's: bottom to top where the ground
        // rises (solid on the right), top to bottom where it falls (solid on the left).
        s.terrain.push_back(Segment(x, leftY, x, rightY));
    }
    for (const Ledge& l : b.ledges)
        s.terrain.push_back(
            Segment(l.col0 * Cell, b.SurfaceY(l.row), l.col1 * Cell, b.SurfaceY(l.row)));
    // The right edge of the world.
    s.terrain.push_back(Segment(Columns * Cell, bottom, Columns * Cell, 0));
    // The fight's own left side, one screen from the world's right edge: drawn top to bottom, so
    // the player walks in through it from the left, but nobody inside crosses back, and the boss
    // stays where the camera can show it (the arena's wall at 19520 alone leaves 960 pixels).
    s.terrain.push_back(Segment(ArenaInnerWall, 0, ArenaInnerWall, bottom));
}

// Which cells of a two-by-two slope block hold the slope line: the offset decides.
struct SlopePiece {
    int dc, dr; // column 0 or 1 of the slope, row relative to the lower surface row (0 or -1)
};

std::vector<SlopePiece> RisingPieces(int offset) {
    std::vector<SlopePiece> pieces;
    for (int dc = 0; dc < 2; dc++) {
        // The line falls from 160 + offset to offset over 320 pixels (block coordinates, rows
        // 0 (top) and 1 (bottom)); y at the column's two ends:
        double ya = 160 + offset - dc * 80.0, yb = ya - 80;
        for (int rr = 1; rr >= 0; rr--) {
            double top = rr * 160.0, bot = top + 160;
            if (yb < bot && ya > top)
                pieces.push_back({dc, rr - 1});
        }
    }
    return pieces;
}

void MakeTiles(Builder& b) {
    StageLayout& s = *b.s;
    int rows = s.worldHeight / Cell;
    s.art.assign(36, std::vector<int>(Columns, ArtEmpty));
    s.treeCell.assign(36, std::vector<int>(Columns, 0));
    std::vector<SlopePiece> pieces = RisingPieces(s.offset);
    for (int c = 0; c < Columns;) {
        int k = b.kind[c], r = b.rowOf[c];
        if (k == 3) {
            c++;
            continue;
        }
        if (k == 0) {
            s.art[r][c] = ArtTop;
            for (int rr = r + 1; rr < rows; rr++)
                s.art[rr][c] = ArtSolid;
            c++;
            continue;
        }
        // A slope pair: cells wholly below the line are solid, the three the line crosses are
        // its pieces (a falling slope is a rising one seen in a mirror).
        for (int dc = 0; dc < 2; dc++) {
            int lowest = k == 1 ? b.SurfaceY(r) - 80 * dc : b.SurfaceY(r) + 80 * (dc + 1);
            for (int rr = 0; rr < rows; rr++)
                if (rr * Cell >= lowest)
                    s.art[rr][c + dc] = ArtSolid;
        }
        for (int i = 0; i < 3; i++) {
            if (k == 1)
                s.art[r + pieces[i].dr][c + pieces[i].dc] = ArtUpA + i;
            else
                s.art[r + 1 + pieces[i].dr][c + 1 - pieces[i].dc] = ArtDownA + i;
        }
        c += 2;
    }
    for (const Ledge& l : b.ledges)
        for (int c = l.col0; c < l.col1; c++)
            s.art[l.row][c] = ArtPlatform;
}

// --- Enemies and items -------------------------------------------------------------------------

struct Foe {
    int behaviour;
    int imageSet;
    double reach;
    int life;
    int boxW, boxH;
    bool flyer;
};

// The enemy kinds by behaviour (the picture set of the same number fits its cells).
const Foe Foes[15] = {
    {0, 0, 28, 16, 44, 44, true},    // hovering jelly drone
    {1, 1, 30, 20, 44, 52, false},   // marching knight
    {2, 2, 44, 30, 70, 64, false},   // hopping frog
    {3, 3, 44, 36, 70, 64, false},   // cannon frog
    {4, 4, 28, 12, 48, 36, true},    // swooping bat
    {5, 5, 30, 40, 52, 40, false},   // armoured snail
    {6, 6, 30, 24, 50, 44, false},   // scuttling beetle
    {7, 7, 30, 50, 52, 52, false},   // turret
    {8, 8, 28, 14, 44, 44, true},    // chasing wisp
    {9, 9, 28, 18, 46, 46, true},    // bobbing eye balloon
    {10, 10, 28, 14, 44, 44, true},  // looping moth
    {11, 11, 30, 36, 54, 46, false}, // pacing boar
    {12, 12, 28, 16, 48, 40, true},  // drifting sky fish
    {13, 13, 28, 20, 44, 50, true},  // rising flame spirit
    {14, 14, 44, 60, 72, 72, false}, // dashing horned beast
};

struct Placement {
    int column;
    int behaviour;
    int altitude; // flyers: pixels above the ground
};

void PlaceEnemies(StageLayout& s, const std::vector<Placement>& list) {
    s.enemies.push_back(
        "// slot, behaviour, picture set, reach, x, ground y, life, box height, box width");
    s.enemies.push_back("// enemies of this stage");
    int slot = 0;
    int shooterSlot = 0; // shooters need a bullet group: slots 0..127
    int otherSlot = 128; // the rest take the upper half first
    for (const Placement& p : list) {
        const Foe& f = Foes[p.behaviour];
        int ground = s.surface[p.column];
        if (ground < 0)
            throw std::runtime_error("an enemy stands over a pit");
        bool shooter = p.behaviour == 3 || p.behaviour == 7;
        slot = shooter ? shooterSlot++ : (otherSlot < 256 ? otherSlot++ : shooterSlot++);
        char line[160];
        int x = p.column * Cell + 80;
        int groundY = ground - (f.flyer ? p.altitude : 0);
        snprintf(line, sizeof line, "%d,%d,%d,%.1f,%d,%d,%d,%d,%d", slot, f.behaviour, f.imageSet,
                 f.reach, x, groundY, f.life, f.boxH, f.boxW);
        s.enemies.push_back(line);
    }
}

struct Treat {
    int column;
    int kind;   // 0 big life, 1 small life, 2 bomb, 3 extra life, 4 super
    int height; // above the ground
};

void PlaceItems(StageLayout& s, const std::vector<Treat>& list) {
    s.items.push_back("// slot, x, y, radius, kind");
    s.items.push_back("// items of this stage");
    int slot = 0;
    for (const Treat& t : list) {
        int ground = s.surface[t.column];
        if (ground < 0)
            throw std::runtime_error("an item floats over a pit");
        char line[96];
        snprintf(line, sizeof line, "%d,%d,%d,%.1f,%d", slot++, t.column * Cell + 80,
                 ground - t.height, 24.0, t.kind);
        s.items.push_back(line);
    }
}

// --- The four stages ----------------------------------------------------------------------------

// clang-format off
// Stage 1: the hillside. Starts at the foot (surface row 33) and climbs to the arena at row 6.
void Hillside(Builder& b) {
    b.row = 33;
    b.Flat(7); // a long safe start
    b.Up(); b.Up(); b.Flat(3);
    b.Up(); b.Flat(2); b.Step(1); b.Flat(4);            // a first double-jump step
    b.Up(); b.Up(); b.Up(); b.Flat(3);
    b.Pit(1); b.Flat(3);
    b.Up(); b.Up(); b.Flat(2);
    b.Ledge_(1, 2, 1); b.Flat(4); b.Step(1); b.Flat(3); // a ledge helps up the step
    b.Up(); b.Up(); b.Up(); b.Up(); b.Flat(3);
    b.Pit(1); b.Flat(3);
    b.Up(); b.Flat(2); b.Up(); b.Flat(2);
    b.Step(1); b.Flat(3); b.Up(); b.Up(); b.Flat(4);
    b.Ledge_(1, 3, 2); b.Flat(5);
    b.Up(); b.Up(); b.Up(); b.Flat(2); b.Pit(1); b.Flat(3);
    b.Step(1); b.Flat(2); b.Up(); b.Up(); b.Flat(3);
    b.Up(); b.Flat(2); b.Flat(3);
    b.StepTo(6);
    b.Flat(Columns - b.col); // the road to the arena, and the arena
}

// Stage 2: the temple road, rolling ground between rows 5 and 8 with gaps and ledges.
void TempleRoad(Builder& b) {
    b.row = 7;
    b.Flat(8);
    b.Up(); b.Flat(4); b.Down(); b.Flat(3);
    b.Pit(1); b.Flat(4);
    b.Ledge_(1, 3, 2); b.Flat(5);
    b.Up(); b.Up(); b.Flat(3); b.Pit(1); b.Flat(3);
    b.Down(); b.Flat(4); b.Step(1); b.Flat(3);
    b.Down(); b.Flat(2); b.Pit(1); b.Flat(5);
    b.Ledge_(0, 2, 2); b.Ledge_(3, 2, 3); b.Flat(6);
    b.Up(); b.Flat(3); b.Step(-1); b.Flat(4);
    b.Pit(1); b.Flat(4); b.Up(); b.Up(); b.Flat(3);
    b.Down(); b.Flat(3); b.Pit(1); b.Flat(3); b.Down(); b.Flat(5);
    b.Ledge_(1, 3, 2); b.Flat(4);
    b.Up(); b.Flat(2); b.Down(); b.Flat(2);
    b.StepTo(8);
    b.Flat(Columns - b.col);
}

// Stage 3: the caverns: steps and pits, ledges over the gaps, no slopes.
void Caverns(Builder& b) {
    b.row = 7;
    b.Flat(8);
    b.Step(1); b.Flat(4); b.Pit(1); b.Flat(3); b.Step(-1); b.Flat(4);
    b.Ledge_(1, 2, 2); b.Pit(1); b.Flat(3);
    b.Step(1); b.Flat(3); b.Step(1); b.Flat(4);
    b.Ledge_(0, 3, 1); b.Pit(3); b.Flat(3);
    b.Step(-1); b.Flat(3); b.Step(-1); b.Flat(5);
    b.Pit(1); b.Flat(4); b.Step(1); b.Flat(3);
    b.Ledge_(1, 2, 2); b.Ledge_(4, 2, 2); b.Pit(1); b.Flat(2); b.Pit(1); b.Flat(3);
    b.Step(-1); b.Flat(6);
    b.Step(1); b.Flat(2); b.Step(1); b.Flat(3); b.Pit(1); b.Flat(3);
    b.Step(-1); b.Flat(3); b.Step(-1); b.Flat(4);
    b.Ledge_(1, 3, 2); b.Pit(1); b.Flat(4);
    b.Step(1); b.Flat(3);
    b.StepTo(8);
    b.Flat(Columns - b.col);
}

// Stage 4: the blossom garden at night, stepping down from row 4 to the arena at row 8. Its tile
// pictures are the cells of its tree sheet (tile numbers 8 to 32): the tree and a flat top, soil
// and a ledge, so it has steps and ledges but no slopes.
void BlossomGarden(Builder& b) {
    b.row = 4;
    b.Flat(10);
    b.Step(-1); b.Flat(4); b.Ledge_(1, 2, 2); b.Flat(4);
    b.Step(1); b.Flat(3); b.Pit(1); b.Flat(3); b.Step(-1); b.Flat(6);
    b.Step(-1); b.Flat(3); b.Step(1); b.Flat(4);
    b.Ledge_(0, 3, 2); b.Pit(1); b.Flat(6);
    b.Step(-1); b.Flat(7);
    b.Step(1); b.Flat(2); b.Pit(1); b.Flat(3); b.Step(-1); b.Flat(5);
    b.Ledge_(1, 2, 2); b.Flat(7);
    b.Step(-1); b.Flat(4); b.Step(1); b.Flat(3); b.Step(-1); b.Flat(4);
    b.Pit(1); b.Flat(4); b.Step(-1); b.Flat(3);
    b.StepTo(8);
    b.Flat(Columns - b.col);
}
// clang-format on

// Places a big blossom tree (5 x 4 cells) on five columns of flat ground: its lowest row is the
// surface row (the tree's cells there carry the ground's top), the rest stand above it.
void PlantTree(StageLayout& s, Builder& b, int column) {
    int r = b.rowOf[column + 2];
    for (int dc = 0; dc < 5; dc++)
        if (column + dc >= Columns || b.kind[column + dc] != 0 || b.rowOf[column + dc] != r)
            return;
    for (int dr = 0; dr < 4; dr++)
        for (int dc = 0; dc < 5; dc++) {
            int rr = r - 3 + dr, cc = column + dc;
            int index = dr * 5 + dc;
            int under = dr == 3 ? ArtTop : ArtEmpty;
            if (rr < 0 || s.art[rr][cc] != under)
                continue;
            s.art[rr][cc] = ArtTree;
            s.treeCell[rr][cc] = index;
        }
}

void AddDecor(StageLayout& s, Builder& b, int every) {
    for (int c = 3; c < ArenaColumn - 2; c += every) {
        if (b.kind[c] != 0 || b.rowOf[c] < 1)
            continue;
        int r = b.rowOf[c] - 1;
        if (s.art[r][c] == ArtEmpty)
            s.art[r][c] = ArtDecor;
    }
}

} // namespace

StageLayout BuildStage(int stage) {
    StageLayout s;
    s.stage = stage;
    s.worldHeight = stage == 0 ? 5760 : 1440;
    // The starts: stage 1 at y 5355 (ground 5411 = row 33 + 131), the others at 1085 or 605
    // (ground 1141 = row 7 + 21, 661 = row 4 + 21); every arena floor is then a row boundary + the
    // same offset (stage 4's retry start stands on 1301 = row 8 + 21).
    s.offset = stage == 0 ? 131 : 21;
    Builder b;
    b.s = &s;
    switch (stage) {
    case 0:
        Hillside(b);
        break;
    case 1:
        TempleRoad(b);
        break;
    case 2:
        Caverns(b);
        break;
    default:
        BlossomGarden(b);
        break;
    }
    // The arena floors meet the bosses' start heights: row 6 on the hillside (y 1091), row 8 on
    // the others (y 1301, where the final stage's retry also puts the player).
    int arenaRow = stage == 0 ? 6 : 8;
    if (b.rowOf[ArenaColumn] != arenaRow || b.rowOf[Columns - 1] != arenaRow) {
        char message[96];
        snprintf(message, sizeof message, "stage %d: the arena is on row %d, not %d", stage + 1,
                 b.rowOf[ArenaColumn], arenaRow);
        throw std::runtime_error(message);
    }
    MakeTerrain(b);
    MakeTiles(b);
    if (stage == 1)
        AddDecor(s, b, 7);
    if (stage == 3) {
        for (int c : {2, 30, 58, 86, 110})
            if (b.rowOf[c] >= 0 && b.rowOf[c] == b.rowOf[c + 4])
                PlantTree(s, b, c);
    }
    for (int c = 0; c < Columns; c++)
        if ((stage == 2 || stage == 3) && (b.kind[c] == 1 || b.kind[c] == 2))
            throw std::runtime_error("this stage has no slope pictures");
    std::vector<Placement> foes;
    std::vector<Treat> treats;
    switch (stage) {
    case 0:
        foes = {{12, 1, 0},  {16, 2, 0},    {20, 0, 150}, {25, 5, 0},   {29, 4, 180},
                {33, 1, 0},  {38, 9, 140},  {42, 11, 0},  {47, 3, 0},   {52, 0, 160},
                {56, 1, 0},  {60, 8, 170},  {65, 6, 0},   {70, 2, 0},   {74, 12, 200},
                {79, 1, 0},  {84, 10, 160}, {89, 5, 0},   {94, 4, 180}, {99, 11, 0},
                {104, 3, 0}, {109, 9, 150}, {114, 1, 0}};
        treats = {{23, 1, 40}, {45, 2, 40}, {62, 0, 40}, {88, 3, 60}, {112, 1, 40}};
        break;
    case 1:
        foes = {{13, 6, 0},   {17, 7, 0},    {22, 4, 180}, {27, 1, 0},   {31, 10, 170},
                {36, 3, 0},   {41, 12, 200}, {45, 11, 0},  {50, 8, 160}, {55, 14, 0},
                {60, 6, 0},   {64, 13, 150}, {69, 7, 0},   {74, 2, 0},   {79, 0, 170},
                {84, 9, 150}, {89, 1, 0},    {94, 4, 190}, {99, 3, 0},   {104, 12, 200},
                {109, 11, 0}, {114, 6, 0}};
        treats = {{20, 1, 40}, {39, 2, 40}, {58, 4, 60}, {77, 0, 40}, {97, 3, 60}, {112, 1, 40}};
        break;
    case 2:
        foes = {{12, 13, 150}, {16, 5, 0},    {21, 8, 160}, {26, 7, 0},    {30, 9, 150},
                {35, 14, 0},   {40, 10, 170}, {45, 3, 0},   {50, 12, 200}, {55, 11, 0},
                {60, 13, 150}, {65, 6, 0},    {70, 8, 160}, {75, 2, 0},    {80, 7, 0},
                {85, 0, 170},  {90, 14, 0},   {95, 4, 190}, {100, 1, 0},   {105, 9, 150},
                {110, 3, 0},   {115, 10, 170}};
        treats = {{19, 1, 40}, {37, 0, 40}, {57, 2, 40}, {78, 4, 60}, {98, 3, 60}, {113, 0, 40}};
        break;
    default:
        foes = {{13, 10, 160}, {17, 11, 0}, {22, 12, 200},  {27, 14, 0}, {32, 8, 160},  {37, 3, 0},
                {42, 4, 190},  {47, 6, 0},  {52, 13, 150},  {57, 7, 0},  {62, 0, 170},  {67, 1, 0},
                {72, 9, 150},  {77, 14, 0}, {82, 12, 200},  {87, 5, 0},  {92, 10, 160}, {97, 2, 0},
                {102, 8, 160}, {107, 3, 0}, {112, 13, 150}, {116, 11, 0}};
        treats = {{20, 1, 40}, {40, 2, 40}, {60, 0, 40}, {80, 3, 60}, {100, 2, 40}, {114, 0, 40}};
        break;
    }
    // Anything placed over a pit moves to the nearest ground to its right.
    for (Placement& p : foes)
        while (s.surface[p.column] < 0)
            p.column++;
    for (Treat& t : treats)
        while (s.surface[t.column] < 0)
            t.column++;
    PlaceEnemies(s, foes);
    PlaceItems(s, treats);
    return s;
}

char TileLetter(int stage, int art, int treeCell) {
    // Tile numbers per stage; 32 ('a') is the empty cell.
    static const int hillside[] = {32, 0, 1, 2, 3, 4, 32, 32, 32, 0, 32, 32};
    static const int temple[] = {32, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 32};
    static const int cave[] = {32, 5, 6, 12, 13, 14, 15, 16, 17, 7, 32, 32};
    // The garden's ground is in the bottom row of its tree sheet (tiles 28 to 30).
    static const int garden[] = {32, 28, 29, 32, 32, 32, 32, 32, 32, 30, 32, 32};
    const int* table = stage == 0 ? hillside : stage == 1 ? temple : stage == 2 ? cave : garden;
    int tile = art == ArtTree ? 8 + treeCell : table[art];
    return (char)('A' + tile);
}

static void WriteLines(const std::string& datPath, const std::vector<std::string>& lines,
                       const char* end) {
    std::string path = OutputPath(datPath);
    MakeParentFolders(path);
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << end;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteStages() {
    for (int stage = 0; stage < 4; stage++) {
        StageLayout s = BuildStage(stage);
        if (s.terrain.size() > 512)
            throw std::runtime_error("too many terrain segments");
        char name[64];
        snprintf(name, sizeof name, "dat/mapdat/stage%dmap.txt", stage + 1);
        WriteLines(name, s.terrain, "\r\n");
        std::vector<std::string> rows;
        for (int r = 0; r < 36; r++) {
            std::string row;
            for (int c = 0; c < Columns; c++)
                row += TileLetter(stage, s.art[r][c], s.treeCell[r][c]);
            rows.push_back(row);
        }
        snprintf(name, sizeof name, "dat/blockmat/stage%d.txt", stage + 1);
        WriteLines(name, rows, "\n");
        snprintf(name, sizeof name, "dat/csv/stage%d.csv", stage);
        WriteLines(name, s.enemies, "\r\n");
        snprintf(name, sizeof name, "dat/csv/item%d.csv", stage);
        WriteLines(name, s.items, "\r\n");
        if (stage == 3) {
            // The final fight uses stage 4's lists: no ordinary enemies, a little help.
            std::vector<std::string> none = {
                "// slot, behaviour, picture set, reach, x, ground y, life, box height, box width",
                "// the final arena has no enemies"};
            WriteLines("dat/csv/stage4.csv", none, "\r\n");
            std::vector<std::string> help = {"// slot, x, y, radius, kind",
                                             "// items of the final arena"};
            char line[96];
            snprintf(line, sizeof line, "0,%d,%d,24.0,1", 20200, 1301 - 40);
            help.push_back(line);
            WriteLines("dat/csv/item4.csv", help, "\r\n");
        }
    }
}
