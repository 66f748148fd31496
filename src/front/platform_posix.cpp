#include "front/platform.h"

#include "kit/kit_machine.h"

#include <cstring>

namespace {

// A folder under the XDG base directories: the variable's value when it is an absolute path, else
// HOME/fallback.
struct XdgFolder {
    const char* variable;
    const char* fallback;
};
constexpr XdgFolder XdgFolders[] = {
    {"XDG_CONFIG_HOME", ".config"},     // UserFolderSettings
    {"XDG_STATE_HOME", ".local/state"}, // UserFolderState
};

} // namespace

std::string UserGameFolder(UserFolderKind kind, std::string* why) {
    std::string ignored;
    if (!why)
        why = &ignored;
    const XdgFolder& xdg = XdgFolders[kind];
    std::string base;
    const char* value = KitEnvironment(xdg.variable);
    if (value && value[0] == '/') // a relative one is to be ignored, the XDG rules say
        base = value;
    const char* home = KitEnvironment("HOME");
    if (base.empty() && home && home[0] == '/')
        base = std::string(home) + "/" + xdg.fallback;
    else if (base.empty()) {
        *why = home && *home ? "HOME is not an absolute path" : "HOME is not set";
        return "";
    }
    std::string folder = base + "/pakuso";
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        int error = KitMakeFolder(part.c_str());
        if (error != 0) {
            *why = "cannot make the folder " + part + ": " + strerror(error);
            return "";
        }
        if (slash == std::string::npos)
            break;
    }
    if (KitKindOfPath(folder.c_str()) == KitPathFolder)
        return folder;
    *why = folder + " is not a folder";
    return "";
}

bool PlatformMakesDemoData() {
    return true;
}
