// Pick-up items.
#pragma once

// A fixed table of item slots and an equally long list whose entries each give a kind, slot,
// position and radius.
enum {
    ItemLifeLarge = 0,
    ItemLifeSmall = 1,
    ItemBomb = 2,
    ItemExtraLife = 3,
    ItemSuper = 4,
    ItemKindCount = 5
};

struct ItemSlot {
    int active;
    int kind;
    double x, y;
    double radius;
};
constexpr int ItemCapacity = 64;
extern ItemSlot ItemTable[ItemCapacity];

struct ItemListEntry {
    int kind, slot;
    double x, y, radius;
};
extern ItemListEntry ItemList[ItemCapacity];
