/*
 * Sets up a stage from a fixed table, reads its tile map and draws its scenery as the camera sees
 * it. Loading the pictures and placing the start are separate calls that take the same stage
 * number: one fills the image handles, the other the player's start, the view, the terrain and the
 * tile map. A map cell is an index into the tile images, so drawing needs both to have run. The
 * camera they share in WorldView follows the player only away from the world's edges.
 */
#include "stage/stage.h"

#include "data/data_report.h"
#include "game_state/flow.h"
#include "game_state/player.h"
#include "game_state/texts.h"
#include "stage/terrain.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int EmptyCell = -1; // cells a short tile file leaves out draw nothing

struct StageSetup {
    const char* background;
    double startX, startY;   // the player's start
    double cameraX, cameraY; // the camera's start
    int worldHeight;
    const char* terrainFile;
    const char* tileFile;
};

// The last entry reuses the fourth stage's picture, terrain and tiles, and differs only in where
// the player and the camera start.
const StageSetup Stages[StageCount] = {
    {"dat/img/stage1/stage1.jpg", 100.0, 5355.0, 0, 0, TallestWorldHeight,
     "dat/mapdat/stage1map.txt", "dat/blockmat/stage1.txt"},
    {"dat/img/stage2/stage2.jpg", 100.0, 1085.0, 0, 0, 1440, "dat/mapdat/stage2map.txt",
     "dat/blockmat/stage2.txt"},
    {"dat/img/stage3/stage3.jpg", 100.0, 1085.0, 0, 0, 1440, "dat/mapdat/stage3map.txt",
     "dat/blockmat/stage3.txt"},
    {"dat/img/stage4/stage4.jpg", 100.0, 605.0, 0, 0, 1440, "dat/mapdat/stage4map.txt",
     "dat/blockmat/stage4.txt"},
    {"dat/img/stage4/stage4.jpg", ArenaEntranceX, 1245.0, 19700.0, 960.0, 1440,
     "dat/mapdat/stage4map.txt", "dat/blockmat/stage4.txt"},
};

void LoadTile(int tile, const char* path) {
    TileImages[tile] = KitLoadImage(path);
}

void LoadHillsideTiles() {
    LoadTile(0, "dat/img/stage1/block/block_top.png");
    LoadTile(1, "dat/img/stage1/block/block_01.png");
    LoadTile(2, "dat/img/stage1/block/kaidan_01.png");
    LoadTile(3, "dat/img/stage1/block/kaidan_02.png");
    LoadTile(4, "dat/img/stage1/block/kaidan_03.png");
}

void LoadTempleTiles() {
    char path[64];
    for (int i = 0; i < 10; i++) {
        // File numbers start at 1 and slots at 10: slot 10 holds tera_01, slot 19 tera_10.
        snprintf(path, sizeof path, "dat/img/stage2/tera/tera_%02d.png", i + 1);
        LoadTile(10 + i, path);
    }
}

void LoadCaveTiles() {
    LoadTile(5, "dat/img/stage1/block/kaidan_04.png");
    LoadTile(6, "dat/img/stage1/block/kaidan_05.png");
    LoadTile(7, "dat/img/stage1/block/kaidan_06.png");
}

void LoadTreeTiles() {
    KitLoadImageCells("dat/img/stage4/big_sakura.png", 25, 5, 5, 160, 160, &TileImages[8]);
}

// Indexed by stage number like Stages, so the two must keep the same order. A loader fills only
// its own slots and leaves the others as they were.
void (*const StageTileLoaders[StageCount])() = {LoadHillsideTiles, LoadTempleTiles, LoadCaveTiles,
                                                LoadTreeTiles, LoadHillsideTiles};

// The box the player sees, and the file named on standard error and the debug log as every
// loader names its file.
void ReportMissingStageFile(const char* path) {
    // The folder in the path picks the word: terrain files lie in mapdat, tile files in blockmat.
    KitDebugPrint("%s: missing, or not a plain file: the stage has no %s\n", path,
                  strstr(path, "mapdat") ? "ground" : "tiles");
    KitMessageBox(GameText(TextStageFileCaption), GameText(TextStageFileMessage));
}

} // namespace

void LoadStageScenery(int stage) {
    StageBackground = KitLoadImage(Stages[stage].background);
    StageTileLoaders[stage]();
}

// The stage number must be within the table, as it is not clamped here. Life is refilled from
// maxLife, which must already be set. A file that cannot be read is reported, and the start goes
// ahead.
void PlaceStageStart(int stage) {
    const StageSetup& setup = Stages[stage];
    PlayerState.x = setup.startX;
    PlayerState.y = setup.startY;
    PlayerState.life = PlayerState.maxLife;
    PlayerState.state = PlayerNormal;
    PlayerState.counter = 0;
    SceneTimer = 0;
    WorldView.CameraX = setup.cameraX;
    WorldView.CameraY = setup.cameraY;
    WorldView.WorldWidth = WorldWidthPixels;
    WorldView.WorldHeight = setup.worldHeight;
    WorldView.CameraAnchorX = 320;
    WorldView.CameraAnchorY = 240;
    ScreenBrightness = 255;
    if (LoadTerrainSegments(setup.terrainFile) == -1)
        ReportMissingStageFile(setup.terrainFile);
    if (ReadTileMap(setup.tileFile) == -1)
        ReportMissingStageFile(setup.tileFile);
}

// Out-of-range numbers are held to the table: -1 gives the first stage, StageCount the last.
StageFileNames StageFiles(int stage) {
    const StageSetup& s = Stages[stage < 0 ? 0 : stage >= StageCount ? StageCount - 1 : stage];
    return {s.terrainFile, s.tileFile, s.startX, s.startY, s.worldHeight, s.background};
}

// Cells fill the map row by row whatever the line lengths, since line ends are skipped and a short
// line is not padded. Returns -1 with the map untouched if the file does not open; wrong lengths
// are only reported.
int ReadTileMap(const char* path) {
    int file = KitFileOpen(path);
    if (file == 0)
        return -1;
    DataReport report;
    BeginDataReport(&report, path);
    report.line = 1;
    int cells = 0;
    int c = KitFileGetc(file);
    while (cells < TileRows * TileColumns && c != -1) {
        // One byte is read ahead to tell CR LF from a lone CR. For CR LF, next is already the LF,
        // so a fresh byte must be fetched.
        int next = KitFileGetc(file);
        if (c == '\n' || (c == '\r' && next == '\n')) {
            report.line++;
            // Text mode: CR LF is one line end; a lone CR is a cell like any other byte.
            c = c == '\r' ? KitFileGetc(file) : next;
            continue;
        }
        if (c == '\r')
            NoteDataProblem(&report,
                            "cell %d (row %d, column %d) is a carriage return without its "
                            "line feed",
                            cells, cells / TileColumns, cells % TileColumns);
        // 'A' is tile 0 and 'K' tile 10; '@' gives -1, an empty cell. A lone CR gives 13 - 65 =
        // -52, which is not drawn either.
        TileMap[cells / TileColumns][cells % TileColumns] = c - 'A';
        cells++;
        c = next;
    }
    // Line ends after the last cell do not count as extra cells.
    while (c == '\r' || c == '\n')
        c = KitFileGetc(file);
    if (c != -1)
        NoteDataProblem(&report, "more than %d cells: the rest is not read",
                        TileRows * TileColumns);
    KitFileClose(file);
    report.line = 0;
    if (cells < TileRows * TileColumns)
        NoteDataProblem(&report, "it ends after %d cells of %d: the rest are empty", cells,
                        TileRows * TileColumns);
    // Zero would not do here, as it is a real tile; unfilled cells would keep the previous map's
    // tiles.
    for (; cells < TileRows * TileColumns; cells++)
        TileMap[cells / TileColumns][cells % TileColumns] = EmptyCell;
    EndDataReport(&report);
    return 0;
}

// Each axis moves only while the player is at least half a screen from both edges; otherwise it
// keeps its last value. In a world 1440 high the limit is 1200: a start at y 1085 gives CameraY
// 845, while the last stage's 1245 leaves its preset 960 standing.
void FollowCamera() {
    double px = PlayerState.x, py = PlayerState.y;
    if (320.0 <= px && px <= WorldView.WorldWidth - 320)
        WorldView.CameraX = px - WorldView.CameraAnchorX;
    if (240.0 <= py && py <= WorldView.WorldHeight - 240)
        WorldView.CameraY = py - WorldView.CameraAnchorY;
}

void DrawTileGrid(int row0, int row1, int col0, int col1) {
    for (int r = row0; r < row1; r++)
        for (int c = col0; c < col1; c++) {
            int tile = TileMap[r][c];
            if (tile < 0 || tile >= TileImageCount)
                continue;
            KitDrawImage((int)(160 * c - WorldView.CameraX), (int)(160 * r - WorldView.CameraY),
                         TileImages[tile], 1);
        }
}

void DrawBackground() {
    // The picture shifts against the camera at a fraction of its speed: height 1440 gives dy = -7,
    // so CameraY 960 puts it at -137. A world under 1790 wide or 200 high divides to 0, hence the
    // tests below.
    int dx = WorldView.WorldWidth / -1790, dy = WorldView.WorldHeight / -200;
    int bx = dx ? (int)(WorldView.CameraX / dx) : 0;
    int by = dy ? (int)(WorldView.CameraY / dy) : 0;
    KitDrawImage(bx, by, StageBackground, 0);
    // Only the cells on the screen: the picture is the same as drawing all of them.
    int rows = WorldView.WorldHeight / 160, cols = WorldView.WorldWidth / 160;
    if (rows > TileRows)
        rows = TileRows;
    if (cols > TileColumns)
        cols = TileColumns;
    // The 640 x 480 view touches at most 5 columns and 4 rows; the range starts one cell earlier.
    // CameraX 400 gives columns 1 to 6, of which 2 to 6 show.
    int col0 = (int)floor(WorldView.CameraX / 160) - 1, col1 = col0 + 6;
    int row0 = (int)floor(WorldView.CameraY / 160) - 1, row1 = row0 + 5;
    col0 = col0 < 0 ? 0 : col0;
    row0 = row0 < 0 ? 0 : row0;
    col1 = col1 > cols ? cols : col1;
    row1 = row1 > rows ? rows : row1;
    if (col0 < col1 && row0 < row1)
        DrawTileGrid(row0, row1, col0, col1);
}

// Handles are forgotten here, not released, so scenery must be loaded again afterwards. The zeroed
// map means tile 0 in each cell, not empty, until ReadTileMap fills it.
void ResetStageState() {
    WorldView = WorldViewAtStart;
    memset(TileMap, 0, sizeof TileMap);
    for (ImageHandle& h : TileImages)
        h = KitInvalidHandle;
    StageBackground = KitInvalidHandle;
}
