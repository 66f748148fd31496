// The settings screen's record and its rows, shared by its input (settings_screen.cpp) and its
// drawing (settings_draw.cpp).
#pragma once

#include "game/settings_screen.h"
#include "game_state/texts.h"
#include "input/key_names.h"

// The screen's rows: one a role, in the order of the roles, then a row for each setting the table
// puts on the screen (in the order of their places), then restoring the defaults and leaving.
constexpr int RowFirstRole = 0;
int SettingsRowCount();
// The setting of a row past the roles' (null for the roles' rows and the two that only act).
const SettingRow* SettingOfRow(int row);
int SettingsDefaultsRow();
int SettingsLeaveRow();
// The row of a setting by its name in the file ("scale"), or of its screen-only face
// (FaceAskAtStart); -1 when it is not on the screen.
int SettingsRowOfName(const char* name);
int SettingsRowOfFace(SettingFace face);

// A role's row (the roles' rows end where the settings' begin).
inline bool IsRoleRow(int row) {
    return row >= RowFirstRole && row < RowFirstRole + RoleCount;
}

// The columns of a role's row: its two keys and its pad button.
enum SettingsColumn { ColumnKey1, ColumnKey2, ColumnPad, SettingsColumnCount };

// What the screen waits for after a confirm.
enum SettingsWait { WaitNothing, WaitKey, WaitButton, WaitDefaultsAnswer };

struct SettingsScreenRecord {
    bool open;
    bool overPause; // drawn over the frozen frame of the pause, else over the title
    int row, column;
    int wait;
    int notice;       // a TextId shown in place of the help line for a while; -1 none
    int noticeFrames; // how long it is still shown
    int padBefore;    // the pad's buttons in the frame before (a press is a bit newly set)
    PlayerChoices choices;
};
extern SettingsScreenRecord SettingsScreen;

// Whether a row is on the screen (the screen's rows only where they apply).
bool SettingsRowShown(int row);
// The screen's rows' own words.
TextId SettingsRowLabel(int row);
// A row's value as shown ("100%", "Window"); "" for the rows that only act.
void SettingsRowValue(int row, char* out, int outSize);

void DrawSettingsScreen();
