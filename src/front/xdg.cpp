/*
 * Picks an absolute base folder from the named variable or from HOME, makes each folder on the way
 * down to its pakuso subfolder, and checks the result before giving it back.
 */
#include "front/xdg.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

std::string XdgGameFolder(const char* variable, const char* fallback, std::string* why) {
    std::string ignored;
    if (!why)
        why = &ignored;
    std::string base;
    const char* value = getenv(variable);
    const char* home = getenv("HOME");
    if (value && value[0] == '/') // a relative one is to be ignored, the XDG rules say
        base = value;
    else if (home && home[0] == '/')
        base = std::string(home) + "/" + fallback;
    else {
        *why = home && *home ? "HOME is not an absolute path" : "HOME is not set";
        return "";
    }
    std::string folder = base + "/pakuso";
    // The search starts at 1 to pass over the root slash. "/a/b/pakuso" makes "/a", "/a/b" and
    // then, when find gives npos, the whole path.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            *why = "cannot make the folder " + part + ": " + strerror(errno);
            return "";
        }
        if (slash == std::string::npos)
            break;
    }
    // mkdir answers EEXIST for a plain file too, so only this check tells that the last part is a
    // folder.
    struct stat status;
    if (stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return folder;
    *why = folder + " is not a folder";
    return "";
}
