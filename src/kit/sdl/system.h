// What the kit's files share of system.cpp: load problems told, data paths resolved.
#pragma once

// Tells the data check (when it listens) what is wrong with a file the game asked for.
void KitTellLoadProblem(const char* path, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Resolves a "dat/..." path; prints nothing. False when the path is refused.
bool KitDataPath(const char* path, char* out, int outSize);
