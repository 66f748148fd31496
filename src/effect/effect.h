// Visual effects and pick-up items.
#pragma once

void LoadEffectImages();
void UpdateEffects();
void DrawEffects(int layer);
void LoadItemImages();
void DrawItems();
