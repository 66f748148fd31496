// What a story line does when it plays, as the story player reads it two bytes at a time, for
// the data check to tell a script's writer what they may not mean: where its page really ends.
#pragma once

struct ScriptLineCheck {
    int shownBytes; // the bytes typed: up to the page mark, else the whole line
    bool endsPage;  // the player stops at a page mark in this line
    int earlyMark;  // a "C" at an even offset before the line's last byte: the page ends there,
                    // the rest never shown (-1: none)
    bool oddMark;   // the line ends with a "C" at an odd offset (after a single-byte character):
                    // typed as a letter, and the next line goes on on the same page
};
ScriptLineCheck CheckScriptLine(const char* text);

// Whether a text is UTF-8 rather than Shift_JIS: whole UTF-8 throughout, with at least one
// character of more than one byte. Japanese in Shift_JIS never is (its lead bytes 0x81 to 0x9F
// begin no UTF-8 character); a translator's editor saving the script as UTF-8 makes it so.
bool LooksLikeUtf8(const char* text);

// The text box's rows on the screen: three whole, the fourth cut by the screen's bottom edge, the
// fifth typed below it; the rows' width from the text's left to the box's right edge, in pixels.
constexpr int StoryWholeRows = 3;
constexpr int StoryRowWidth = 550;
