/*
 * Holds the settings in one table and puts their values to use. Each row ties a name and a kind to
 * a member of Settings, with its limits or words, its help text, its place on the settings screen
 * and the function that puts it in force. Looking up a name gives a row, a row and a Settings give
 * the value as text, and ApplySettings runs the rows' functions. The language choices at the end
 * number "auto" and the languages in one range, so the settings screen can step through them.
 */
#include "game/settings_table.h"

#include "game/pacing.h"
#include "game/sound.h"
#include "kit/kit_host.h"

#include <cstdio>

namespace {

// A value's word is found by position, counted from the row's lowest value: with -1 as the lowest,
// window (1) is at index 2.
const char* const ScreenNames[] = {"ask", "fullscreen", "window"}; // from ScreenModeAsk
// The words follow the constants' order, so renumbering the constants stops the build here instead
// of pairing values with the wrong words.
static_assert(ScreenModeAsk == -1 && ScreenModeFull == 0 && ScreenModeWindow == 1);
const char* const FitNames[] = {"auto", "whole", "fill"}; // KitHostFit...
static_assert(KitHostFitAuto == 0 && KitHostFitWhole == 1 && KitHostFitFill == 2);
const char* const YesNo[] = {"no", "yes"};
// Indexed by lowLatency: 0 is "original", 1 is "low".
const char* const LatencyNames[] = {"original", "low"};
const char* const VsyncNames[] = {"auto", "on", "off"}; // KitHostVsync...
static_assert(KitHostVsyncAuto == 0 && KitHostVsyncOn == 1 && KitHostVsyncOff == 2);

// Keys and pad buttons share one Bindings, so both rows name this function; the second copy in a
// run of ApplySettings changes nothing.
void ApplyKeys(const Settings& s) {
    BindingsInForce = s.bindings;
}
// Takes both loudnesses together, so either row's call sets the pair.
void ApplyVolumes(const Settings& s) {
    SetVolumePercents(s.musicVolume, s.effectsVolume);
}
// A scale of 0 means auto and is passed on as it is.
void ApplyScale(const Settings& s) {
    KitHostSetWindowScale(s.scale);
}
void ApplyFit(const Settings& s) {
    KitHostSetFit(s.fit);
}
void ApplyFocusLoss(const Settings& s) {
    KitHostTellFocusLoss(s.pauseOnFocusLoss);
}
void ApplyFrameRate(const Settings& s) {
    ShowFrameRate(s.showFps != 0);
}
void ApplyLatency(const Settings& s) {
    ShowFramesSoon(s.lowLatency != 0);
}
void ApplyVsync(const Settings& s) {
    KitHostSetVsync(s.vsync);
}
void ApplyTouchLook(const Settings& s) {
    KitHostSetTouchLook(s.touchSize, s.touchOpacity);
}

// Fills two neighbouring fields of a row, the words and their count. It needs a real array: given
// a pointer, sizeof would yield a wrong count.
#define NAMES(names) names, (int)(sizeof names / sizeof names[0])

} // namespace

// The initialisers go by position, so a new field or row must keep their order. The place, not the
// order here, sets where a row stands on the settings screen; FaceNone keeps it off. Places must
// lie between 1 and the number of rows, or the screen's layout passes them over. Two rows may
// share a field: "screen" shows the mode now, the nameless one after it whether to ask at start. A
// null apply leaves the value for other code to put in force, as with the screen mode and the
// language.
const SettingRow SettingRows[] = {
    {"", SettingRoleKeys, nullptr, 0, 0, nullptr, 0, "",
     "# Keys of each role: one or two key names, as input scripts write them (left, up, z, x,\n"
     "# lctrl, lshift, esc, enter, space, a ... z, 0 ... 9, f1 ... f12, tab, ...). A key serves\n"
     "# one role only. Enter and Space also confirm in the menus whatever they are set to, so\n"
     "# pause cannot have them.\n",
     FaceNone, TextIdCount, 0, false, ApplyKeys},
    {"pad.", SettingRolePads, nullptr, 0, 0, nullptr, 0, "",
     "# The game pad's button of each role: a, b, x, y, lb, rb or start (Back and Start\n"
     "# are one button). The directions are the d-pad's and the left stick's.\n",
     FaceNone, TextIdCount, 0, false, ApplyKeys},
    {"music", SettingNumber, &Settings::musicVolume, 0, 100, nullptr, 0,
     "a whole number from 0 to 100",
     "# Loudness in percent of what the game plays: music, then sound effects (0 to 100).\n",
     FaceLoudness, TextMusicVolume, 1, false, ApplyVolumes},
    {"effects", SettingNumber, &Settings::effectsVolume, 0, 100, nullptr, 0,
     "a whole number from 0 to 100", "", FaceLoudness, TextEffectsVolume, 2, false, ApplyVolumes},
    {"screen", SettingNames, &Settings::screen, ScreenModeAsk, 0, NAMES(ScreenNames),
     "ask, window or fullscreen",
     "# ask: the screen-mode question at every start; window or fullscreen: no question.\n"
     "# --window and --fullscreen on the command line go first.\n",
     FaceScreenNow, TextScreenRow, 3, true, nullptr},
    {"", SettingScreenOnly, &Settings::screen, 0, 0, nullptr, 0, "", "", FaceAskAtStart, TextAskRow,
     5, true, nullptr},
    {"scale", SettingScale, &Settings::scale, 1, 4, nullptr, 0,
     "auto or a whole number from 1 to 4",
     "# The window's first size: auto (twice 640 x 480 where it fits), or 1 to 4 times.\n",
     FaceScale, TextScaleRow, 4, true, ApplyScale},
    {"fit", SettingNames, &Settings::fit, 0, 0, NAMES(FitNames), "auto, whole or fill",
     "# How the picture fills the screen or the window: whole (by whole steps only, sharp,\n"
     "# with black borders), fill (as high as the screen, keeping its shape), or auto (whole\n"
     "# steps where twice the picture or more fits, else fill).\n",
     FaceNone, TextIdCount, 0, false, ApplyFit},
    {"pause_on_focus_loss", SettingNames, &Settings::pauseOnFocusLoss, 0, 0, NAMES(YesNo),
     "yes or no", "# yes: the pause menu opens when the window loses the focus during play.\n",
     FaceNone, TextIdCount, 0, false, ApplyFocusLoss},
    {"show_fps", SettingNames, &Settings::showFps, 0, 0, NAMES(YesNo), "yes or no",
     "# yes: the frame counter (frames a second, [60.0]) at the bottom left.\n", FaceOnOff,
     TextFrameRateRow, 7, false, ApplyFrameRate},
    {"latency", SettingNames, &Settings::lowLatency, 0, 0, NAMES(LatencyNames), "low or original",
     "# low: each frame waits for its time first, then reads the keys and is shown as soon\n"
     "# as it is drawn (a key reaches the screen about a frame sooner); original: the frame\n"
     "# is worked out first and waits before it is shown.\n",
     FaceNone, TextIdCount, 0, false, ApplyLatency},
    {"vsync", SettingNames, &Settings::vsync, 0, 0, NAMES(VsyncNames), "auto, on or off",
     "# Whether a frame is shown when the screen starts a new picture (no tearing): auto (on\n"
     "# a 60 or 120 Hz screen), on (on any screen of 60 Hz or more; a 75 or 144 Hz screen\n"
     "# then shows some frames longer than others), or off.\n",
     FaceNone, TextIdCount, 0, false, ApplyVsync},
    {"touch_size", SettingNumber, &Settings::touchSize, 50, 150, nullptr, 0,
     "a whole number from 50 to 150",
     "# The touch controls' size and opacity in percent (50 to 150, 20 to 100), where the\n"
     "# game draws them (a page on a touch screen).\n",
     FacePercent, TextTouchSizeRow, 8, false, ApplyTouchLook, true},
    {"touch_opacity", SettingNumber, &Settings::touchOpacity, 20, 100, nullptr, 0,
     "a whole number from 20 to 100", "", FacePercent, TextTouchOpacityRow, 9, false,
     ApplyTouchLook, true},
    {"language", SettingLanguage, nullptr, 0, 0, nullptr, 0, nullptr, // the languages' codes
     "# The language of the menus and, where the data has it, of the story and the pictures:\n"
     "# auto (the system's: Japanese where it is Japanese, otherwise English), ja or en.\n",
     FaceLanguage, TextLanguageRow, 6, false, nullptr},
    {"mods", SettingFolders, nullptr, 0, 0, nullptr, 0, "",
     "# Folders laid over the data folder, highest first, separated by commas: a file in a\n"
     "# mod is read instead of the data's own at the same place (--mod goes first);\n"
     "# ~/ stands for the home folder.\n",
     FaceNone, TextIdCount, 0, false, nullptr},
};
const int SettingRowCount = (int)(sizeof SettingRows / sizeof SettingRows[0]);

// Skips the rows whose name is not a whole setting name: the role rows hold "" or the prefix
// "pad.", and the screen-only row holds "", which an empty name would otherwise match. The match
// is exact, case included, and the pointer leads into the table, so it stays valid for the whole
// run.
const SettingRow* SettingOfName(const std::string& name) {
    for (const SettingRow& row : SettingRows)
        if (row.kind != SettingRoleKeys && row.kind != SettingRolePads &&
            row.kind != SettingScreenOnly && name == row.name)
            return &row;
    return nullptr;
}

std::string SettingValueText(const SettingRow& row, const Settings& s) {
    // Language, folders and the role rows have no int member; the null test keeps the member
    // pointer from being followed for them.
    int value = row.field ? s.*row.field : 0;
    switch (row.kind) {
    case SettingNumber:
        return std::to_string(value);
    case SettingScale:
        // 0 stands outside the row's limits of 1 to 4 and is written as a word.
        return value == 0 ? "auto" : std::to_string(value);
    case SettingNames: {
        // For vsync, 1 - 0 gives "on"; for screen, 1 - (-1) = 2 gives "window". A value outside
        // the words falls back to the first one, so a screen value of 5 reads "ask".
        int i = value - row.lowest;
        return i >= 0 && i < row.nameCount ? row.names[i] : row.names[0];
    }
    case SettingLanguage:
        return s.language;
    case SettingFolders: {
        // ", " between them, but a bare "," before a folder whose name begins with # or ; (after
        // a blank it would read as a comment), the first one too: the line reads back as the
        // same folders.
        std::string text;
        // The folders a, #b and c become "a,#b, c"; #b alone becomes ",#b". An empty list gives an
        // empty text.
        for (const std::string& mod : s.mods) {
            bool commentLike = mod[0] == '#' || mod[0] == ';';
            text += (commentLike ? "," : text.empty() ? "" : ", ") + mod;
        }
        return text;
    }
    // The role rows end here: their bindings are not turned into text by this function.
    default:
        return "";
    }
}

// Runs in table order, and a function named by two rows runs twice with the same values. Each one
// reads its members from s, so s must be filled in completely beforehand.
void ApplySettings(const Settings& s) {
    for (const SettingRow& row : SettingRows)
        if (row.apply)
            row.apply(s);
}

// One more than the languages, for "auto" at choice 0.
int LanguageChoiceCount() {
    return LanguageCount + 1;
}

// Choice 1 is the language numbered 0, hence the minus one. Any choice out of range gives "auto",
// so no invalid GameLanguage is formed.
const char* LanguageChoiceCode(int choice) {
    return choice <= 0 || choice > LanguageCount ? "auto" : LanguageCode(GameLanguage(choice - 1));
}

// The reverse of LanguageChoiceCode, found by trying each choice. An unknown code gives -1, which
// the settings screen treats as choice 0 before it steps.
int LanguageChoiceOfCode(const std::string& code) {
    for (int choice = 0; choice < LanguageChoiceCount(); choice++)
        if (code == LanguageChoiceCode(choice))
            return choice;
    return -1;
}
