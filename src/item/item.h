// The pick-up items: the table filled from the stage's item list, drawing, and what the player
// collects.
#pragma once

#include "game_state/item.h"

void LoadItemImages();
void DrawItems();
// Empties the item table.
void ClearItems();
// Back to the start of a run: the table and the list empty, the pictures forgotten.
void ResetItemState();
// Reads the current stage's item list.
void LoadItemList();
// Puts the stage's items from the list into the item table.
void ActivateItems();
// Collects the items the player touches.
void PickUpItems();
// The stage's item list: "dat/csv/itemS.csv", S counted from 0.
void ItemListPath(int stage, char* out, int outSize);
