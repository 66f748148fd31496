// Visual effects and pick-up items.
#pragma once

void LoadEffectImages();
void UpdateEffects();
void DrawEffects(int layer);
void LoadItemImages();
void DrawItems();
// Empties the effect pool.
void ClearEffects();
// Empties the item table.
void ClearItems();
// Reads the current stage's item list.
void LoadItemList();
// Puts the stage's items from the list into the item table.
void ActivateItems();
// Collects the items the player touches.
void PickUpItems();
// Twelve sparks flying out from (x, y).
void SpawnStarBurst(double x, double y);
