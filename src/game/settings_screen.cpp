#include "game/settings_screen.h"

#include "game/pacing.h"
#include "game/scenes.h"
#include "game/screens.h"
#include "game/settings_rows.h"
#include "game/sound.h"
#include "game_state/sound.h"
#include "input/input.h"
#include "kit/kit_host.h"
#include "story/story.h"

#include <cstdio>

SettingsScreenRecord SettingsScreen = {false, false, 0, 0, WaitNothing, -1, 0, 0, {}};

namespace {

const SettingsScreenHooks* Hooks;

// A notice shows for two and a half seconds.
constexpr int NoticeFrames = 150;

// A move or a change: the role's button, or the arrow key whatever the roles hold (a player who
// gave "up" another key still finds the arrows working here).
bool Pressed(int role, int key) {
    return RolePressed(role) || KeyState[key] == 1;
}

bool BackPressed() {
    return RolePressed(BtnPause) || KeyState[ScanEsc] == 1;
}

// The pad buttons (4 to 10) newly down in this frame, lowest first; -1 when none.
int PadButtonPressed() {
    int pressed = PadBitsRead & ~SettingsScreen.padBefore;
    for (int button = 0; button < PadButtonCount; button++)
        if ((pressed >> button) & 1 && PadButtonName(button))
            return button;
    return -1;
}

// The key newly down in this frame, lowest code first; 0 when none.
int KeyPressed() {
    for (int code = 1; code < KeyCount; code++)
        if (KeyState[code] == 1 && code != ScanFocusLost)
            return code;
    return 0;
}

void Notice(TextId text) {
    SettingsScreen.notice = text;
    SettingsScreen.noticeFrames = NoticeFrames;
}

PlayerChoices& Choices() {
    return SettingsScreen.choices;
}

int Clamped(int value, int lowest, int highest) {
    return value < lowest ? lowest : value > highest ? highest : value;
}

// Steps through count values, round.
int Cycled(int value, int step, int count) {
    return ((value + step) % count + count) % count;
}

void ApplyScreen() {
    if (Hooks && Hooks->applyScreen)
        Hooks->applyScreen(Choices());
}

// The language's texts and folders, then the pictures held from start-up from its folders.
void ApplyLanguage() {
    if (!Hooks || !Hooks->applyLanguage)
        return;
    Hooks->applyLanguage(Choices().settings.language);
    LoadStartUpPictures();
    StoryLanguageChanged();
}

void ApplyVolumes() {
    ChangeVolumePercents(Choices().settings.musicVolume, Choices().settings.effectsVolume);
}

// --- What each face of a setting does with left and right (step -1 or 1); confirm steps to the
// right. ------------------------------------------------------------------------------------------

void ChangeLoudness(const SettingRow& row, int step) {
    int& percent = Choices().settings.*row.field;
    percent = Clamped(percent + 10 * step, row.lowest, row.highest);
    ApplyVolumes(); // the music playing is heard at once
    if (row.field == &Settings::effectsVolume)
        SoundRequest[SoundCursor] = 1; // an effect at its new loudness
}

// Auto, then 1 to the largest window the screen holds (a size that would not fit is not offered).
void ChangeScale(const SettingRow& row, int step) {
    int largest = Clamped(Choices().largestScale, 1, row.highest);
    int& scale = Choices().settings.*row.field;
    scale = Cycled(Clamped(scale, 0, largest), step, largest + 1);
    ApplyScreen();
}

void ChangeOnOff(const SettingRow& row, int) {
    Choices().settings.*row.field = !(Choices().settings.*row.field);
    if (row.apply)
        row.apply(Choices().settings);
}

void ChangeScreenNow(const SettingRow&, int) {
    Choices().fullScreen = !Choices().fullScreen;
    ApplyScreen();
}

void ChangeAskAtStart(const SettingRow& row, int) {
    int& screen = Choices().settings.*row.field;
    screen = screen == ScreenModeAsk ? ScreenModeWindow : ScreenModeAsk; // settled when kept
}

void ChangeLanguage(const SettingRow&, int step) {
    int choice = LanguageChoiceOfCode(Choices().settings.language);
    Choices().settings.language =
        LanguageChoiceCode(Cycled(choice < 0 ? 0 : choice, step, LanguageChoiceCount()));
    ApplyLanguage();
}

void ChangePercent(const SettingRow& row, int step) {
    int& percent = Choices().settings.*row.field;
    percent = Clamped(percent + 10 * step, row.lowest, row.highest);
    if (row.apply)
        row.apply(Choices().settings); // seen at once
}

void NoChange(const SettingRow&, int) {}

typedef void (*FaceChange)(const SettingRow& row, int step);

// By SettingFace.
const FaceChange FaceChanges[] = {NoChange,        ChangeLoudness,   ChangeScale,    ChangeOnOff,
                                  ChangeScreenNow, ChangeAskAtStart, ChangeLanguage, ChangePercent};

void ChangeRow(int row, int step) {
    const SettingRow* setting = SettingOfRow(row);
    if (setting)
        FaceChanges[setting->face](*setting, step);
}

// The player's choices as the program holds them, with the keys and the loudness in force.
void ReadChoices() {
    PlayerChoices& c = Choices();
    c = PlayerChoices();
    if (Hooks && Hooks->read)
        Hooks->read(&c);
    c.settings.bindings = BindingsInForce;
    c.settings.musicVolume = MusicVolumePercent();
    c.settings.effectsVolume = EffectsVolumePercent();
    c.settings.showFps = FrameRateShown();
}

void Leave() {
    Settings& s = Choices().settings;
    BindingsInForce = s.bindings;
    SetButtonMap();
    // Without the question at start, the screen starts as it is now.
    if (s.screen != ScreenModeAsk)
        s.screen = Choices().fullScreen ? ScreenModeFull : ScreenModeWindow;
    if (Hooks && Hooks->keep)
        Hooks->keep(Choices());
    SettingsScreen.open = false;
    SettingsScreen.wait = WaitNothing;
}

void RestoreDefaults() {
    Settings defaults;
    if (Hooks && Hooks->defaults)
        Hooks->defaults(&defaults);
    // The screen stays as it is (the question is back).
    bool languageChanged = defaults.language != Choices().settings.language;
    Choices().settings = defaults;
    ApplyVolumes();
    ShowFrameRate(defaults.showFps != 0);
    ApplyScreen();
    if (languageChanged)
        ApplyLanguage();
}

// --- The frame's input, by what the screen waits for. -------------------------------------------

void TakeKey() {
    int key = KeyPressed();
    if (key == ScanEsc || PadButtonPressed() >= 0) {
        SettingsScreen.wait = WaitNothing;
        return;
    }
    if (key == 0)
        return;
    SettingsScreen.wait = WaitNothing;
    int role = SettingsScreen.row - RowFirstRole;
    switch (RebindKey(&Choices().settings.bindings, role, SettingsScreen.column, key)) {
    case RebindDone:
        SoundRequest[SoundConfirm] = 1;
        break;
    case RebindNotAKey:
        Notice(TextKeyNotUsable);
        break;
    case RebindConfirmPause:
        Notice(TextConfirmCannotPause);
        break;
    case RebindOnlyKey:
        Notice(TextOnlyKeyOfRole);
        break;
    }
}

void TakeButton() {
    if (KeyState[ScanEsc] == 1) {
        SettingsScreen.wait = WaitNothing;
        return;
    }
    int button = PadButtonPressed();
    if (button < 0)
        return;
    SettingsScreen.wait = WaitNothing;
    if (RebindPadButton(&Choices().settings.bindings, SettingsScreen.row - RowFirstRole, button))
        SoundRequest[SoundConfirm] = 1;
}

void TakeDefaultsAnswer() {
    if (ConfirmPressed()) {
        RestoreDefaults();
        SoundRequest[SoundConfirm] = 1;
        SettingsScreen.wait = WaitNothing;
    } else if (BackPressed()) {
        SettingsScreen.wait = WaitNothing;
    }
}

// The columns a role's row has: its pad button where the role takes one.
int ColumnsOf(int row) {
    return RoleTakesPadButton(row - RowFirstRole) ? SettingsColumnCount : ColumnPad;
}

void MoveRow(int step) {
    int row = SettingsScreen.row;
    do
        row = Cycled(row, step, SettingsRowCount());
    while (!SettingsRowShown(row));
    SettingsScreen.row = row;
    if (IsRoleRow(row) && SettingsScreen.column >= ColumnsOf(row))
        SettingsScreen.column = ColumnsOf(row) - 1;
    SoundRequest[SoundCursor] = 1;
}

void ConfirmRow() {
    int row = SettingsScreen.row;
    if (IsRoleRow(row)) {
        SettingsScreen.wait = SettingsScreen.column == ColumnPad ? WaitButton : WaitKey;
        SoundRequest[SoundConfirm] = 1;
    } else if (row == SettingsDefaultsRow()) {
        SettingsScreen.wait = WaitDefaultsAnswer;
        SoundRequest[SoundConfirm] = 1;
    } else if (row == SettingsLeaveRow()) {
        SoundRequest[SoundConfirm] = 1;
        Leave();
    } else {
        ChangeRow(row, 1);
    }
}

void Navigate() {
    if (BackPressed()) {
        Leave();
        return;
    }
    if (Pressed(BtnUp, ScanUp))
        MoveRow(-1);
    if (Pressed(BtnDown, ScanDown))
        MoveRow(1);
    int step = Pressed(BtnRight, ScanRight) - Pressed(BtnLeft, ScanLeft);
    int row = SettingsScreen.row;
    if (step != 0 && IsRoleRow(row)) {
        SettingsScreen.column = Clamped(SettingsScreen.column + step, 0, ColumnsOf(row) - 1);
        SoundRequest[SoundCursor] = 1;
    } else if (step != 0) {
        ChangeRow(row, step);
    }
    bool erase = KeyState[ScanDelete] == 1 || KeyState[ScanBackspace] == 1;
    if (erase && IsRoleRow(row) && SettingsScreen.column != ColumnPad &&
        ClearKey(&Choices().settings.bindings, row - RowFirstRole, SettingsScreen.column))
        SoundRequest[SoundCursor] = 1;
    if (ConfirmPressed())
        ConfirmRow();
}

} // namespace

void UseSettingsScreenHooks(const SettingsScreenHooks* hooks) {
    Hooks = hooks;
}

bool SettingsRowShown(int row) {
    const SettingRow* setting = SettingOfRow(row);
    bool windowRow = setting && setting->windowOnly;
    bool touchRow = setting && setting->touchOnly;
    return row >= 0 && row < SettingsRowCount() && (!windowRow || !Hooks || Hooks->screenRows) &&
           (!touchRow || KitHostTouchControls());
}

bool SettingsKeyPressed() {
    return KeyState[ScanF1] == 1;
}

void OpenSettingsScreen(bool overPause) {
    if (SettingsScreen.open)
        return;
    SettingsScreen.open = true;
    SettingsScreen.overPause = overPause;
    SettingsScreen.row = RowFirstRole;
    SettingsScreen.column = ColumnKey1;
    SettingsScreen.wait = WaitNothing;
    SettingsScreen.notice = -1;
    SettingsScreen.noticeFrames = 0;
    SettingsScreen.padBefore = PadBitsRead;
    ReadChoices();
}

bool SettingsScreenOpen() {
    return SettingsScreen.open;
}

void RunSettingsScreen() {
    if (!SettingsScreen.open)
        return;
    if (SettingsScreen.noticeFrames > 0 && --SettingsScreen.noticeFrames == 0)
        SettingsScreen.notice = -1;
    // Alt+Enter may have switched the screen while the screen was open.
    if (Hooks && Hooks->read) {
        PlayerChoices now;
        Hooks->read(&now);
        Choices().fullScreen = now.fullScreen;
    }
    switch (SettingsScreen.wait) {
    case WaitKey:
        TakeKey();
        break;
    case WaitButton:
        TakeButton();
        break;
    case WaitDefaultsAnswer:
        TakeDefaultsAnswer();
        break;
    default:
        Navigate();
        break;
    }
    SettingsScreen.padBefore = PadBitsRead;
    DrawSettingsScreen();
}

void ResetSettingsScreen() {
    SettingsScreen = {false, false, 0, 0, WaitNothing, -1, 0, 0, {}};
    Hooks = nullptr;
}
