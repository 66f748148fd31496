/*
 * Pins down how a set of key and pad bindings is written as one line of words, read back, and
 * edited from the settings screen. Words are read over the defaults, so a test names just the
 * roles it changes. Edits start from a valid set and their outcome is compared as words, which
 * keeps a failure readable. A refused line or a refused edit must leave the set as it was.
 */
#include "input/bindings.h"
#include "kit/scan_codes.h"

#include <cstring>
#include <gtest/gtest.h>

// A recording's header keeps the map in one line of words that reads back to the same set.
TEST(Bindings, WordsReadBackToTheSameSet) {
    Bindings b = DefaultBindings();
    // A role with a single key is written without a comma, and the four directions have no pad
    // word.
    EXPECT_EQ(BindingsWords(b), "left=left up=up right=right down=down jump=x attack=z "
                                "mode=lctrl pause=esc bomb=lshift pad.jump=x pad.attack=a "
                                "pad.mode=b pad.pause=start pad.bomb=y");
    // Two keys for one role and another pad button, so the round trip covers what the default line
    // lacks.
    b.keys[BtnJump][0] = ScanCodeOfName("c");
    b.keys[BtnJump][1] = ScanSpace;
    b.padButton[BtnJump] = PadButtonOfName("lb");
    Bindings read;
    std::string error;
    ASSERT_TRUE(ParseBindingsWords(BindingsWords(b), &read, &error)) << error;
    // Compared byte for byte, so the reader has to fill the whole struct: read was given no values
    // here.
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
    // "jump=z" clashes because attack still has z from the defaults, and "pad.bomb=a" because
    // attack still has that pad button.
    for (const Case& c : cases) {
        Bindings b = DefaultBindings();
        std::string error;
        EXPECT_FALSE(ParseBindingsWords(c.words, &b, &error)) << c.words;
        EXPECT_EQ(error, c.error) << c.words;
        // A line that fails must not leave part of its changes behind.
        EXPECT_EQ(memcmp(&b, &DefaultBindings(), sizeof b), 0) << "changed by " << c.words;
    }
}

// Pressing a key for a role on the settings screen: a key another role holds is swapped, so no
// role is ever left without a key, and the set stays one the settings file can hold.
TEST(Bindings, RebindingAKeySwapsItAndLeavesNoRoleWithout) {
    // Slot 0 is a role's first key, slot 1 its optional second. An empty slot has nothing to give
    // in exchange, so another role's only key is refused there, while taking z from "attack=z,c"
    // leaves c as attack's first key.
    struct Case {
        const char* name;
        const char* before; // words over the defaults
        int role, slot;
        const char* key;
        RebindResult result;
        const char* after; // the changed roles' words
    } cases[] = {
        {"a free key", "", BtnJump, 0, "c", RebindDone, "jump=c"},
        {"a free second key", "", BtnJump, 1, "c", RebindDone, "jump=x,c"},
        {"another role's key is swapped", "", BtnJump, 0, "z", RebindDone, "jump=z attack=x"},
        {"swapped into a second slot", "jump=x,c", BtnAttack, 0, "c", RebindDone,
         "jump=x,z attack=c"},
        {"a role's only key is not taken for an empty slot", "", BtnJump, 1, "z", RebindOnlyKey,
         ""},
        {"a second key taken for an empty slot", "attack=z,c", BtnJump, 1, "c", RebindDone,
         "jump=x,c attack=z"},
        {"a first key taken for an empty slot moves the second up", "attack=z,c", BtnJump, 1, "z",
         RebindDone, "jump=x,z attack=c"},
        {"the role's own keys trade places", "jump=x,c", BtnJump, 0, "c", RebindDone, "jump=c,x"},
        {"the same key", "", BtnJump, 0, "x", RebindDone, ""},
        {"pause never takes a confirm key", "", BtnPause, 0, "enter", RebindConfirmPause, ""},
        {"nor one swapped to it", "attack=z,space", BtnAttack, 1, "esc", RebindConfirmPause, ""},
        {"F1 opens the settings", "", BtnJump, 0, "f1", RebindNotAKey, ""},
        {"the window's focus is no key", "", BtnJump, 0, "focuslost", RebindNotAKey, ""},
    };
    for (const Case& c : cases) {
        Bindings before, b;
        std::string error;
        ASSERT_TRUE(ParseBindingsWords(c.before, &before, &error)) << c.name << ": " << error;
        b = before;
        int key = ScanCodeOfName(c.key);
        EXPECT_EQ(RebindKey(&b, c.role, c.slot, key), c.result) << c.name;
        Bindings expected;
        // A role may be named twice and the later word wins: "jump=x,c jump=x,z attack=c" ends
        // with jump on x and z. Attack still holds z until the last word is read, so clashes can
        // be judged only on the finished line.
        std::string changed = std::string(c.before) + " " + c.after;
        ASSERT_TRUE(
            ParseBindingsWords(c.result == RebindDone ? changed : c.before, &expected, &error))
            << c.name << ": " << error;
        EXPECT_EQ(BindingsWords(b), BindingsWords(expected)) << c.name;
        EXPECT_EQ(BindingsProblem(b), "") << c.name;
    }
}

TEST(Bindings, RebindingAPadButtonSwapsIt) {
    Bindings b = DefaultBindings();
    EXPECT_TRUE(RebindPadButton(&b, BtnJump, PadButtonOfName("a"))); // attack's
    EXPECT_EQ(PadButtonName(b.padButton[BtnJump]), std::string("a"));
    EXPECT_EQ(PadButtonName(b.padButton[BtnAttack]), std::string("x")); // jump's old one
    EXPECT_TRUE(RebindPadButton(&b, BtnBomb, PadButtonOfName("rb")));   // nobody's
    EXPECT_EQ(PadButtonName(b.padButton[BtnBomb]), std::string("rb"));
    // Taken after the successful swaps, to show that the two refusals below change nothing.
    Bindings kept = b;
    EXPECT_FALSE(RebindPadButton(&b, BtnLeft, PadButtonOfName("a"))); // the d-pad's
    EXPECT_FALSE(RebindPadButton(&b, BtnJump, 3));                    // a direction
    EXPECT_EQ(BindingsWords(b), BindingsWords(kept));
    EXPECT_EQ(BindingsProblem(b), "");
}

TEST(Bindings, OnlyOneOfTwoKeysCanBeTakenAway) {
    Bindings b;
    std::string error;
    ASSERT_TRUE(ParseBindingsWords("jump=x,c attack=z,v", &b, &error)) << error;
    // The order counts: jump loses c here, so x is its only key when that is asked for below.
    EXPECT_TRUE(ClearKey(&b, BtnJump, 1));
    EXPECT_TRUE(ClearKey(&b, BtnAttack, 0)); // the second becomes the first
    EXPECT_FALSE(ClearKey(&b, BtnJump, 0));  // its only key
    EXPECT_FALSE(ClearKey(&b, BtnBomb, 1));  // it has no second
    Bindings expected;
    ASSERT_TRUE(ParseBindingsWords("jump=x attack=v", &expected, &error)) << error;
    EXPECT_EQ(BindingsWords(b), BindingsWords(expected));
}
