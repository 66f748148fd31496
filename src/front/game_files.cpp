// The game's files in a folder, walked by hand: links to folders are not followed, a folder that
// cannot be listed is one entry, and the walk stops at its bounds whatever lies in the folders.
#include "front/game_files.h"

#include "front/layers.h"
#include "kit/kit.h"
#include "kit/kit_machine.h"
#include "kit/words.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Paths between the game's UTF-8 texts and the file system's own (wide on Windows).
fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TextOf(const fs::path& path) {
    std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

bool ReadByTheGame(const fs::path& file) {
    std::string ext = LowerCase(TextOf(file.extension()));
    for (const char* known : {".png", ".jpg", ".jpeg", ".wav", ".ogg", ".csv", ".txt"})
        if (ext == known)
            return true;
    return false;
}

// Entries looked at, folders too: a tree of empty folders ends the walk as soon as files do.
constexpr size_t MaxEntriesLookedAt = 4 * GameFilesMax;

struct Walk {
    fs::path root;
    char realRoot[KitPathBytes];
    std::vector<GameFile> files;
    size_t lookedAt = 0;
};

void Add(Walk* walk, const fs::path& entry, GameFileKind kind) {
    walk->files.push_back({TextOf(entry.lexically_relative(walk->root)), kind});
}

// What an entry that is not a folder is, where the game would read it.
void LookAt(Walk* walk, const fs::path& entry) {
    if (!ReadByTheGame(entry))
        return;
    std::error_code ec;
    fs::file_status target = fs::status(entry, ec);
    if (ec || target.type() == fs::file_type::not_found) {
        Add(walk, entry, GameFileDangling);
        return;
    }
    if (target.type() != fs::file_type::regular) {
        Add(walk, entry, GameFileNotPlain);
        return;
    }
    char real[KitPathBytes];
    std::string path = TextOf(entry);
    bool inside =
        KitRealPath(path.c_str(), real, sizeof real) && KitPathWithin(real, walk->realRoot);
    Add(walk, entry, inside ? GameFilePlain : GameFileLeadsOut);
}

void WalkFolder(Walk* walk, const fs::path& folder, int depth) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    if (ec) {
        Add(walk, folder, GameFileUnlistable);
        return;
    }
    std::vector<fs::path> entries;
    for (; !ec && it != end && walk->lookedAt < MaxEntriesLookedAt; it.increment(ec)) {
        entries.push_back(it->path());
        walk->lookedAt++;
    }
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        if (walk->files.size() >= GameFilesMax)
            return;
        fs::file_status self = fs::symlink_status(entry, ec);
        if (fs::is_directory(self)) {
            if (depth + 1 < GameFilesMaxDepth)
                WalkFolder(walk, entry, depth + 1);
        } else if (!(fs::is_symlink(self) && fs::is_directory(fs::status(entry, ec)))) {
            LookAt(walk, entry);
        }
    }
}

} // namespace

std::vector<GameFile> GameFilesOf(const std::string& folder) {
    Walk walk;
    walk.root = PathOf(folder);
    if (!KitRealPath(folder.c_str(), walk.realRoot, sizeof walk.realRoot))
        return {};
    for (const char* inner : GameFolders) {
        std::error_code ec;
        fs::path top = walk.root / inner;
        if (fs::is_directory(fs::symlink_status(top, ec)))
            WalkFolder(&walk, top, 0);
    }
    return walk.files;
}

const char* GameFileKindWords(GameFileKind kind) {
    switch (kind) {
    case GameFilePlain:
        return "";
    case GameFileLeadsOut:
        return "a link that leads out of its folder: the game does not read it";
    case GameFileNotPlain:
        return "a pipe, a device or a socket, not a plain file: the game does not read it";
    case GameFileDangling:
        return "a link to nothing (or a loop of links): the game does not read it";
    case GameFileUnlistable:
        return "a folder whose files may not be listed: the game reads none of them";
    }
    return "";
}
