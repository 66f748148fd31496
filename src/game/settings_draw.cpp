// The settings screen's picture: the title's background or the frozen frame darkened, the
// heading, the table of the roles' keys and pad buttons, the other rows with their values, and a
// help line that says what the keys do (or what the screen waits for, or why a key was refused).
#include "game/pause.h"
#include "game/screens.h"
#include "game/settings_rows.h"
#include "game_state/flow.h"
#include "game_state/input.h"
#include "game_state/taps.h"
#include "kit/scan_codes.h"
#include "story/key_words.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int LabelX = 84;                   // the rows' words, from the left
constexpr int ValueX = 400;                  // the middle of a row's value
constexpr int ColumnXs[3] = {300, 400, 500}; // the middles of the keys' and the pad's columns
constexpr int BarLeft = 70, BarRight = 570;
constexpr int CellHalf = 48;
constexpr int HeadingY = 22, ColumnHeadY = 56, FirstRowY = 76, RowStep = 19, HelpY = 446;

// The y of a row: the roles first, then the rest below a gap, the two that only act below
// another; rows not shown take no room.
int RowY(int row) {
    int y = FirstRowY;
    for (int r = 0; r < row; r++)
        if (SettingsRowShown(r))
            y += RowStep;
    if (row >= RowFirstRole + RoleCount)
        y += 12;
    if (row >= SettingsDefaultsRow())
        y += 12;
    return y;
}

void Text(int x, int y, unsigned colour, const char* text) {
    KitDrawTextFont(x, y, colour, GameFont, "%s", text);
}

void Centred(int cx, int y, unsigned colour, const char* text) {
    Text(cx - KitTextWidthFont(GameFont, "%s", text) / 2, y, colour, text);
}

void Box(int x1, int y1, int x2, int y2, unsigned colour, int alpha) {
    KitBlendMode(KitBlendAlpha, alpha);
    KitFillBox(x1, y1, x2, y2, colour, 1);
    KitBlendMode(KitBlendNone, 0);
}

unsigned Highlight() {
    return KitColor(255, 226, 120);
}

unsigned Dim() {
    return KitColor(190, 190, 200);
}

void DrawBackdrop() {
    KitDrawBright(255, 255, 255);
    KitDrawImage(0, 0, SettingsScreen.overPause ? FrozenFrame : TitleBackground, 0);
    Box(0, 0, 640, 480, KitColor(8, 4, 16), 215);
}

void DrawRoleRow(int row) {
    int role = row - RowFirstRole, y = RowY(row);
    const Bindings& b = SettingsScreen.choices.settings.bindings;
    bool chosen = SettingsScreen.row == row;
    Text(LabelX, y, chosen ? Highlight() : ColourWhite, GameText(TextId(TextRoleLeft + role)));
    for (int column = 0; column < SettingsColumnCount; column++) {
        char shown[48];
        if (column == ColumnPad && !RoleTakesPadButton(role))
            snprintf(shown, sizeof shown, "%s", GameText(TextDirectionPad));
        else if (column == ColumnPad)
            ShownPadButton(b.padButton[role], shown, sizeof shown);
        else
            ShownKeyName(b.keys[role][column], shown, sizeof shown);
        bool cell = chosen && SettingsScreen.column == column;
        bool waiting =
            cell && (SettingsScreen.wait == WaitKey || SettingsScreen.wait == WaitButton);
        if (cell)
            Box(ColumnXs[column] - CellHalf, y - 1, ColumnXs[column] + CellHalf, y + 17,
                KitColor(255, 255, 255), waiting ? 110 : 60);
        Centred(ColumnXs[column], y,
                waiting ? Highlight()
                : cell  ? ColourWhite
                        : Dim(),
                waiting ? "…" : shown);
    }
}

void DrawValueRow(int row) {
    int y = RowY(row);
    bool chosen = SettingsScreen.row == row;
    unsigned colour = chosen ? Highlight() : ColourWhite;
    Text(LabelX, y, colour, GameText(SettingsRowLabel(row)));
    char value[64];
    SettingsRowValue(row, value, sizeof value);
    if (!value[0])
        return;
    if (chosen) {
        int half = KitTextWidthFont(GameFont, "%s", value) / 2;
        Text(ValueX - half - 22, y, colour, "◀");
        Text(ValueX + half + 8, y, colour, "▶");
    }
    Centred(ValueX, y, colour, value);
}

// The help line, or what the screen waits for, or a notice.
TextId HelpText() {
    if (SettingsScreen.wait == WaitKey)
        return TextPressKey;
    if (SettingsScreen.wait == WaitButton)
        return TextPressButton;
    if (SettingsScreen.wait == WaitDefaultsAnswer)
        return TextAskDefaults;
    if (SettingsScreen.notice >= 0)
        return TextId(SettingsScreen.notice);
    int row = SettingsScreen.row, role = row - RowFirstRole;
    const SettingRow* setting = SettingOfRow(row);
    if (setting && setting->face == FaceScale && SettingsScreen.choices.largestScale < 4)
        return TextScaleLimited;
    bool twoKeys = IsRoleRow(row) && SettingsScreen.column != ColumnPad &&
                   SettingsScreen.choices.settings.bindings.keys[role][1] != 0;
    return twoKeys ? TextSecondKeyHelp : TextSettingsHelp;
}

// Where a tap reaches the rows: a role's row by its cells (its words: the cell of the cursor's
// column), another row whole, its value's arrows left and right (its words confirm). Nothing while
// the screen waits for a key, a button or an answer.
void NoteTaps() {
    if (SettingsScreen.wait != WaitNothing)
        return;
    TapMenu(TapTable, SettingsScreen.row, SettingsScreen.column);
    for (int r = 0; r < SettingsRowCount(); r++) {
        if (!SettingsRowShown(r))
            continue;
        int y = RowY(r) - 1;
        if (!IsRoleRow(r)) {
            bool valued = SettingOfRow(r) != nullptr;
            TapEntryAt(BarLeft, y, BarRight, y + RowStep, r, TapAnyColumn, valued ? ValueX : 0);
            continue;
        }
        int columns = RoleTakesPadButton(r - RowFirstRole) ? SettingsColumnCount : ColumnPad;
        TapEntryAt(BarLeft, y, ColumnXs[0] - CellHalf, y + RowStep, r, TapAnyColumn, 0);
        for (int column = 0; column < columns; column++)
            TapEntryAt(ColumnXs[column] - CellHalf, y, ColumnXs[column] + CellHalf, y + RowStep, r,
                       column, 0);
    }
}

} // namespace

void DrawSettingsScreen() {
    DrawBackdrop();
    Centred(320, HeadingY, ColourWhite, GameText(TextSettingsHeading));
    const TextId heads[3] = {TextColumnKey1, TextColumnKey2, TextColumnPad};
    for (int column = 0; column < SettingsColumnCount; column++)
        Centred(ColumnXs[column], ColumnHeadY, Dim(), GameText(heads[column]));
    int row = SettingsScreen.row;
    Box(BarLeft, RowY(row) - 2, BarRight, RowY(row) + 18, 0, 140);
    for (int r = 0; r < SettingsRowCount(); r++) {
        if (!SettingsRowShown(r))
            continue;
        if (IsRoleRow(r))
            DrawRoleRow(r);
        else
            DrawValueRow(r);
    }
    NoteTaps();
    bool refused = SettingsScreen.wait == WaitNothing && SettingsScreen.notice >= 0;
    bool asking = SettingsScreen.wait != WaitNothing;
    TextId help = HelpText();
    // Where a pad was pressed last, the help names its buttons as the pad labels them.
    char filled[256];
    FillKeyWords(GameText(help == TextSettingsHelp && PadUsedLast ? TextSettingsHelpPad : help),
                 filled, sizeof filled);
    Centred(320, HelpY, refused || asking ? Highlight() : Dim(), filled);
}

TextId SettingsRowLabel(int row) {
    if (IsRoleRow(row))
        return TextId(TextRoleLeft + row - RowFirstRole);
    if (row == SettingsDefaultsRow())
        return TextRestoreDefaults;
    if (row == SettingsLeaveRow())
        return TextLeaveSettings;
    const SettingRow* setting = SettingOfRow(row);
    return setting ? setting->label : TextLeaveSettings;
}

void SettingsRowValue(int row, char* out, int outSize) {
    const PlayerChoices& c = SettingsScreen.choices;
    const SettingRow* setting = SettingOfRow(row);
    out[0] = 0;
    if (!setting)
        return;
    int value = setting->field ? c.settings.*setting->field : 0;
    switch (setting->face) {
    case FaceLoudness:
    case FacePercent:
        snprintf(out, outSize, "%d%%", value);
        break;
    case FaceScreenNow:
        snprintf(out, outSize, "%s", GameText(c.fullScreen ? TextFullScreen : TextWindow));
        break;
    case FaceScale:
        if (value == 0)
            snprintf(out, outSize, "%s", GameText(TextAuto));
        else
            snprintf(out, outSize, "%d%s", value, GameText(TextTimes));
        break;
    case FaceAskAtStart:
        snprintf(out, outSize, "%s", GameText(value == ScreenModeAsk ? TextOn : TextOff));
        break;
    case FaceOnOff:
        snprintf(out, outSize, "%s", GameText(value ? TextOn : TextOff));
        break;
    case FaceLanguage: {
        // Each language is named in its own words, whatever the language in force.
        GameLanguage language;
        if (LanguageOfCode(c.settings.language.c_str(), &language))
            snprintf(out, outSize, "%s", LanguageOwnName(language));
        else
            snprintf(out, outSize, "%s", GameText(TextSystemLanguage));
        break;
    }
    default:
        break;
    }
}
