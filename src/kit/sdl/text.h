// The kit's text (text.cpp): the fonts, the cache of drawn texts, the debug log's overlay.
#pragma once

bool KitTextInit();
// The file of the named font face, or of a Japanese gothic face when there is no such face.
bool KitFindFontFile(const char* name, char* file, int fileSize);
// The file of exactly that family (and the face's index in it, for a collection); false when the
// system has none of that name.
bool KitFindFaceFile(const char* family, char* file, int fileSize, int* index);
void KitTextShutdown();
void KitDrawDebugOverlay();
// The text cache's pictures, for KitHostMemoryInUse.
long long KitTextCacheBytes();
