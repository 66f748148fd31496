// The game pad through SDL's own controller path: virtual pads that SDL attaches as game
// controllers, SDL's event pump and controller layer, the kit's mapping, and the game's button
// map and roles, in a headless kit that reads pads (KitHostReadPads).
#include "game/game.h"
#include "game/screens.h"
#include "game/settings_screen.h"
#include "game_state/flow.h"
#include "input/bindings.h"
#include "input/input.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_host.h"
#include "kit/sdl/input.h"
#include "story/story.h"

#include <SDL.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A pad the test holds: SDL's virtual joystick, opened to set its buttons and axes.
struct VirtualPad {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
};

int DeviceIndexOf(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            return i;
    return -1;
}

} // namespace

class PadTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(std::filesystem::path(PAKUSO_TEST_DATA) / "csv"))
            GTEST_SKIP() << "no demo data";
        KitSetDataFolder(PAKUSO_TEST_DATA);
        KitHostSetHeadless(1);
        KitHostQuietDebugLog(1);
        KitHostReadPads(1);
        ASSERT_EQ(GameStartUp(ScreenModeWindow), 0);
    }
    static void TearDownTestSuite() {
        GameEnd();
        KitHostReadPads(0);
        KitSetDataFolder(nullptr);
    }
    std::vector<VirtualPad> pads;

    void SetUp() override {
        ResetInputState();
        SetButtonMap();
        char none[256] = {};
        KitHostSetKeys(none);
        Frame();
    }
    void TearDown() override {
        while (!pads.empty())
            Detach(pads.front());
        Frame();
    }

    VirtualPad Attach() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        EXPECT_TRUE(SDL_IsGameController(index));
        VirtualPad pad;
        pad.joystick = SDL_JoystickOpen(index);
        pad.id = SDL_JoystickInstanceID(pad.joystick);
        pads.push_back(pad);
        return pad;
    }
    void Detach(const VirtualPad& pad) {
        SDL_JoystickClose(pad.joystick);
        SDL_JoystickDetachVirtual(DeviceIndexOf(pad.id));
        for (size_t i = 0; i < pads.size(); i++)
            if (pads[i].id == pad.id)
                pads.erase(pads.begin() + i);
    }
    static void Button(const VirtualPad& pad, SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(pad.joystick, button, down ? 1 : 0);
    }
    static void Axis(const VirtualPad& pad, SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(pad.joystick, axis, (Sint16)value);
    }
    // The start of a frame as the game has it: the message pump (hot-plugging), then the keys
    // and the pad read into the hold counters.
    static void Frame() {
        KitProcessMessages();
        UpdateKeyState();
        UpdatePadState();
    }
    // The roles held after a frame, as a bit set.
    static int HeldRoles() {
        int held = 0;
        for (int role = 0; role < RoleCount; role++)
            if (RoleState(role) > 0)
                held |= 1 << role;
        return held;
    }
};

// Every button and stick direction of the README's table: the role it reaches in play, and
// what it does in the title menu (up and down move the cursor, A confirms).
TEST_F(PadTest, EveryButtonAndDirectionReachesItsRole) {
    VirtualPad pad = Attach();
    Frame();
    struct Case {
        const char* name;
        int button; // an SDL_GameControllerButton, or -1 for the stick
        int axis, value;
        int role;
    } cases[] = {
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, BtnUp},
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, BtnDown},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, BtnLeft},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, BtnRight},
        {"stick up", -1, SDL_CONTROLLER_AXIS_LEFTY, -20000, BtnUp},
        {"stick down", -1, SDL_CONTROLLER_AXIS_LEFTY, 20000, BtnDown},
        {"stick left", -1, SDL_CONTROLLER_AXIS_LEFTX, -20000, BtnLeft},
        {"stick right", -1, SDL_CONTROLLER_AXIS_LEFTX, 20000, BtnRight},
        {"A", SDL_CONTROLLER_BUTTON_A, 0, 0, BtnAttack},
        {"B", SDL_CONTROLLER_BUTTON_B, 0, 0, BtnModeChange},
        {"X", SDL_CONTROLLER_BUTTON_X, 0, 0, BtnJump},
        {"Y", SDL_CONTROLLER_BUTTON_Y, 0, 0, BtnBomb},
        {"Back", SDL_CONTROLLER_BUTTON_BACK, 0, 0, BtnPause},
        {"Start", SDL_CONTROLLER_BUTTON_START, 0, 0, BtnPause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto press = [&](bool down) {
            if (c.button >= 0)
                Button(pad, (SDL_GameControllerButton)c.button, down);
            else
                Axis(pad, (SDL_GameControllerAxis)c.axis, down ? c.value : 0);
        };
        GameScene = SceneTitle;
        TitleCursor = 0;
        press(true);
        Frame();
        EXPECT_EQ(HeldRoles(), 1 << c.role);
        EXPECT_EQ(RoleState(c.role), 1); // pressed in this frame
        TitleMenu();
        EXPECT_EQ(TitleCursor, c.role == BtnUp || c.role == BtnDown ? 1 : 0);
        EXPECT_EQ(GameScene, c.role == BtnAttack ? ScenePrologueLoad : SceneTitle);
        Frame();
        EXPECT_EQ(RoleState(c.role), 2); // held
        press(false);
        Frame();
        EXPECT_EQ(HeldRoles(), 0);
    }
}

// Back is Start to the game (the pause role's button 10) and is also read alone (11): it opens
// the settings in the pause menus.
TEST_F(PadTest, BackIsStartToTheGameAndIsReadAlone) {
    VirtualPad pad = Attach();
    Frame();
    Button(pad, SDL_CONTROLLER_BUTTON_BACK, true);
    Frame();
    EXPECT_EQ(PadBitsRead, (1 << 10) | (1 << PadButtonBack));
    EXPECT_TRUE(PadBackPressed());
    Button(pad, SDL_CONTROLLER_BUTTON_BACK, false);
    Button(pad, SDL_CONTROLLER_BUTTON_START, true);
    Frame();
    EXPECT_EQ(PadBitsRead, 1 << 10);
    EXPECT_FALSE(PadBackPressed());
    Button(pad, SDL_CONTROLLER_BUTTON_START, false);
    Frame();
}

// The stick's dead zone: 16000 either way is nothing, one past it is the direction; the
// diagonals are two directions at once.
TEST_F(PadTest, TheStickHasADeadZoneAndDiagonals) {
    VirtualPad pad = Attach();
    struct Case {
        int x, y, roles;
    } cases[] = {
        {16000, 0, 0},
        {16001, 0, 1 << BtnRight},
        {-16000, 0, 0},
        {-16001, 0, 1 << BtnLeft},
        {0, 16000, 0},
        {0, 16001, 1 << BtnDown},
        {0, -16001, 1 << BtnUp},
        {20000, -20000, 1 << BtnRight | 1 << BtnUp},
        {-32768, 32767, 1 << BtnLeft | 1 << BtnDown},
        {12000, 12000, 0}, // a diagonal inside the zone on both axes
    };
    for (const Case& c : cases) {
        Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.x);
        Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, c.y);
        Frame();
        EXPECT_EQ(HeldRoles(), c.roles) << c.x << ", " << c.y;
    }
    Button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    Button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frame();
    EXPECT_EQ(HeldRoles(), 1 << BtnUp | 1 << BtnLeft);
}

// A pad plugged in after start-up is taken; pulled out with a button down, nothing stays held
// and the keyboard plays on; plugged in again, it works.
TEST_F(PadTest, PadsComeAndGoWhileTheGameRuns) {
    Frame();
    EXPECT_EQ(KitPadBits(1), 0);
    VirtualPad pad = Attach();
    Button(pad, SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(RoleState(BtnAttack), 1);
    Frame();
    EXPECT_EQ(RoleState(BtnAttack), 2);
    Detach(pad);
    Frame();
    EXPECT_EQ(HeldRoles(), 0);
    char keys[256] = {};
    keys[ScanX] = 1;
    KitHostSetKeys(keys);
    Frame();
    EXPECT_EQ(HeldRoles(), 1 << BtnJump);
    keys[ScanX] = 0;
    KitHostSetKeys(keys);
    VirtualPad again = Attach();
    Button(again, SDL_CONTROLLER_BUTTON_Y, true);
    Frame();
    EXPECT_EQ(HeldRoles(), 1 << BtnBomb);
}

// With two pads the first drives; pulled out, the second takes over.
TEST_F(PadTest, TheSecondPadTakesOverFromTheFirst) {
    VirtualPad first = Attach();
    VirtualPad second = Attach();
    Button(second, SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(HeldRoles(), 0);
    Button(first, SDL_CONTROLLER_BUTTON_X, true);
    Frame();
    EXPECT_EQ(HeldRoles(), 1 << BtnJump);
    Detach(first);
    Frame();
    EXPECT_EQ(HeldRoles(), 1 << BtnAttack);
}

// The buttons chosen in the settings: the pad's own button names reach the roles set for them.
TEST_F(PadTest, ChosenButtonsReachTheirRoles) {
    BindingsInForce.padButton[BtnJump] = PadButtonOfName("a");
    BindingsInForce.padButton[BtnAttack] = PadButtonOfName("rb");
    SetButtonMap();
    VirtualPad pad = Attach();
    Button(pad, SDL_CONTROLLER_BUTTON_A, true);
    Button(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Frame();
    EXPECT_EQ(HeldRoles(), 1 << BtnJump | 1 << BtnAttack);
    Button(pad, SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_EQ(HeldRoles(), 1 << BtnAttack);
}

// A held button is not a new press in the next scene: A held from the title's confirm through
// the prologue leaves the story waiting at its first page; let go and pressed again, it moves.
TEST_F(PadTest, AButtonHeldThroughASceneChangeIsNoNewPress) {
    VirtualPad pad = Attach();
    FrameReport report;
    for (int f = 0; f < 2000 && GameScene != SceneTitle; f++)
        ASSERT_TRUE(GameRunFrame(&report));
    ASSERT_EQ(GameScene, SceneTitle);
    TitleCursor = 0;
    Button(pad, SDL_CONTROLLER_BUTTON_A, true);
    for (int f = 0; f < 400; f++)
        ASSERT_TRUE(GameRunFrame(&report));
    ASSERT_EQ(GameScene, ScenePrologue);
    int waiting = CurrentLine;
    for (int f = 0; f < 60; f++)
        ASSERT_TRUE(GameRunFrame(&report));
    EXPECT_EQ(CurrentLine, waiting) << "the held button turned the page";
    Button(pad, SDL_CONTROLLER_BUTTON_A, false);
    ASSERT_TRUE(GameRunFrame(&report));
    Button(pad, SDL_CONTROLLER_BUTTON_A, true);
    for (int f = 0; f < 3; f++)
        ASSERT_TRUE(GameRunFrame(&report));
    EXPECT_GT(CurrentLine, waiting) << "a new press turns the page";
}

// A pad alone changes its own buttons: the title's settings item (the demo data draws one), the
// settings screen by the d-pad and A, the new button pressed, Start to leave; the new button
// then serves its role.
TEST_F(PadTest, APadChangesItsButtonsOnTheSettingsScreen) {
    VirtualPad pad = Attach();
    FrameReport report;
    for (int f = 0; f < 2000 && GameScene != SceneTitle; f++)
        ASSERT_TRUE(GameRunFrame(&report));
    ASSERT_EQ(GameScene, SceneTitle);
    ASSERT_EQ(TitleItemCount, 3);
    TitleCursor = 0;
    auto press = [&](SDL_GameControllerButton button) {
        Button(pad, button, true);
        ASSERT_TRUE(GameRunFrame(&report));
        Button(pad, button, false);
        ASSERT_TRUE(GameRunFrame(&report));
    };
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // the settings item
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(SettingsScreenOpen());
    for (int row = 0; row < 4; row++) // jump's row
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); // its pad button
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(SettingsScreenOpen());
    EXPECT_EQ(GameScene, SceneTitle);
    Button(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Frame();
    EXPECT_EQ(HeldRoles(), 1 << BtnJump);
    Button(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    BindingsInForce = DefaultBindings();
    SetButtonMap();
}

// Which names a pad's buttons are shown by, from SDL's type of controller.
TEST(PadLabels, EachTypeOfControllerHasItsLabels) {
    const struct {
        SDL_GameControllerType type;
        int byLabel, byPlace;
    } cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, KitPadLabelsXbox, KitPadLabelsXbox},
        {SDL_CONTROLLER_TYPE_XBOXONE, KitPadLabelsXbox, KitPadLabelsXbox},
        {SDL_CONTROLLER_TYPE_UNKNOWN, KitPadLabelsXbox, KitPadLabelsXbox},
        {SDL_CONTROLLER_TYPE_VIRTUAL, KitPadLabelsXbox, KitPadLabelsXbox},
        {SDL_CONTROLLER_TYPE_PS3, KitPadLabelsPlayStation, KitPadLabelsPlayStation},
        {SDL_CONTROLLER_TYPE_PS4, KitPadLabelsPlayStation, KitPadLabelsPlayStation},
        {SDL_CONTROLLER_TYPE_PS5, KitPadLabelsPlayStation, KitPadLabelsPlayStation},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, KitPadLabelsNintendoByLabel,
         KitPadLabelsNintendoByPlace},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, KitPadLabelsNintendoByLabel,
         KitPadLabelsNintendoByPlace},
        {SDL_CONTROLLER_TYPE_AMAZON_LUNA, KitPadLabelsXbox, KitPadLabelsXbox},
        {SDL_CONTROLLER_TYPE_GOOGLE_STADIA, KitPadLabelsXbox, KitPadLabelsXbox},
        {SDL_CONTROLLER_TYPE_NVIDIA_SHIELD, KitPadLabelsXbox, KitPadLabelsXbox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(KitPadLabelsOfType(c.type, true), c.byLabel);
        EXPECT_EQ(KitPadLabelsOfType(c.type, false), c.byPlace);
    }
    // SDL's virtual pads (what the tests here attach) read as Xbox's: the names as always.
    EXPECT_EQ(KitPadLabels(), KitPadLabelsXbox);
}
