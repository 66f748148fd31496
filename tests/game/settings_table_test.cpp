#include "game/settings_rows.h"
#include "game/settings_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// What a new row must hold for the file, the screen and the page to take it: a name of its own,
// words for a value it cannot take, names for its choices (its default among them), and on the
// screen a face, a label and a place of its own.
TEST(SettingsTable, EveryRowHoldsWhatItsReadersNeed) {
    std::set<std::string> names;
    std::set<int> places;
    Settings defaults;
    for (int i = 0; i < SettingRowCount; i++) {
        const SettingRow& row = SettingRows[i];
        SCOPED_TRACE(row.name[0] ? row.name : "(a face of the row above)");
        bool inFile = row.kind != SettingScreenOnly;
        if (inFile) {
            EXPECT_TRUE(names.insert(row.name).second) << "a name of its own";
            if (row.kind != SettingRoleKeys && row.kind != SettingRolePads) {
                EXPECT_EQ(SettingOfName(row.name), &row);
                bool toldOwn = row.kind == SettingFolders || row.kind == SettingLanguage;
                EXPECT_EQ(row.told && row.told[0], !toldOwn);
            }
        } else {
            EXPECT_GT(i, 0);
            EXPECT_EQ(SettingOfName(row.name), nullptr);
        }
        if (row.kind == SettingNames) {
            ASSERT_NE(row.field, nullptr);
            int value = defaults.*row.field - row.lowest;
            EXPECT_TRUE(value >= 0 && value < row.nameCount) << "its default is one of its names";
        }
        bool fieldKind = row.kind == SettingNumber || row.kind == SettingScale ||
                         row.kind == SettingNames || row.kind == SettingScreenOnly;
        EXPECT_EQ(row.field != nullptr, fieldKind);
        if (row.face == FaceNone) {
            EXPECT_EQ(row.place, 0);
            continue;
        }
        EXPECT_GT(row.place, 0);
        EXPECT_TRUE(places.insert(row.place).second) << "a place of its own on the screen";
        EXPECT_LT(row.label, TextIdCount);
        EXPECT_GE(SettingsRowOfFace(row.face), 0);
    }
    // The screen: the roles, the shown settings in the order of their places, the two that act.
    EXPECT_EQ(SettingsRowCount(), RoleCount + (int)places.size() + 2);
    int last = 0;
    for (int row = RoleCount; row < SettingsDefaultsRow(); row++) {
        ASSERT_NE(SettingOfRow(row), nullptr);
        EXPECT_GT(SettingOfRow(row)->place, last);
        last = SettingOfRow(row)->place;
    }
    EXPECT_EQ(SettingOfRow(SettingsDefaultsRow()), nullptr);
    EXPECT_EQ(SettingOfRow(RowFirstRole), nullptr);
}

// The language choices: auto, then every language the game speaks, each found by its code.
TEST(SettingsTable, TheLanguageChoicesAreAutoThenEachLanguage) {
    EXPECT_EQ(LanguageChoiceCount(), LanguageCount + 1);
    EXPECT_STREQ(LanguageChoiceCode(0), "auto");
    for (int choice = 0; choice < LanguageChoiceCount(); choice++)
        EXPECT_EQ(LanguageChoiceOfCode(LanguageChoiceCode(choice)), choice);
    EXPECT_EQ(LanguageChoiceOfCode("fr"), -1);
    EXPECT_EQ(LanguageChoiceOfCode(""), -1);
}
