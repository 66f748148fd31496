// Translations as translators' tools write them: contexts, strings over several lines, escapes,
// fuzzy and untranslated messages left out, and damaged files read past.
#include "data/po_file.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Holds the messages of the latest Read only, because Read empties it before parsing. A test must
// finish checking Taken before it calls Read again.
std::vector<PoMessage> Taken;
void Take(const PoMessage& m, void*) {
    Taken.push_back(m);
}

// Returns the problems and leaves the messages in Taken. The null argument is the callback's user
// pointer, which Take ignores.
std::vector<PoProblem> Read(const std::string& text) {
    Taken.clear();
    std::vector<PoProblem> problems;
    ReadPoMessages(text, Take, nullptr, &problems);
    return problems;
}

} // namespace

TEST(PoFile, MessagesAreReadAsPoeditWritesThem) {
    // The sample opens with a UTF-8 byte order mark and mixes line endings: the "help" entry uses
    // CR LF, the others LF alone.
    auto problems = Read("\xEF\xBB\xBF# Français\n"
                         "msgid \"\"\n"
                         "msgstr \"\"\n"
                         "\"Language: fr\\n\"\n"
                         "\"X-Pakuso-Name: Français\\n\"\n"
                         "\n"
                         "#. the pause menu's heading\n"
                         "#: src/game/pause.cpp\n"
                         "msgctxt \"pause-heading\"\n"
                         "msgid \"Paused\"\n"
                         "msgstr \"En pause\"\n"
                         "\n"
                         "#, fuzzy\n"
                         "msgctxt \"quit\"\n"
                         "msgid \"Quit\"\n"
                         "msgstr \"Quitter\"\n"
                         "\n"
                         "msgctxt \"resume\"\n"
                         "msgid \"Back to the game\"\n"
                         "msgstr \"\"\n"
                         "\n"
                         "msgctxt \"help\"\r\n"
                         "msgid \"\"\r\n"
                         "\"two \"\r\n"
                         "\"lines\"\r\n"
                         "msgstr \"deux\\nlignes \\\"\\303\\251\\\" \\\\ \\t.\"\r\n"
                         "msgctxt \"ends\"\n"
                         "msgid \"no blank line before\"\n"
                         "msgstr[0] \"un\"\n"
                         "msgstr[1] \"plusieurs\"\n"
                         "#~ msgid \"obsolete\"\n"
                         "#~ msgstr \"obsolète\"\n");
    EXPECT_TRUE(problems.empty());
    // The four are the header, "pause-heading", "help" and "ends". "quit" is fuzzy, "resume" has
    // an empty translation and the "#~" lines are obsolete.
    ASSERT_EQ(Taken.size(), 4u);
    EXPECT_EQ(Taken[0].original, "");
    EXPECT_EQ(PoHeaderField(Taken[0].translation, "Language"), "fr");
    EXPECT_EQ(PoHeaderField(Taken[0].translation, "X-Pakuso-Name"), "Français");
    // A header field that is absent reads as an empty string, not as an error.
    EXPECT_EQ(PoHeaderField(Taken[0].translation, "X-Pakuso-Font"), "");
    EXPECT_EQ(Taken[1].context, "pause-heading");
    EXPECT_EQ(Taken[1].translation, "En pause");
    // Lines count from 1, and a message's line is that of its msgctxt, here 9, not of the msgid on
    // 10.
    EXPECT_EQ(Taken[1].line, 9);
    EXPECT_EQ(Taken[2].original, "two lines");
    // The octal escapes \303\251 are the bytes C3 A9, which is "é" in UTF-8, so escapes must be
    // decoded as bytes, not as characters.
    EXPECT_EQ(Taken[2].translation, "deux\nlignes \"é\" \\ \t.");
    EXPECT_EQ(Taken[3].context, "ends");
    // Of the plural forms, msgstr[0] is the one kept.
    EXPECT_EQ(Taken[3].translation, "un");
}

// A damaged file says where, and the messages around the damage are still read.
TEST(PoFile, DamageIsToldByLineAndReadPast) {
    auto problems = Read("msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"α\n\n"
                         "what is this\n\n"
                         "msgctxt \"b\"\nmsgid \"B\"\nmsgstr \"β\"\n\n"
                         "msgid\n");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_STREQ(problems[0].what, "a string without its closing quote");
    EXPECT_EQ(problems[1].line, 5);
    // A msgid with no string after it is a problem and yields no message.
    EXPECT_EQ(problems[2].line, 11);
    ASSERT_EQ(Taken.size(), 2u);
    EXPECT_EQ(Taken[0].translation, "α"); // what there is of it
    EXPECT_EQ(Taken[1].translation, "β");
    // Nothing at all, and bytes that are no PO file, read nothing and do not stop.
    EXPECT_TRUE(Read("").empty());
    EXPECT_TRUE(Taken.empty());
    // The explicit length 4 keeps the leading zero byte; without it the string would end there and
    // be empty.
    Read(std::string("\0\xFF\"\\", 4) + std::string(1000, '"'));
    EXPECT_TRUE(Taken.empty());
}
