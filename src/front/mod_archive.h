// Mods passed round as one file: a zip archive given where a mod folder may be (--mod, the
// settings' mods) is unpacked, entry by entry and checked, into a folder of its own for the run,
// which is laid as the mod and removed when the program ends. An archive is refused whole, and
// named, for an entry whose path leaves it or is no plain name, a link, an encrypted entry, an
// entry whose data is not the size it says (or fails its check sum), more than 20000 entries, an
// entry of more than 64 MB or more than 512 MB unpacked in all.
#pragma once

#include <string>

// Whether the mod names an archive: a path ending in ".zip", in any case.
bool IsModArchive(const std::string& mod);
// The folder the game reads a mod from: the mod itself, or an archive's unpacked folder (unpacked
// the first time it is asked for); "" for an archive that cannot be used, with why in *why.
std::string ModFolder(const std::string& mod, std::string* why);
// Unpacks an archive into a new folder, which must not be there (its parent must); false with why.
bool UnpackModArchive(const std::string& archive, const std::string& folder, std::string* why);
// A path as a player knows it: inside an archive's unpacked folder, the archive's name and the
// entry ("pack.zip/csv/stage0.csv"); any other as it is.
std::string ShownModPath(const std::string& path);
// Removes the folders unpacked in this run.
void RemoveUnpackedMods();
