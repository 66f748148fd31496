// The player's settings, one row each: its name and form in the settings file, its default, the
// comment written above it, its row on the settings screen and how it is put in force. The
// settings file's reader and writer, --settings, the settings screen and the page all read this
// table; a new setting is a new row (and what it does).
#pragma once

#include "game/game.h"
#include "game_state/texts.h"
#include "input/bindings.h"

#include <string>
#include <vector>

// The values of every setting (each row names its field). Numbers and choices are ints: a choice
// is the index of its name in the row's names, plus the row's lowest.
struct Settings {
    Bindings bindings = DefaultBindings();
    int musicVolume = 100;   // percent of the volumes the game sets
    int effectsVolume = 100; // the same for the sound effects
    int screen = ScreenModeAsk;
    int scale = 0;            // the window's first scale, 1 to 4; 0 auto
    int fit = 0;              // how the picture fills the screen: KitHostFitAuto, ...
    int pauseOnFocusLoss = 1; // the window losing the focus opens the pause menu
    int showFps = 1;          // the frame counter at the bottom left
    int lowLatency = 1;       // the frame's wait before its keys are read, not after its work
    int vsync = 0;            // the present waits for the display's blank: KitHostVsync...
    int touchSize = 100;      // the page's touch controls: size and opacity in percent
    int touchOpacity = 60;
    std::string language = "auto"; // auto (the system's) or a language's code
    std::vector<std::string> mods; // folders laid over the data folder, highest first
};

// How a setting's value reads and is written.
enum SettingKind {
    SettingRoleKeys,   // one line a role: its one or two keys ("left = left, kp4")
    SettingRolePads,   // one line a role that takes a pad button ("pad.jump = a")
    SettingNumber,     // a whole number from lowest to highest ("music = 80")
    SettingScale,      // auto (0) or a whole number from lowest to highest
    SettingNames,      // one of the row's names
    SettingLanguage,   // auto or a language's code
    SettingFolders,    // folders separated by commas
    SettingScreenOnly, // not in the file: another face on the settings screen of a setting above
};

// What a setting looks like on the settings screen, and what left and right do there.
enum SettingFace {
    FaceNone,       // not on the screen
    FaceLoudness,   // "80%", in steps of 10, heard at once
    FaceScale,      // "Auto", "2×": auto, then 1 to the largest window the screen holds
    FaceOnOff,      // "On", "Off"
    FaceScreenNow,  // the screen as it is now: window or full screen
    FaceAskAtStart, // whether the screen-mode question comes at every start
    FaceLanguage,   // each language in its own words, or the system's
    FacePercent,    // "80%", in steps of 10, put in force at once
};

struct SettingRow {
    const char* name; // in the settings file ("pad." before a role's name for SettingRolePads)
    SettingKind kind;
    int Settings::*field;     // its value (null for the keys, the language and the folders)
    int lowest, highest;      // SettingNumber and SettingScale: the range; SettingNames: the first
                              // value (the index of the first name)
    const char* const* names; // SettingNames: the names of its values, by value from lowest
    int nameCount;
    const char* told;    // what its values are, for a line it cannot take ("yes or no"; for
                         // the language, the languages' codes)
    const char* comment; // the lines written above it in a new file, each after "# " ("" none)
    SettingFace face;
    TextId label;    // its row's words on the settings screen
    int place;       // its row's place among the screen's settings (1, 2, ...; 0: not there)
    bool windowOnly; // on the screen only where the program has a window
    void (*apply)(const Settings& s); // puts it in force (null: the program does, at start-up)
    bool touchOnly = false; // on the screen and in the settings only where the platform draws
                            // touch controls
};

extern const SettingRow SettingRows[];
extern const int SettingRowCount;

// The row of a name in the file ("music"; a role's line is its family's row), or null.
const SettingRow* SettingOfName(const std::string& name);
// The setting's value as the file writes it (a choice's name, a number, "auto").
std::string SettingValueText(const SettingRow& row, const Settings& s);

// Every setting the game and the kit put in force themselves (the loudness, the screen's fit,
// the frame counter, ...).
void ApplySettings(const Settings& s);

// The language choices the settings and the screen go through: "auto", then every language's code.
int LanguageChoiceCount();
const char* LanguageChoiceCode(int choice);
// The choice of a code ("auto" or a language's), -1 for none.
int LanguageChoiceOfCode(const std::string& code);
