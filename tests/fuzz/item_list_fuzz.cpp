// The item list: read as the stage's loader reads it, then placed, drawn and picked up by the
// player standing at each of the first items.
#include "effect/effect.h"
#include "fuzz_support.h"
#include "game_state/item.h"
#include "item/item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGame();
    WriteDataFile("dat/csv/item0.csv", data, size);
    StageResourceLoaders[0]();
    StageIndex = 0;
    LoadItemList();
    ActivateItems();
    DrawItems();
    for (int i = 0; i < 8; i++) {
        PlayerState.x = ItemTable[i].x;
        PlayerState.y = ItemTable[i].y;
        PickUpItems();
        DrawItems();
    }
    ClearItems();
    ActivateItems();
    return 0;
}
