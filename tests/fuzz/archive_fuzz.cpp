// A mod's zip archive, unpacked as a mod given as one file is: into a folder of its own, every
// entry checked first; whatever the bytes, nothing is written outside that folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "front/mod_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                              ("pakuso-fuzz-archive-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    std::string zip = (work / "in.zip").string(), into = (work / "out").string();
    FILE* f = fopen(zip.c_str(), "wb");
    if (!f)
        return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    std::string why;
    UnpackModArchive(zip, into, &why);
    std::filesystem::remove_all(into);
    if (std::filesystem::directory_iterator(work) != std::filesystem::directory_iterator() &&
        std::distance(std::filesystem::directory_iterator(work),
                      std::filesystem::directory_iterator()) != 1)
        __builtin_trap(); // something besides the input was left beside the folder
    return 0;
}
