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

// A script saved as UTF-8 is told apart from Shift_JIS, whose Japanese never reads as UTF-8.
TEST(ScriptCheck, UtfEightIsToldFromShiftJis) {
    const struct {
        const char* text;
        bool utf8;
    } cases[] = {
        {"Caf\xc3\xa9 cr\xc3\xa8me C", true}, // "Café crème" in UTF-8
        {"\xe6\x98\xa5\xe3\x81\xa0 C", true}, // "春だ" in UTF-8
        {"\x8f\x74\x82\xbe"
         "C",
         false},                             // "春だ" in Shift_JIS
        {"\x82\xa0\x82\xa2\x82\xa4", false}, // hiragana in Shift_JIS
        {"Plain letters C", false},          // ASCII: either
        {"\xc3\xa9\x82\xa0", false},         // UTF-8 then Shift_JIS: not whole
        {"\xc3", false},                     // cut short
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeUtf8(c.text), c.utf8) << c.text;
}
