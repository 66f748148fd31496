// The settings screen, opened with F1 from the title and the pause menus (and from the title's
// settings item where the data draws one): each role's keys and pad button changed by pressing
// them, the loudness of music and effects, the screen, the language, the defaults restored. It
// takes the frame while it is open (the scene and the pause menu wait) and draws itself over the
// title's background or the frozen frame of the pause.
#pragma once

#include "input/bindings.h"

// The language choices, in the order the screen offers them.
enum LanguageChoice { LanguageChoiceAuto, LanguageChoiceJapanese, LanguageChoiceEnglish };
constexpr int LanguageChoiceCount = 3;

// What the player chooses on the screen.
struct PlayerChoices {
    Bindings bindings = DefaultBindings();
    int musicVolume = 100;   // percent, in steps of 10
    int effectsVolume = 100; // percent, in steps of 10
    bool fullScreen = false; // the screen as it is now
    int scale = 0;           // the window's scale: 0 auto, 1 to 4
    bool askScreen = true;   // the screen-mode question at every start
    int language = LanguageChoiceAuto;
    bool showFrameRate = true; // the frame counter in the bottom left corner
    int largestScale = 4;      // the largest window the screen holds (1 to 4)
};

// What the program around the game does with the choices: the game itself puts the keys and the
// loudness in force; the screen, the language and keeping the choices are the program's.
struct SettingsScreenHooks {
    // The choices the screen opens with, beyond the keys and the loudness in force (null: the
    // defaults).
    void (*read)(PlayerChoices* choices);
    // The program's defaults, which "restore the defaults" puts back (null: PlayerChoices()).
    void (*defaults)(PlayerChoices* choices);
    // The screen mode or the window's scale changed: put it in force at once (the game puts the
    // frame counter in force itself).
    void (*applyScreen)(const PlayerChoices& choices);
    // The language changed: its texts and its data's folders in force (the game then loads the
    // pictures it holds from start-up again).
    void (*applyLanguage)(int choice);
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
