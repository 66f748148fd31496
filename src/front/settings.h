// The player's settings file (the settings themselves are game/settings_table.h's rows): a
// file of "name = value" lines, written with every setting and its default the first time the game
// runs, and after that changed only by the player: in the file, with the settings screen (which
// keeps the file's comments and other lines) or with --reset-settings.
#pragma once

#include "game/settings_table.h"

#include <string>
#include <vector>

// A line the settings could not take: its number (from 1) and what is wrong; that setting keeps
// its default.
struct SettingsProblem {
    int line;
    std::string what;
};

// $XDG_CONFIG_HOME/pakuso/settings.ini (an absolute XDG_CONFIG_HOME), else
// ~/.config/pakuso/settings.ini; the folder is made. "" when there is no such place, with why.
std::string SettingsPath(std::string* why = nullptr);
// Every good line sets its value; each bad one (an unknown setting, key or button name, a number
// out of range, a key that serves another role too) is a problem and keeps its default (base's:
// a platform may have defaults of its own).
Settings ParseSettings(const std::string& text, std::vector<SettingsProblem>* problems,
                       const Settings& base = Settings());
// The file with every setting as given, each with a comment.
std::string SettingsText(const Settings& settings);
// "name = value" lines of every setting, as --settings prints them.
std::string SettingsValues(const Settings& settings);
// A settings file is a page of text: a larger file is no settings file.
constexpr long MaxSettingsBytes = 1L << 20;
// Reads the file at path, writing the defaults there first when it does not exist (and the
// folder takes it). False, with why, when it exists but cannot be read: a folder, a pipe or
// another file that is not plain (never waited on), a file larger than MaxSettingsBytes.
bool LoadSettings(const std::string& path, Settings* settings,
                  std::vector<SettingsProblem>* problems, std::string* why);
// Writes the defaults over the file; false with why.
bool ResetSettingsFile(const std::string& path, std::string* error);
// A settings file's text with these settings in it: each line that sets a setting gets its new
// value (a comment after it kept), every other line (comments, blank lines, lines the game does
// not know) stays as it was, and settings the text lacks are added at its end.
std::string UpdatedSettingsText(const std::string& old, const Settings& settings);
// Keeps the settings in the file (written whole, then renamed over the old one): its other lines
// kept, or the whole file with its comments when there is none yet. False with why.
bool SaveSettings(const std::string& path, const Settings& settings, std::string* error);
