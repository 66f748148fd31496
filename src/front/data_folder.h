// The data folder in use: the one given on the command line, and whether it is there (said to the
// player, in the system's language, when it is not).
#pragma once

#include <string>

// The data folder given on the command line: DIR itself, or DIR/dat when there is one.
void ChooseDataFolder(const std::string& dir);

// True when the data folder in use is there: a folder holding at least one of the game's data
// folders. Otherwise says where it looked and how to make the demo data: on standard error, and
// in a message box when the game has a window.
bool DataFolderThere(const char* program, bool messageBox);
