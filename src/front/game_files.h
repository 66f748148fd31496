// The files of a data folder (or a mod, or a language folder) that the game may read: its game
// folders walked as deep as the game reads them, each entry whose name the game reads sorted as a
// plain file inside the folder, or something the game never reads (a link out of the folder, a
// pipe or a device, a link to nothing, a folder it may not list). The recording's digest hashes
// the first; the data check tells the others.
#pragma once

#include <string>
#include <vector>

enum GameFileKind {
    GameFilePlain,      // a plain file inside the folder (links to one followed)
    GameFileLeadsOut,   // a link out of the folder
    GameFileNotPlain,   // a pipe, a device or a socket
    GameFileDangling,   // a link to nothing, or a loop of links
    GameFileUnlistable, // a folder whose entries may not be listed
};

struct GameFile {
    std::string path; // relative to the folder, "/" between names
    GameFileKind kind;
};

// At most this many entries, three folders deep (img/adv/NAME/FILE), in the order of their paths.
constexpr int GameFilesMaxDepth = 3;
constexpr size_t GameFilesMax = 8192; // the demo data holds about 400
std::vector<GameFile> GameFilesOf(const std::string& folder);
// What a kind of entry is, in the words of the data check ("" for a plain file).
const char* GameFileKindWords(GameFileKind kind);
