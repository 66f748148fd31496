// A touch screen's taps, played out as the keys a player would press: the cursor moved to the
// entry tapped one press a frame (a frame up between two), then confirm, or left or right on a
// row's value; the story's box turning the page at once and fast-forwarding while held.
#include "front/touch.h"
#include "game_state/input.h"
#include "game_state/taps.h"
#include "input/bindings.h"
#include "kit/fake_kit.h"
#include "kit/scan_codes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class TouchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FakeKitReset();
        BindingsInForce = DefaultBindings();
        ResetTouch();
        ResetTaps();
    }
    void TearDown() override {
        ResetTouch();
        ResetTaps();
        FakeKitReset();
    }
};

// The names of the keys held, "" when none.
std::string Held() {
    std::string held;
    const struct {
        int scan;
        const char* name;
    } names[] = {{ScanUp, "up"},        {ScanDown, "down"},   {ScanLeft, "left"},
                 {ScanRight, "right"},  {ScanEnter, "enter"}, {ScanX, "x"},
                 {ScanLeftCtrl, "ctrl"}};
    for (const auto& n : names)
        if (FakeKit.heldByControls[n.scan] > 0)
            held += held.empty() ? n.name : std::string("+") + n.name;
    return held;
}

// Frames played out, the menu's cursor moving as the game's would at the keys held: each
// frame's keys, "-" for none.
std::string PlayOut(int frames) {
    std::string seen;
    for (int i = 0; i < frames; i++) {
        TouchFrame();
        std::string keys = Held();
        if (!seen.empty())
            seen += ' ';
        seen += keys.empty() ? "-" : keys;
        if (keys == "down")
            Taps.cursor++;
        else if (keys == "up")
            Taps.cursor--;
        else if (keys == "right" && Taps.kind == TapTable)
            Taps.cursorColumn++;
        else if (keys == "left" && Taps.kind == TapTable)
            Taps.cursorColumn--;
    }
    return seen;
}

// A table of three rows: a role's (its words and three cells), a value's, and one that only acts.
void DrawTable(int row, int column) {
    TapMenu(TapTable, row, column);
    TapEntryAt(70, 76, 250, 95, 0, TapAnyColumn, 0);
    for (int c = 0; c < 3; c++)
        TapEntryAt(252 + 100 * c, 76, 348 + 100 * c, 95, 0, c, 0);
    TapEntryAt(70, 95, 570, 114, 1, TapAnyColumn, 400);
    TapEntryAt(70, 114, 570, 133, 2, TapAnyColumn, 0);
}

} // namespace

TEST_F(TouchTest, ATapPlaysOutTheKeysThatReachAndChooseTheEntry) {
    const struct {
        const char* what;
        bool table;
        int x, y;
        const char* keys;
    } cases[] = {
        {"a list's third entry", false, 100, 430, "down - down - enter - - -"},
        {"the entry under the cursor", false, 100, 290, "enter - - - - - - -"},
        {"a role's third cell", true, 500, 80, "up - right - right - enter -"},
        {"a role's words: the cursor's cell", true, 100, 80, "up - enter - - - - -"},
        {"right of a value", true, 450, 100, "right - - - - - - -"},
        {"left of a value", true, 380, 100, "left - - - - - - -"},
        {"a row's words", true, 100, 100, "enter - - - - - - -"},
        {"the row below", true, 100, 120, "down - enter - - - - -"},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.table) {
            DrawTable(1, 0);
        } else {
            TapMenu(TapList, 0, 0);
            for (int i = 0; i < 3; i++)
                TapEntryAt(20, 280 + 70 * i, 180, 322 + 70 * i, i, 0, 0);
        }
        TouchDown(c.x, c.y);
        EXPECT_EQ(PlayOut(2), "- -") << c.what << ": nothing before the finger is lifted";
        TouchUp(c.x, c.y);
        EXPECT_EQ(PlayOut(8), c.keys) << c.what;
    }
}

TEST_F(TouchTest, AFingerThatLeavesTheEntryOrAMenuThatGoesPressesNothingMore) {
    TapMenu(TapList, 0, 0);
    TapEntryAt(20, 280, 180, 322, 0, 0, 0);
    TapEntryAt(20, 350, 180, 392, 1, 0, 0);
    TouchDown(100, 290);
    TouchUp(100, 360); // lifted over another entry
    EXPECT_EQ(PlayOut(4), "- - - -");
    TouchDown(100, 360);
    TouchUp(100, 360);
    EXPECT_EQ(PlayOut(1), "down");
    ResetTaps(); // the menu is gone (the game went on)
    EXPECT_EQ(PlayOut(4), "- - - -");
}

TEST_F(TouchTest, TheStorysBoxTurnsAtOnceAndFastForwardsWhileHeld) {
    TapMenu(TapStory, 0, 0);
    TapEntryAt(40, 380, 600, 480, 0, 0, 0);
    TouchDown(300, 430);
    EXPECT_EQ(PlayOut(3), "enter - -");
    EXPECT_EQ(PlayOut(17), "- - - - - - - - - - - - - - - - ctrl");
    EXPECT_EQ(PlayOut(2), "ctrl ctrl");
    TouchUp(300, 430);
    EXPECT_EQ(PlayOut(1), "-");
}

TEST_F(TouchTest, AControlHoldsItsRolesKeyAsBoundWhenPressed) {
    BindingsInForce.keys[BtnJump][0] = ScanD;
    TouchHoldRole(BtnJump, true);
    TouchHoldRole(BtnRight, true);
    EXPECT_EQ(FakeKit.heldByControls[ScanD], 1);
    EXPECT_EQ(FakeKit.heldByControls[ScanRight], 1);
    BindingsInForce.keys[BtnJump][0] = ScanX; // changed while held: the key pressed is let go
    TouchHoldRole(BtnJump, false);
    EXPECT_EQ(FakeKit.heldByControls[ScanD], 0);
    EXPECT_EQ(FakeKit.heldByControls[ScanX], 0);
    ResetTouch();
    EXPECT_EQ(FakeKit.heldByControls[ScanRight], 0);
}
