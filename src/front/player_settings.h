// The player's settings in force: read at start-up (the settings file, or a page's storage), put
// in force, shown and changed on the settings screen, and kept again when it is left.
#pragma once

#include "front/options.h"
#include "front/settings.h"

#include <string>

// Where the settings are kept when it is not the settings file: a page's storage.
struct SettingsStore {
    std::string (*read)();                  // the text kept ("" before the first visit)
    bool (*write)(const std::string& text); // false when it could not be kept
    void (*defaults)(Settings* settings);   // the platform's own defaults
};
// Before the start-up: the settings are read from the store and kept there.
void UseSettingsStore(const SettingsStore* store);

// What the settings need of the program around them: a line told to the player (a problem of the
// file), and whether a recording or a script holds the keys now (they are then not the player's
// to keep).
struct SettingsTies {
    void (*tell)(const std::string& line);
    bool (*keysPlaying)();
};
// The start-up's settings, for the game and the page: --reset-settings and --settings answered
// (the exit status), else the settings read (their problems told), put in force and -1.
int UsePlayerSettings(GameOptions* options, const char* program, const SettingsTies& ties);

// The settings screen's hooks of the program: the screen's rows where the program has a window of
// its own; the choices kept where the program has settings of the player (the game and the page,
// not the headless driver, and never while a recording or a script holds the keys).
void UseSettingsScreen(OptionProgram program);

// The keys of the player's own settings (a replay hands back to them when it ends).
const Bindings& PlayerBindings();
// Back to a fresh start: the defaults, no settings file, no store.
void ResetPlayerSettings();
