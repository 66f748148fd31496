// Where "dat/..." files are found: the data folder the front end chose (or the first of the
// places looked at), the folders laid over it (mods and language folders), and a path resolved
// through them. The game names its files "dat/..." and never sees these.
#pragma once

#include "kit/kit.h"

// The data folder that "dat/..." paths resolve against (set once by the front end).
void KitSetDataFolder(const char* folder);
const char* KitDataFolder();
// The places looked at for the data folder when none is chosen, in order; the first that is a
// folder is used.
int KitDataFolderPlaces(char places[][KitPathBytes], int maxPlaces);
// Folders laid over the data folder (mods and language folders), highest first: a "dat/..." file
// is read from the first of them that holds it at the same relative path, else from the data
// folder. The folders are copied; at most KitMaxDataLayers, none by default.
constexpr int KitMaxDataLayers = 32;
void KitSetDataLayers(const char* const* folders, int count);
int KitDataLayerCount();
const char* KitDataLayer(int layer);
// Resolves a "dat/..." path to a file-system path: the file of the highest layer that has it,
// else the data folder's (whether it is there or not). Returns 0, or -1 for a path that is not
// under "dat/" or would leave its folder.
int KitResolveDataPath(const char* path, char* out, int outSize);
// The layer folder, or the data folder, that a path KitResolveDataPath gave lies in; "" for any
// other path.
const char* KitFolderOfDataPath(const char* full);
