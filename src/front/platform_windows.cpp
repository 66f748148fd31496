/*
 * Finds the game's folder for settings or state under the application data folder that an
 * environment variable names, and makes it when missing. Failures return "" with the reason in
 * why.
 */
#include "front/platform.h"

#include "kit/kit_machine.h"

#include <cstring>

namespace {

// The variable naming the application data folder of each kind.
constexpr const char* FolderVariables[] = {
    "APPDATA",      // UserFolderSettings: roams with the user
    "LOCALAPPDATA", // UserFolderState: this machine's
};

} // namespace

std::string UserGameFolder(UserFolderKind kind, std::string* why) {
    std::string ignored;
    // Lets the failures below write a reason without testing for null.
    if (!why)
        why = &ignored;
    const char* base = KitEnvironment(FolderVariables[kind]);
    // The null test must come first; an empty value is reported as not set.
    if (!base || KitPathRootLength(base) == 0) {
        *why = std::string(FolderVariables[kind]) +
               (base && *base ? " is not an absolute path" : " is not set");
        return "";
    }
    std::string folder = std::string(base) + "\\pakuso";
    int error = KitMakeFolder(folder.c_str());
    if (error != 0) {
        *why = "cannot make the folder " + folder + ": " + strerror(error);
        return "";
    }
    if (KitKindOfPath(folder.c_str()) == KitPathFolder)
        return folder;
    *why = folder + " is not a folder";
    return "";
}

bool PlatformMakesDemoData() {
    return false;
}
