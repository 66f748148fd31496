// The text files the front ends read whole (the settings file, input scripts and recordings):
// plain files only, opened without waiting on a pipe, and no larger than their kind may be.
#pragma once

#include <string>

// The whole file, or false with why ("it is not a plain file (a pipe, a device?)", "it is larger
// than 1 MB", or the system's reason: "Is a directory", "No such file or directory", ...).
bool ReadTextFile(const std::string& path, long maxBytes, std::string* text, std::string* why);
