#include "story/script_check.h"

#include <gtest/gtest.h>

// Where a line's page really ends, read two bytes at a time as the player reads it: at a "C" at
// an even offset (the end's, or one before it that hides the rest), never at one at an odd offset.
TEST(ScriptCheck, ThePageEndsWhereThePlayerStops) {
    const struct {
        const char* text;
        int shown;
        bool endsPage;
        int earlyMark;
        bool oddMark;
    } cases[] = {
        {"\x82\xa0\x82\xa2"
         "C",
         4, true, -1, false},                      // two wide characters and the mark
        {"\x82\xa0\x82\xa2", 4, false, -1, false}, // no mark: the page goes on
        {"Hello C", 6, true, -1, false},           // even letters, then the mark
        {"Hello! C", 8, false, -1, true},          // odd: "C" typed, the page goes on
        {"Cannon frogs. C", 0, true, 0, false},    // the line shows nothing at all
        {"A Cat sat. C", 2, true, 2, false},       // "A " shown, the rest hidden
        {"ACat. C", 6, true, -1, false},           // the "C" of "Cat" at an odd offset
        {"C", 0, true, -1, false},                 // an empty page
        {"", 0, false, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptLineCheck check = CheckScriptLine(c.text);
        EXPECT_EQ(check.shownBytes, c.shown);
        EXPECT_EQ(check.endsPage, c.endsPage);
        EXPECT_EQ(check.earlyMark, c.earlyMark);
        EXPECT_EQ(check.oddMark, c.oddMark);
    }
}
