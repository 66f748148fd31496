// The four stages: ground profiles built column by column on the 160-pixel tile grid, turned into
// terrain segments, tile maps, and enemy and item lists.
#pragma once

#include <string>
#include <vector>

// What fills a cell of the tile grid.
enum CellArt {
    ArtEmpty,
    ArtTop,   // flat ground surface
    ArtSolid, // under the ground
    ArtUpA,   // rising slope pieces (see levels.cpp)
    ArtUpB,
    ArtUpC,
    ArtDownA, // falling slope pieces
    ArtDownB,
    ArtDownC,
    ArtPlatform, // floating one-way ledge
    ArtDecor,    // scenery that is not solid
    ArtTree,     // a cell of the big tree (its index in the tree is in treeCell)
};

struct StageLayout {
    int stage;                              // 0..3
    int worldHeight;                        // 5760 or 1440
    int offset;                             // where a surface lies inside its row of cells
    std::vector<std::vector<int>> art;      // [row][column] CellArt
    std::vector<std::vector<int>> treeCell; // [row][column] 0..24 for ArtTree
    std::vector<std::string> terrain;       // "x1, y1, x2, y2" lines
    std::vector<std::string> enemies;       // enemy list lines
    std::vector<std::string> items;         // item list lines
    std::vector<int> surface;               // per column: surface y, or -1 over a pit
};

StageLayout BuildStage(int stage);
// Writes the terrain, tile map, enemy and item files of every stage.
void WriteStages();
// The tile letter of a cell's art in a stage.
char TileLetter(int stage, int art, int treeCell);
