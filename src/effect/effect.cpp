#include "effect/effect.h"

// Effects and items arrive with their own work; until then these do nothing.
void LoadEffectImages() {}
void UpdateEffects() {}
void DrawEffects(int) {}
void LoadItemImages() {}
void DrawItems() {}
void ClearEffects() {}
void ClearItems() {}
void LoadItemList() {}
void ActivateItems() {}
void PickUpItems() {}
void SpawnStarBurst(double, double) {}
