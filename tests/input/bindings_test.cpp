/*
 * Sends a set of bindings through its one-line text form and back, then feeds the parser broken
 * lines, comparing whole structs byte for byte.
 */
#include "input/bindings.h"
#include "kit/scan_codes.h"

#include <cstring>
#include <gtest/gtest.h>

// A recording's header keeps the map in one line of words that reads back to the same set.
TEST(Bindings, WordsReadBackToTheSameSet) {
    Bindings b = DefaultBindings();
    EXPECT_EQ(BindingsWords(b), "left=left up=up right=right down=down jump=x attack=z "
                                "mode=lctrl pause=esc bomb=lshift pad.jump=x pad.attack=a "
                                "pad.mode=b pad.pause=start pad.bomb=y");
    // Two keys on one role and a pad button other than the default have to survive the trip too.
    b.keys[BtnJump][0] = ScanCodeOfName("c");
    b.keys[BtnJump][1] = ScanSpace;
    b.padButton[BtnJump] = PadButtonOfName("lb");
    Bindings read;
    std::string error;
    ASSERT_TRUE(ParseBindingsWords(BindingsWords(b), &read, &error)) << error;
    EXPECT_EQ(memcmp(&read, &b, sizeof b), 0);
}

TEST(Bindings, BrokenWordsAreRefusedWithWhy) {
    struct Case {
        const char* words;
        const char* error;
    } cases[] = {
        {"jump=", "a key name is missing"},
        {"fly=x", "unknown binding \"fly=x\""},
        {"jump", "unknown binding \"jump\""},
        {"pad.left=a", "unknown binding \"pad.left=a\""},
        {"pad.jump=q", "unknown pad button \"q\""},
        {"jump=z", "z serves both jump and attack"},
        {"pad.bomb=a", "pad button 4 serves both attack and bomb"},
    };
    for (const Case& c : cases) {
        // Clashes arise against the defaults: z already attacks, so "jump=z" is refused, and pad
        // button a is attack's, so "pad.bomb=a" is too.
        Bindings b = DefaultBindings();
        std::string error;
        EXPECT_FALSE(ParseBindingsWords(c.words, &b, &error)) << c.words;
        EXPECT_EQ(error, c.error) << c.words;
        // A refused line must leave the caller's set as it was.
        EXPECT_EQ(memcmp(&b, &DefaultBindings(), sizeof b), 0) << "changed by " << c.words;
    }
}
