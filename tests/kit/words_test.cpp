#include "kit/words.h"

#include <gtest/gtest.h>

// What a message shows of a file's text: control characters and bytes that are no UTF-8
// escaped, so that a file cannot drive the terminal; whole characters kept; long texts cut.
TEST(Words, QuotedTextsShowControlsAndBadBytesEscaped) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"speed", "speed"},
        {"\x1b]0;owned\x07\x1b[2J\x1b[31mred", "\\x1B]0;owned\\x07\\x1B[2J\\x1B[31mred"},
        {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
        {"del\x7f", "del\\x7F"},
        {"ジャンプ", "ジャンプ"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"\xff\xfe", "\\xFF\\xFE"},
        {"\xe3\x82", "\\xE3\\x82"},          // a character cut short
        {"\xc0\xaf", "\\xC0\\xAF"},          // an overlong slash
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"}, // a surrogate
        {"\xc2\x9b"
         "2J",
         "\\xC2\\x9B2J"}, // the C1 control sequence introducer
        {std::string("a\0b", 3), "a\\x00b"},
        {std::string(70, 'x'), std::string(60, 'x') + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownQuote(c.text), c.shown) << c.shown;
}
