// A named pipe that nobody reads, in a file's place: what the game must never wait on. Windows has
// no pipes among its files (MakeUnreadPipe is false there, and a test leaves that case out).
#pragma once

#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif

inline bool MakeUnreadPipe(const std::string& path) {
#ifdef _WIN32
    (void)path;
    return false;
#else
    return mkfifo(path.c_str(), 0600) == 0;
#endif
}
