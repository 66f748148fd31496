// Live reload for modders: the stage's files read again from the data and its mods (terrain, tile
// map, enemy and item lists, its pictures) and the stage started again where the hero stands.
#pragma once

// In play (not in a boss fight or a story): reloads and restarts; false elsewhere.
bool ReloadStageWhereTheHeroStands();
// F5 with the developer view on reloads.
void TakeStageReloadKey();
