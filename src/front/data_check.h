// The data check (--check-data): reads every file the game reads, as its loaders read them, with
// no window, and tells every problem a modder would want to know about.
#pragma once

#include <string>

// Checks the folder (empty: the data folder in use) and prints one line per problem on standard
// output, "PATH[:LINE]: error: WHAT" or "PATH[:LINE]: warning: WHAT", then a summary line.
// Paths are those of the files on disk. Returns the exit status: 1 when there is an error, when
// there is no data folder there (said on standard error, naming where it looked) or when the
// check could not start; 0 otherwise (warnings alone pass).
int CheckDataFolder(const std::string& folder, const char* program);
