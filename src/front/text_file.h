// The text files the front ends read whole (the settings file, input scripts and recordings):
// plain files only, opened without waiting on a pipe, and no larger than their kind may be; and
// the settings file written whole or not at all.
#pragma once

#include <string>

// The whole file, or false with why ("it is not a plain file (a pipe, a device?)", "it is larger
// than 1 MB", or the system's reason: "Is a directory", "No such file or directory", ...).
bool ReadTextFile(const std::string& path, long maxBytes, std::string* text, std::string* why);

// Replaces the file at path with text so that a crash or a full disk never leaves half of it:
// the text goes whole into a new file beside it (PATH.new-PROCESS-N, a name of this save's own,
// flushed to the disk), which is then renamed over it: of two saves at once, the file is one of
// the two texts, whole. A link is followed: the file it names is replaced, the link kept. The mode
// of the file replaced is kept. False with why (the old file untouched).
bool ReplaceFileWhole(const std::string& path, const std::string& text, std::string* why);
// The two steps of ReplaceFileWhole: the new file written beside the one it replaces (its path
// in *written), then renamed over it.
bool WriteBesideFile(const std::string& path, const std::string& text, std::string* written,
                     std::string* why);
bool RenameOverFile(const std::string& written, const std::string& path, std::string* why);
