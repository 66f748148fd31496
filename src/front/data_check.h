// The data check (--check-data): reads every file the game reads, as its loaders read them, with
// no window, and tells every problem a modder would want to know about.
#pragma once

#include <string>

#include "game_state/texts.h"

#include <vector>

// Checks the folder (empty: the data folder in use) with the mods and the language's folders
// laid over it, as the game will read it, and prints one line per problem on standard output,
// "PATH[:LINE]: error: WHAT" or "PATH[:LINE]: warning: WHAT", then a summary line. Paths are
// those of the files on disk, in the layer each is read from; a mod folder that cannot be laid
// is an error, one that holds none of the game's folders a warning. Returns the exit status: 1
// when there is an error, when there is no data folder there (said on standard error, naming
// where it looked) or when the check could not start; 0 otherwise (warnings alone pass).
// The language is the one asked for ("auto", "ja", "en"), chosen over the folder checked.
int CheckDataFolder(const std::string& folder, const char* program,
                    const std::vector<std::string>& mods, const std::string& language);
