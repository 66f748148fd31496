// What the front end does after each platform's ways: the game's own folders in the user's space
// (where its settings are kept, where it writes its frame log when the program's folder will not
// take it) and what a player who lacks the data is told to do. platform_posix.cpp on Linux (the
// XDG base directories), platform_windows.cpp on Windows (the application data folders).
#pragma once

#include <string>

enum UserFolderKind {
    UserFolderSettings, // $XDG_CONFIG_HOME/pakuso (~/.config/pakuso); %APPDATA%\pakuso
    UserFolderState,    // $XDG_STATE_HOME/pakuso (~/.local/state/pakuso); %LOCALAPPDATA%\pakuso
};

// The folder, made (private to the user) when missing. "" when there is no home or a folder
// cannot be made, with why ("HOME is not set", "cannot make the folder
// /home/me/.config/pakuso: File exists").
std::string UserGameFolder(UserFolderKind kind, std::string* why = nullptr);

// Whether the platform's game comes with the demo data's maker (pakuso-mkdat) to be named when
// the data is missing; the Windows package carries the data itself instead.
bool PlatformMakesDemoData();
