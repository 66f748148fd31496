// What the tests of the data and the tools share: a file read whole, a command run quietly, a
// fresh folder of the test's own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Its exit status as std::system gives it; its output thrown away.
inline int Quietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// PAKUSO_TEST_TMP/NAME, emptied.
inline std::filesystem::path FreshFolder(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(PAKUSO_TEST_TMP) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
