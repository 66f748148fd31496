// The settings screen's rows, laid out from the settings table: the roles, the settings with a
// place on the screen in the order of their places, the defaults and leaving.
#include "game/settings_rows.h"

#include <cstring>

namespace {

constexpr int MaxRows = RoleCount + 64 + 2;

struct RowLayout {
    const SettingRow* settings[MaxRows]; // by row, past the roles'
    int count;                           // rows in all
};

// The layout is the table's: made once, the same for the whole run.
const RowLayout& Layout() {
    static RowLayout layout;
    static bool made = false;
    if (made)
        return layout;
    made = true;
    int row = RoleCount;
    for (int place = 1; place <= SettingRowCount && row < MaxRows - 2; place++)
        for (int i = 0; i < SettingRowCount; i++)
            if (SettingRows[i].face != FaceNone && SettingRows[i].place == place)
                layout.settings[row++] = &SettingRows[i];
    layout.count = row + 2; // the defaults, leaving
    return layout;
}

} // namespace

int SettingsRowCount() {
    return Layout().count;
}

const SettingRow* SettingOfRow(int row) {
    return row >= RoleCount && row < SettingsDefaultsRow() ? Layout().settings[row] : nullptr;
}

int SettingsDefaultsRow() {
    return Layout().count - 2;
}

int SettingsLeaveRow() {
    return Layout().count - 1;
}

int SettingsRowOfName(const char* name) {
    for (int row = RoleCount; row < SettingsDefaultsRow(); row++)
        if (SettingOfRow(row)->kind != SettingScreenOnly &&
            strcmp(SettingOfRow(row)->name, name) == 0)
            return row;
    return -1;
}

int SettingsRowOfFace(SettingFace face) {
    for (int row = RoleCount; row < SettingsDefaultsRow(); row++)
        if (SettingOfRow(row)->face == face)
            return row;
    return -1;
}
