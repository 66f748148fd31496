#include "front/stage_watch.h"

#include "enemy/enemy.h"
#include "game/stage_reload.h"
#include "game_state/flow.h"
#include "item/item.h"
#include "kit/kit_data_path.h"
#include "kit/kit_file_stamp.h"
#include "stage/stage.h"

#include <cstring>

namespace {

constexpr int FramesBetweenLooks = 15;
constexpr int WatchedFiles = 5; // terrain, tile map, enemy list, item list, background

struct Watched {
    int stage = -1;
    bool seen[WatchedFiles];
    KitFileStamp stamps[WatchedFiles];
};
Watched Last;

// The stamps of the stage's files now (a missing one is seen as such).
void StampsOf(int stage, bool seen[], KitFileStamp stamps[]) {
    StageFileNames files = StageFiles(stage);
    char enemies[32], items[32];
    EnemyListPath(stage, enemies, sizeof enemies);
    ItemListPath(stage, items, sizeof items);
    const char* paths[WatchedFiles] = {files.terrainFile, files.tileFile, enemies, items,
                                       files.background};
    for (int i = 0; i < WatchedFiles; i++) {
        char full[KitPathBytes];
        stamps[i] = {};
        seen[i] =
            KitResolveDataPath(paths[i], full, sizeof full) == 0 && KitStampFile(full, &stamps[i]);
    }
}

} // namespace

void WatchStageFiles(int frame) {
    if (frame % FramesBetweenLooks != 0 || StageIndex < 0 || StageIndex > 3)
        return;
    bool seen[WatchedFiles];
    KitFileStamp stamps[WatchedFiles];
    StampsOf(StageIndex, seen, stamps);
    bool changed = false;
    for (int i = 0; i < WatchedFiles && Last.stage == StageIndex; i++)
        changed |= seen[i] != Last.seen[i] || (seen[i] && !KitSameStamp(stamps[i], Last.stamps[i]));
    // A change seen outside play is taken when play comes back.
    if (changed && !ReloadStageWhereTheHeroStands())
        return;
    Last.stage = StageIndex;
    memcpy(Last.seen, seen, sizeof seen);
    memcpy(Last.stamps, stamps, sizeof stamps);
}
