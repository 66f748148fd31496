// What the kit knows of a data file on disk: enough to tell whether it changed since it was
// read. Shared by the kit's file reading and its picture and sound tables.
#pragma once

#include <vector>

struct KitFileStamp {
    long long size;
    long long seconds;
    long nanoseconds;
};

// The stamp of a regular file (links followed); false for a missing file, a folder, a device,
// a pipe or anything else that is not a plain file.
bool KitStampFile(const char* fullPath, KitFileStamp* stamp);
bool KitSameStamp(const KitFileStamp& a, const KitFileStamp& b);

// The whole file in memory when it has between minBytes and maxBytes.
bool KitReadWholeFile(const char* fullPath, long minBytes, long maxBytes,
                      std::vector<unsigned char>* bytes);
