#include "input/bindings.h"
#include "support/game_fixture.h"

class InputTest : public GameTest {
  protected:
    // Reads a frame's input with the keys and pad buttons as they are set.
    void ReadInput() {
        UpdateKeyState();
        UpdatePadState();
    }
};

TEST_F(InputTest, KeyHeldThreeFramesCountsUpThenDropsToZero) {
    int seen[3];
    for (int& s : seen) {
        HoldKeys({ScanZ});
        s = PadState[ButtonMap[BtnAttack]];
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 3);
    HoldKeys();
    EXPECT_EQ(PadState[ButtonMap[BtnAttack]], 0);
}

TEST_F(InputTest, EveryRoleHasItsKeyAndPadButton) {
    struct Case {
        int role, key, padBit;
    } cases[] = {
        {BtnLeft, ScanLeft, 1},           {BtnUp, ScanUp, 3},      {BtnRight, ScanRight, 2},
        {BtnDown, ScanDown, 0},           {BtnJump, ScanX, 6},     {BtnAttack, ScanZ, 4},
        {BtnModeChange, ScanLeftCtrl, 5}, {BtnPause, ScanEsc, 10}, {BtnBomb, ScanLeftShift, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        ResetInputState();
        FakeKit.keys[c.key] = 1;
        ReadInput();
        EXPECT_EQ(RoleState(c.role), 1);
        FakeKit.keys[c.key] = 0;
        ReadInput();
        FakeKit.padBits = 1 << c.padBit;
        ReadInput();
        EXPECT_EQ(RoleState(c.role), 1);
        FakeKit.padBits = 0;
    }
}

TEST_F(InputTest, PadPressDuringHeldKeyIsNoNewPress) {
    FakeKit.keys[ScanZ] = 1;
    ReadInput();
    ReadInput();
    FakeKit.padBits = 1 << 4; // pad button 1, the attack button
    ReadInput();
    EXPECT_EQ(PadState[4], 3); // the longer hold wins
    FakeKit.keys[ScanZ] = 0;
    ReadInput();
    EXPECT_EQ(PadState[4], 4); // the merged counter keeps counting while the pad holds it
}

TEST_F(InputTest, KeysOutsideTheMapCountButMoveNoButton) {
    FakeKit.keys[30] = 1; // A
    ReadInput();
    ReadInput();
    EXPECT_EQ(KeyState[30], 2);
    for (int i = 0; i < PadButtonCount; i++)
        EXPECT_EQ(PadState[i], 0) << i;
}

TEST_F(InputTest, CheckStatePadRefusesIndicesOutsideTheButtons) {
    for (int bad : {16, -1, 1000}) {
        FakeKit.debug.clear();
        EXPECT_EQ(CheckStatePad(bad), -1);
        ASSERT_EQ(FakeKit.debug.size(), 1u);
        EXPECT_EQ(FakeKit.debug[0], "CheckStatePadに渡した値が不正です\n");
    }
    PadState[15] = 7;
    EXPECT_EQ(CheckStatePad(15), 7);
    EXPECT_TRUE(FakeKit.debug.size() == 1u);
}

// Enter and Space confirm in the menus for one frame per press, and never reach a role: play
// reads the attack button alone.
TEST_F(InputTest, ConfirmKeysConfirmOnlyWhenTheyGoDown) {
    for (int key : {ScanEnter, ScanPadEnter, ScanSpace}) {
        ResetInputState();
        FakeKit.keys[key] = 1;
        ReadInput();
        EXPECT_TRUE(ConfirmPressed()) << key;
        EXPECT_EQ(RoleState(BtnAttack), 0);
        ReadInput(); // held
        EXPECT_FALSE(ConfirmPressed()) << key;
        FakeKit.keys[key] = 0;
    }
    ResetInputState();
    FakeKit.keys[ScanZ] = 1;
    ReadInput();
    EXPECT_TRUE(ConfirmPressed());
    FakeKit.keys[ScanZ] = 0;
}

// Alt+Enter switches the screen mode: that Enter reaches neither the confirm nor a role, also
// once Alt is let go before it. The confirm keys merge as one button: a press while another
// confirm key is held is no new press.
TEST_F(InputTest, AltEnterAndHeldConfirmKeysConfirmNothing) {
    struct Case {
        std::vector<int> held; // before the press, and still held during it
        int pressed;
        bool confirms;
    } cases[] = {
        {{}, ScanEnter, true},
        {{}, ScanPadEnter, true},
        {{}, ScanSpace, true},
        {{ScanLeftAlt}, ScanEnter, false},
        {{ScanRightAlt}, ScanEnter, false},
        {{ScanLeftAlt}, ScanPadEnter, false},
        {{ScanRightAlt}, ScanPadEnter, false},
        {{ScanLeftAlt}, ScanSpace, true},
        {{ScanZ}, ScanEnter, false},
        {{ScanSpace}, ScanPadEnter, false},
        {{ScanEnter}, ScanZ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "press " << c.pressed << " holding " << (c.held.empty() ? 0 : c.held[0]));
        ResetInputState();
        BindingsInForce.keys[BtnJump][1] = ScanEnter; // Enter also jumps
        BindingsInForce.keys[BtnBomb][1] = ScanPadEnter;
        memset(FakeKit.keys, 0, sizeof FakeKit.keys);
        for (int k : c.held)
            FakeKit.keys[k] = 1;
        ReadInput();
        FakeKit.keys[c.pressed] = 1;
        ReadInput();
        EXPECT_EQ(ConfirmPressed(), c.confirms);
        if (c.held.size() == 1 && (c.held[0] == ScanLeftAlt || c.held[0] == ScanRightAlt) &&
            c.pressed != ScanSpace) {
            EXPECT_EQ(RoleState(BtnJump), 0);
            EXPECT_EQ(RoleState(BtnBomb), 0);
            FakeKit.keys[c.held[0]] = 0; // Alt let go first: still the window's Enter
            ReadInput();
            EXPECT_FALSE(ConfirmPressed());
            EXPECT_EQ(RoleState(BtnJump), 0);
            FakeKit.keys[c.pressed] = 0;
            ReadInput();
            FakeKit.keys[c.pressed] = 1; // a new press of its own
            ReadInput();
            EXPECT_TRUE(ConfirmPressed());
        }
    }
    memset(FakeKit.keys, 0, sizeof FakeKit.keys);
    ResetInputState();
}
