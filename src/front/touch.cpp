#include "front/touch.h"

#include "game_state/input.h"
#include "game_state/taps.h"
#include "input/bindings.h"
#include "kit/kit_host.h"
#include "kit/scan_codes.h"

namespace {

// Frames a story's box is held before it fast-forwards, and the most frames a tap takes to play
// out (a menu that does not move by then has gone).
constexpr int StoryHoldFrames = 20;
constexpr int MostTapFrames = 120;

enum TapAction { ActConfirm, ActLeft, ActRight };

struct TouchRecord {
    int roleScan[RoleCount]; // the key each held role holds (0: none)
    // The entry under the finger put down, waiting for it to be lifted.
    bool down;
    TapMenuKind downKind;
    int downIndex, downColumn;
    // The tap being played out: the entry to reach, then what to press there.
    bool playing;
    TapMenuKind kind;
    int index, column;
    TapAction action;
    int framesLeft;
    int pressedScan; // a key pressed in the frame before, let go in this one
    // The story's box held.
    bool storyHeld;
    int storyFrames;
    int forwardScan; // the mode key held to fast-forward (0: none)
};
TouchRecord Touch;

int RoleKey(int role) {
    return role >= 0 && role < RoleCount ? BindingsInForce.keys[role][0] : 0;
}

void Press(int scan) {
    if (scan == 0)
        return;
    KitHostHoldKey(scan, 1);
    Touch.pressedScan = scan;
}

TapAction ActionAt(const TapEntry& e, int x) {
    if (e.valueX == 0 || x < e.valueX - 60)
        return ActConfirm;
    return x < e.valueX ? ActLeft : ActRight;
}

// The next key toward the entry, or its action's once there; false when the tap is over.
bool PlayTap() {
    if (Taps.kind != Touch.kind || --Touch.framesLeft < 0)
        return false;
    if (Taps.cursor != Touch.index) {
        Press(RoleKey(Taps.cursor < Touch.index ? BtnDown : BtnUp));
        return true;
    }
    if (Touch.kind == TapTable && Touch.column != TapAnyColumn &&
        Taps.cursorColumn != Touch.column) {
        Press(RoleKey(Taps.cursorColumn < Touch.column ? BtnRight : BtnLeft));
        return true;
    }
    switch (Touch.action) {
    case ActConfirm:
        Press(ScanEnter); // the menus' confirm whatever the roles hold
        break;
    case ActLeft:
        Press(RoleKey(BtnLeft));
        break;
    case ActRight:
        Press(RoleKey(BtnRight));
        break;
    }
    return false;
}

// A tap to play out from the next frame: the entry to reach, then what to press there.
void PlayOut(TapMenuKind kind, int index, int column, TapAction action) {
    Touch.playing = true;
    Touch.kind = kind;
    Touch.index = index;
    Touch.column = column;
    Touch.action = action;
    Touch.framesLeft = MostTapFrames;
}

} // namespace

void TouchHoldRole(int role, bool down) {
    if (role < 0 || role >= RoleCount || (Touch.roleScan[role] != 0) == down)
        return;
    if (down) {
        Touch.roleScan[role] = RoleKey(role);
        KitHostHoldKey(Touch.roleScan[role], 1);
    } else {
        KitHostHoldKey(Touch.roleScan[role], 0);
        Touch.roleScan[role] = 0;
    }
}

void TouchDown(int x, int y) {
    const TapEntry* e = TapEntryUnder(x, y);
    Touch.down = e != nullptr;
    if (!e)
        return;
    Touch.downKind = Taps.kind;
    Touch.downIndex = e->index;
    Touch.downColumn = e->column;
    if (Taps.kind == TapStory) { // the page turns as the finger comes down
        PlayOut(TapStory, Taps.cursor, TapAnyColumn, ActConfirm);
        Touch.storyHeld = true;
        Touch.storyFrames = 0;
        Touch.down = false;
    }
}

void TouchUp(int x, int y) {
    if (Touch.storyHeld) {
        Touch.storyHeld = false;
        if (Touch.forwardScan)
            KitHostHoldKey(Touch.forwardScan, 0);
        Touch.forwardScan = 0;
    }
    if (!Touch.down)
        return;
    Touch.down = false;
    const TapEntry* e = TapEntryUnder(x, y);
    if (!e || Taps.kind != Touch.downKind || e->index != Touch.downIndex ||
        e->column != Touch.downColumn)
        return;
    PlayOut(Taps.kind, e->index, e->column, ActionAt(*e, x));
}

void TouchFrame() {
    if (Touch.storyHeld && !Touch.forwardScan && ++Touch.storyFrames >= StoryHoldFrames) {
        Touch.forwardScan = RoleKey(BtnModeChange);
        KitHostHoldKey(Touch.forwardScan, 1);
    }
    if (Touch.pressedScan) { // a frame up between two presses: each is seen going down
        KitHostHoldKey(Touch.pressedScan, 0);
        Touch.pressedScan = 0;
        return;
    }
    if (Touch.playing)
        Touch.playing = PlayTap();
}

void ResetTouch() {
    for (int role = 0; role < RoleCount; role++)
        TouchHoldRole(role, false);
    if (Touch.pressedScan)
        KitHostHoldKey(Touch.pressedScan, 0);
    if (Touch.forwardScan)
        KitHostHoldKey(Touch.forwardScan, 0);
    Touch = TouchRecord();
}
