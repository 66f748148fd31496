// The settings screen, opened with F1 from the title and the pause menus (and from the title's
// settings item where the data draws one): each role's keys and pad button changed by pressing
// them, the loudness of music and effects, the screen, the language, the defaults restored. It
// takes the frame while it is open (the scene and the pause menu wait) and draws itself over the
// title's background or the frozen frame of the pause.
#pragma once

#include "game/settings_table.h"

#include <string>

// What the player chooses on the screen: the settings (the table's rows shown on it), with the
// screen as it is now and the largest window the screen holds.
struct PlayerChoices {
    Settings settings;
    bool fullScreen = false; // the screen as it is now
    int largestScale = 4;    // the largest window the screen holds (1 to 4)
};

// What the program around the game does with the choices: the game itself puts the keys and the
// loudness in force; the screen, the language and keeping the choices are the program's.
struct SettingsScreenHooks {
    // The choices the screen opens with, beyond the keys and the loudness in force (null: the
    // defaults).
    void (*read)(PlayerChoices* choices);
    // The program's defaults, which "restore the defaults" puts back (null: Settings()).
    void (*defaults)(Settings* settings);
    // The screen mode or the window's scale changed: put it in force at once (the game puts the
    // frame counter in force itself).
    void (*applyScreen)(const PlayerChoices& choices);
    // The language changed: its texts and its data's folders in force (the game then loads the
    // pictures it holds from start-up again).
    void (*applyLanguage)(const std::string& code);
    // The screen was left: keep the choices (null: they last as long as the run).
    void (*keep)(const PlayerChoices& choices);
    // Whether the screen's rows apply (a page in a browser has its own full-screen button).
    bool screenRows;
};
void UseSettingsScreenHooks(const SettingsScreenHooks* hooks);

// F1 went down in this frame.
bool SettingsKeyPressed();
// Opens the screen from the next frame on, over the title or the frozen frame of the pause.
void OpenSettingsScreen(bool overPause);
bool SettingsScreenOpen();
// One frame of the screen: its input, its drawing, its changes.
void RunSettingsScreen();
// Back to the start of a run: closed, no hooks (the program puts its own in at start-up).
void ResetSettingsScreen();
