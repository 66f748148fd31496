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

// How reading a data file whole went.
enum KitReadOutcome {
    KitReadWhole,
    KitReadTooSmall,
    KitReadTooLarge,
    KitReadNotPlain, // missing, a folder, a pipe, a device, a link to nothing or a loop of links
    KitReadDenied,   // the user may not read it
    KitReadLeadsOut, // a link out of its folder, or a file swapped for one after it was checked
    KitReadFailed,   // the system could not read it
};
// A data file (a path KitResolveDataPath gave, in folder, its layer or data folder:
// KitFolderOfDataPath) whole in memory when it has between minBytes and maxBytes. The file is
// opened once and what was opened is checked: a plain file, the one the path names inside its
// folder (a link swapped in after the path was resolved is not followed out). Safe on any thread.
KitReadOutcome KitReadWholeDataFile(const char* full, const char* folder, long minBytes,
                                    long maxBytes, std::vector<unsigned char>* bytes);
// The outcome in the words of a load problem ("" for KitReadWhole); the loaders say the sizes
// themselves.
const char* KitReadOutcomeWords(KitReadOutcome outcome);
