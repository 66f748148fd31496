// The game's folders under the XDG base directories.
#pragma once

#include <string>

// DIR/pakuso, DIR being the variable's value when it is an absolute path, else HOME/fallback
// (".config", ".local/state"); the folders are made (0700) when missing. "" when there is no
// home or a folder cannot be made, with why ("HOME is not set", "cannot make the folder
// /home/me/.config/pakuso: File exists").
std::string XdgGameFolder(const char* variable, const char* fallback, std::string* why = nullptr);
