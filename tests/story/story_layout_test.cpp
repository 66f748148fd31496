// Laying UTF-8 story text into rows: breaks at spaces, between Chinese or Japanese characters but
// not before a closing mark, a word wider than a row, a row exactly as wide as the box; and the
// pace of typing by width.
#include "story/story_layout.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each character as wide as its columns, 10 pixels a column.
int Columns(const char* text, size_t n, void*) {
    int width = 0;
    for (size_t at = 0; at < n;) {
        unsigned char c = (unsigned char)text[at];
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned long code =
            c < 0x80   ? c
            : c < 0xE0 ? ((c & 0x1F) << 6) | (text[at + 1] & 0x3F)
                       : ((c & 0x0F) << 12) | ((text[at + 1] & 0x3F) << 6) | (text[at + 2] & 0x3F);
        width += 10 * TypedColumns(code);
        at += length;
    }
    return width;
}

std::vector<std::string> Rows(const std::string& text, int width) {
    size_t starts[8], ends[8];
    int n = LayOutRows(text.data(), text.size(), width, Columns, nullptr, starts, ends, 8);
    std::vector<std::string> rows;
    for (int i = 0; i < n; i++)
        rows.push_back(text.substr(starts[i], ends[i] - starts[i]));
    return rows;
}

} // namespace

TEST(StoryLayout, RowsBreakWhereTheirScriptsAllow) {
    using R = std::vector<std::string>;
    const struct {
        const char* text;
        int width;
        R rows;
    } cases[] = {
        {"Voici les collines vertes", 100, R{"Voici les", "collines", "vertes"}},
        {"exactly ten", 110, R{"exactly ten"}},      // as wide as the row: one row
        {"exactly ten!", 110, R{"exactly", "ten!"}}, // one more: the break before it
        {"a   b", 30, R{"a", "b"}}, // the spaces of a break are shown on neither row
        {"Donaudampfschifffahrt ist", 100, R{"Donaudampf", "schifffahr", "t ist"}},
        {"鐘の声をうばった。", 80, R{"鐘の声を", "うばっ", "た。"}}, // "。" never starts a row
        {"鐘の声をうばっ。た", 80, R{"鐘の声を", "うばっ。", "た"}},
        {"鐘の声「うばった」", 80, R{"鐘の声", "「うばっ", "た」"}},    // "「" never ends one
        {"花の鐘은 봄을 알린다", 100, R{"花の鐘은", "봄을", "알린다"}}, // Hangul at its spaces
        {"Cafe\xCC\x81 cafe\xCC\x81", 40, R{"Cafe\xCC\x81", "cafe\xCC\x81"}}, // a combining accent
        {"  ", 100, R{}},
        {"", 100, R{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rows(c.text, c.width), c.rows) << c.text;
}

// No more rows than asked for, and a row for a character wider than a row by itself.
TEST(StoryLayout, EveryRowTakesAtLeastACharacter) {
    EXPECT_EQ(Rows("鐘鐘", 10), (std::vector<std::string>{"鐘", "鐘"}));
    size_t starts[2], ends[2];
    std::string text = "a b c d e";
    EXPECT_EQ(LayOutRows(text.data(), text.size(), 10, Columns, nullptr, starts, ends, 2), 2);
    // Bytes that are no UTF-8 are laid as characters of their own.
    EXPECT_EQ(Rows("\xFF\xFE abc", 100).size(), 1u);
}

// A frame types two columns: a wide character, or two narrow ones, with their marks.
TEST(StoryLayout, TypingKeepsTheJapanesePaceByWidth) {
    const struct {
        const char* text;
        std::vector<size_t> steps; // the ends typed frame after frame
    } cases[] = {
        {"abcde", {2, 4, 5}},
        {"花の", {3, 6}},
        {"a花b", {1, 4, 5}}, // a wide one does not share a frame with a narrow one before it
        {"e\xCC\x81t\xC3\xA9", {4, 6}},
        {"ab\xCC\x81"
         "c",
         {4, 5}},
    };
    for (const auto& c : cases) {
        std::vector<size_t> steps;
        size_t n = strlen(c.text);
        for (size_t at = 0; at < n;)
            steps.push_back(at = TypedStepEnd(c.text, at, n));
        EXPECT_EQ(steps, c.steps) << c.text;
    }
}
