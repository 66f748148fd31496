// Which keys and which pad button serve each role: the defaults, the set in force (from the
// player's settings or a recording's header), their names, and their one-line text form.
#pragma once

#include "game_state/input.h"
#include "kit/scan_codes.h"

#include <string>

constexpr int KeysPerRole = 2;

// The keys that confirm in the menus, the story and the timed pictures whatever the roles hold
// (a pause key among them would choose a pause menu's entry and resume in one press).
constexpr int MenuConfirmKeys[3] = {ScanEnter, ScanPadEnter, ScanSpace};

struct Bindings {
    int keys[RoleCount][KeysPerRole]; // PC set-1 scan codes; 0: no second key
    int padButton[RoleCount];         // the logical pad button (bit of the pad's state) of a role
};

// What the game reads: the button map is written from it at start-up and on every return to
// the title, and the keyboard's keys are merged into the roles by it.
extern Bindings BindingsInForce;

const Bindings& DefaultBindings();

// "left", "up", "right", "down", "jump", "attack", "mode", "pause", "bomb"; -1 for another name.
const char* RoleName(int role);
int RoleOfName(const std::string& name);
// The roles a pad button can be chosen for (the directions are the d-pad's and the stick's).
bool RoleTakesPadButton(int role);
// "a", "b", "x", "y", "lb", "rb", "start" (Back and Start are one button to the game) for the
// logical buttons 4 to 10, and back; -1 for another name. Names are read in any case.
const char* PadButtonName(int button);
int PadButtonOfName(const std::string& name);

// One role's keys from "x" or "x, c" (key names as input scripts write them, in any case); false
// with what is wrong. The pause role takes no confirm key; no role takes "focuslost".
bool ParseRoleKeys(int role, const std::string& text, int keys[KeysPerRole], std::string* error);
// "x" or "x, c".
std::string RoleKeysText(const Bindings& bindings, int role);

// A key that both roles have, else 0.
int KeyOfBoth(const Bindings& bindings, int role, int other);
// A problem of a whole set: a role without a key, a key or pad button serving two roles ("" when
// none).
std::string BindingsProblem(const Bindings& bindings);

// Why a key cannot be given to a role by pressing it (the settings screen).
enum RebindResult {
    RebindDone,
    RebindNotAKey,      // a key the game cannot name (or F1, which opens the settings)
    RebindConfirmPause, // Enter and Space confirm in the menus: the pause role cannot take them
    RebindOnlyKey,      // the key is another role's only one, and there is none to give back
};
// Gives a role's key (slot 0, or 1 for its second key) a new key. A key another role holds is
// swapped, never lost: that role takes the key the slot held (when the slot was empty and the key
// was that role's only one, nothing changes). A role's own other key trades places with it.
RebindResult RebindKey(Bindings* bindings, int role, int slot, int key);
// Gives a role a pad button (4 to 10); the role that held it takes the role's old one.
bool RebindPadButton(Bindings* bindings, int role, int button);
// Takes away one of a role's two keys (the other becomes its first); false, and nothing changes,
// for a role's only key.
bool ClearKey(Bindings* bindings, int role, int slot);

// The set as one line of words, "left=left ... jump=x attack=z,c ... pad.jump=x ...", as a
// recording's header keeps it; and back (false with what is wrong).
std::string BindingsWords(const Bindings& bindings);
bool ParseBindingsWords(const std::string& words, Bindings* bindings, std::string* error);
