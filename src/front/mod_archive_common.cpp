// The archives' folders for the run, whatever reads them.
#include "front/mod_archive.h"

#include "kit/kit.h"
#include "kit/kit_machine.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

struct Unpacked {
    // A filled folder means the archive can be used; an empty one means it was refused, with the
    // reason in why. Refusals are kept too, so a bad archive is not tried again.
    std::string folder, why;
};
std::map<std::string, Unpacked> Archives; // by the mod's name as given
bool RemovalArranged;

// A folder of its own for an archive, in the system's temporary folder.
std::string NewFolderFor(std::string* why) {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        *why = "there is no temporary folder to unpack it in";
        return "";
    }
    for (int n = 0; n < 1000; n++) {
        char name[64];
        snprintf(name, sizeof name, "pakuso-mod-%u-%d", KitProcessNumber(), n);
        std::filesystem::path folder = temp / name;
        // The folder is only named here; UnpackModArchive makes it. In process 42 the first
        // archive gets pakuso-mod-42-0 and, while that exists, the next gets pakuso-mod-42-1.
        if (KitKindOfPath(folder.string().c_str()) == KitPathMissing)
            return folder.string();
    }
    *why = "no new folder could be named to unpack it in";
    return "";
}

} // namespace

bool IsModArchive(const std::string& mod) {
    // For a shorter name, size() - 4 would wrap round and substr would throw.
    if (mod.size() < 4)
        return false;
    std::string end = mod.substr(mod.size() - 4);
    for (char& c : end)
        c = (char)tolower((unsigned char)c);
    return end == ".zip";
}

std::string ModFolder(const std::string& mod, std::string* why) {
    if (!IsModArchive(mod))
        return mod;
    auto known = Archives.find(mod);
    if (known == Archives.end()) {
        Unpacked u;
        if (KitKindOfPath(mod.c_str()) != KitPathFile)
            u.why = KitKindOfPath(mod.c_str()) == KitPathMissing ? "there is no such file"
                                                                 : "it is not a plain file";
        else if (std::string folder = NewFolderFor(&u.why); !folder.empty()) {
            if (UnpackModArchive(mod, folder, &u.why))
                u.folder = folder;
            else
                std::filesystem::remove_all(folder);
        }
        if (!RemovalArranged) {
            // Registered after Archives was constructed, so at exit it runs before the map is
            // destroyed.
            atexit(RemoveUnpackedMods);
            RemovalArranged = true;
        }
        known = Archives.emplace(mod, u).first;
    }
    if (why)
        *why = known->second.why;
    return known->second.folder;
}

std::string ShownModPath(const std::string& path) {
    for (const auto& [mod, unpacked] : Archives) {
        const std::string& f = unpacked.folder;
        // The match must end at a separator, or a folder ending in "-1" would also claim paths in
        // one ending in "-10".
        if (f.empty() || path.compare(0, f.size(), f) != 0 ||
            (path.size() > f.size() && !KitIsPathSeparator(path[f.size()])))
            continue;
        std::string entry = path.substr(f.size()); // written as the archive names it
        for (char& c : entry)
            if (KitIsPathSeparator(c))
                c = '/';
        return mod + entry;
    }
    return path;
}

void RemoveUnpackedMods() {
    for (const auto& [mod, unpacked] : Archives)
        if (!unpacked.folder.empty()) {
            // With an error code, a folder that cannot be removed does not throw while the program
            // is ending, and the others still get their turn.
            std::error_code ec;
            std::filesystem::remove_all(unpacked.folder, ec);
        }
    Archives.clear();
}
