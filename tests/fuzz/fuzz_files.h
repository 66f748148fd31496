// The data folder every fuzz target writes its input into, so that the game's file reading
// finds it there.
#pragma once

#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <sys/stat.h>

inline const std::string& FuzzFolder();

// Takes the folder away at the end (in memory, it would stay until the machine restarts).
inline void RemoveFuzzFolder() {
    nftw(
        FuzzFolder().c_str(),
        [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// A private folder holding dat/ and its sub-folders, made once per process, in memory where the
// machine has a tmpfs (every input is written there: on a disk's file system the writes were a
// tenth of a run). The process stays in its working folder: libFuzzer reads and writes the corpus
// there.
inline const std::string& FuzzFolder() {
    static std::string folder;
    if (!folder.empty())
        return folder;
    char name[] = "/dev/shm/pakuso-fuzz-XXXXXX";
    if (!mkdtemp(name)) {
        strcpy(name, "/tmp/pakuso-fuzz-XXXXXX");
        if (!mkdtemp(name))
            abort();
    }
    folder = name;
    atexit(RemoveFuzzFolder);
    for (const char* sub :
         {"/dat", "/dat/csv", "/dat/mapdat", "/dat/blockmat", "/dat/img", "/dat/se", "/dat/bgm"})
        mkdir((folder + sub).c_str(), 0700);
    KitSetDataFolder((folder + "/dat").c_str());
    return folder;
}

// Writes the input as a data file ("dat/..." as the game names it).
inline void WriteDataFile(const char* path, const uint8_t* data, size_t size) {
    std::string full = FuzzFolder() + "/" + path;
    FILE* f = fopen(full.c_str(), "wb");
    if (!f)
        abort();
    if (size > 0 && fwrite(data, 1, size, f) != size)
        abort();
    fclose(f);
}

// The SDL kit on its dummy drivers, started once for the targets that load through it.
inline void StartHeadlessKit() {
    static bool started;
    if (started)
        return;
    FuzzFolder();
    KitHostSetHeadless(1);
    KitHostQuietDebugLog(1);
    // One thread draws: the fuzzer's coverage counters are shared, and two threads counting in
    // the same loops slowed each other down twentyfold (the threads have tests of their own).
    KitHostSetDrawThreads(1);
    if (KitInit() != 0 || KitSetBackBuffer() != 0)
        abort();
    started = true;
}
