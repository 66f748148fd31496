// The files a host brings after the start (coming_files.cpp), and the sounds loaded from them
// (sound.cpp).
#pragma once

// The files a host brings after the start: whether one is still coming, the host told that the
// game wants it, and the sounds loaded from it decoded (and started, where they play) once it came.
bool KitFileComing(const char* path);
void KitWantFile(const char* path);
void KitSoundFileCame(const char* path);
