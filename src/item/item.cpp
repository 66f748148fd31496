// Pick-up items: placed from the stage's list at every stage start and restart.
#include "item/item.h"
#include "data/list_file.h"
#include "effect/effect.h"
#include "game_state/flow.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "player/player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double MaxListPlace = 1e6;

KitHandles<ItemKindCount> ItemImage;

// An item file's entry: slot, x, y, pick-up radius, kind.
const ListField ItemFields[] = {
    {ListWhole, offsetof(ItemListEntry, slot), ListNoField},
    {ListReal, offsetof(ItemListEntry, x), ListNoField},
    {ListReal, offsetof(ItemListEntry, y), ListNoField},
    {ListReal, offsetof(ItemListEntry, radius), ListNoField},
    {ListWhole, offsetof(ItemListEntry, kind), ListNoField},
};

// The 5 is the number of rows in ItemFields and must change with it.
const ListFormat ItemListFormat = {
    ItemFields, 5, ItemList, sizeof(ItemListEntry), ItemCapacity, offsetof(ItemListEntry, slot)};

// An item taken at a limit is still used up and its sound still requested. The limits are applied
// after the addition, whatever the kind: 6 bombs and one more make 7, then 6 again.
void Collect(int kind) {
    PlayerRecord& p = PlayerState;
    switch (kind) {
    case ItemLifeLarge:
        p.life += 10;
        SoundRequest[SoundLife] = 1;
        break;
    case ItemLifeSmall:
        p.life += 2;
        SoundRequest[SoundLife] = 1;
        break;
    case ItemBomb:
        p.bombs += 1;
        SoundRequest[SoundBombItem] = 1;
        break;
    case ItemExtraLife:
        p.lives += 1;
        SoundRequest[SoundExtraLife] = 1;
        break;
    case ItemSuper:
        StartSuperForm();
        SoundRequest[SoundSuper] = 1;
        break;
    default:
        break;
    }
    if (p.life > p.maxLife)
        p.life = p.maxLife;
    if (p.lives > 10)
        p.lives = 10;
    if (p.bombs > 6)
        p.bombs = 6;
}

} // namespace

// The files stand in the order of the kinds, since DrawItems picks the image by an item's kind.
void LoadItemImages() {
    const char* files[ItemKindCount] = {"dat/img/item/hp02.png", "dat/img/item/hp01.png",
                                        "dat/img/item/bom.png", "dat/img/item/1up.png",
                                        "dat/img/item/super.png"};
    for (int k = 0; k < ItemKindCount; k++)
        ItemImage[k] = KitLoadImage(files[k]);
}

// StageIndex chooses the file, so it must be set first. Only the list is filled here; nothing
// appears until ActivateItems copies it into the slots.
void LoadItemList() {
    char path[32];
    ItemListPath(StageIndex, path, sizeof path);
    // Only this file's entries: an earlier, longer list leaves no ghost items behind. A missing
    // file keeps the list in use.
    DataReport report;
    int count = ReadListFile(path, ItemListFormat, &report);
    if (count < 0)
        return;
    for (int i = 0; i < count && i < ItemCapacity; i++) {
        ItemListEntry& e = ItemList[i];
        report.line = ListEntryLine(i);
        // A place must be finite and within what the drawing's whole-pixel screen positions
        // can hold; the pick-up radius may be anything finite.
        if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.radius) ||
            fabs(e.x) > MaxListPlace || fabs(e.y) > MaxListPlace) {
            NoteDataProblem(&report, "entry %d has no place or size inside a stage: it is left out",
                            i);
            // ActivateItems passes over a negative slot, which is how the entry is left out. The
            // two cases below only report: a slot out of range is skipped there too, while an item
            // of unknown kind is placed but not drawn, and has no effect when touched.
            e.slot = -1;
        } else if (e.slot < 0 || e.slot >= ItemCapacity) {
            NoteDataProblem(&report, "entry %d names slot %d, outside 0..%d: it never appears", i,
                            e.slot, ItemCapacity - 1);
        } else if (e.kind < 0 || e.kind >= ItemKindCount) {
            NoteDataProblem(&report, "entry %d is of kind %d, outside 0..%d: it does nothing", i,
                            e.kind, ItemKindCount - 1);
        }
    }
    EndDataReport(&report);
}

void ClearItems() {
    memset(ItemTable, 0, sizeof ItemTable);
}

// Fills free slots only, so when two entries name one slot the first wins, and items not yet taken
// stay as they are. A taken item's slot is free and is filled again. Calling ClearItems first also
// removes what an earlier list placed.
void ActivateItems() {
    for (const ItemListEntry& e : ItemList) {
        if (e.slot < 0 || e.slot >= ItemCapacity || ItemTable[e.slot].active != 0)
            continue;
        ItemTable[e.slot] = {1, e.kind, e.x, e.y, e.radius};
    }
}

void PickUpItems() {
    for (ItemSlot& item : ItemTable) {
        if (item.active != 1)
            continue;
        double dx = PlayerState.x - item.x, dy = PlayerState.y - item.y;
        // Squares are compared, which needs no root, and exact contact counts: with radius 20 and
        // reach 10, a player 18 across and 24 down gives 324 + 576 = 900, not above 30 * 30, so
        // the item is taken.
        double r = item.radius + PlayerState.reach;
        if (dx * dx + dy * dy > r * r)
            continue;
        Collect(item.kind);
        item.active = 0;
    }
}

void DrawItems() {
    for (const ItemSlot& item : ItemTable) {
        if (item.active == 0 || item.kind < 0 || item.kind >= ItemKindCount)
            continue;
        KitDrawRotated((float)(item.x - WorldView.CameraX), (float)(item.y - WorldView.CameraY),
                       1.0, 0, ItemImage[item.kind], 1, 0);
    }
}

// The image handles are only marked invalid, not released here, so LoadItemImages must run again
// before items can be drawn.
void ResetItemState() {
    ClearItems();
    memset(ItemList, 0, sizeof ItemList);
    for (ImageHandle& h : ItemImage)
        h = KitInvalidHandle;
}

// With the longest int the path has 27 characters, so LoadItemList's 32 bytes hold it and its end
// mark.
void ItemListPath(int stage, char* out, int outSize) {
    snprintf(out, (size_t)outSize, "dat/csv/item%d.csv", stage);
}
