/*
 * Converts sets of key and pad bindings to text and back, and edits a set one key or button at a
 * time. Reading a line starts from the defaults, parses it word by word, and checks the set as a
 * whole before the caller's copy is touched. The editing functions work on the caller's set
 * directly: a key or button taken from another role is exchanged for what the taker held, and a
 * lone key moves to the first slot. A refusal leaves the caller's set as it was.
 */
#include "input/bindings.h"

#include "kit/scan_codes.h"
#include "kit/words.h"

#include <sstream>

// DefaultBindings builds its table on its first call, so this copy does not depend on the order in
// which globals are initialised.
Bindings BindingsInForce = DefaultBindings();

namespace {

// Indexed by role, in the same order as the rows of DefaultBindings. BindingsWords writes these
// names, so changing one makes lines already written unreadable.
const char* const RoleNames[RoleCount] = {"left",   "up",   "right", "down", "jump",
                                          "attack", "mode", "pause", "bomb"};

constexpr int FirstPadButton = 4; // the buttons before it are the four directions
const char* const PadButtonNames[] = {"a", "b", "x", "y", "lb", "rb", "start"};
constexpr int PadButtonNameCount = (int)(sizeof PadButtonNames / sizeof PadButtonNames[0]);

} // namespace

const Bindings& DefaultBindings() {
    // The pad's logical buttons: 0 down, 1 left, 2 right, 3 up, then A, B, X, Y, LB, RB from 4,
    // Back and Start 10.
    static const Bindings defaults = {
        {
            {ScanLeft, 0},
            {ScanUp, 0},
            {ScanRight, 0},
            {ScanDown, 0},
            {ScanX, 0},
            {ScanZ, 0},
            {ScanLeftCtrl, 0},
            {ScanEsc, 0},
            {ScanLeftShift, 0},
        },
        {1, 3, 2, 0, 6, 4, 5, 10, 7},
    };
    return defaults;
}

const char* RoleName(int role) {
    return role >= 0 && role < RoleCount ? RoleNames[role] : nullptr;
}

int RoleOfName(const std::string& name) {
    for (int role = 0; role < RoleCount; role++)
        if (name == RoleNames[role])
            return role;
    return -1;
}

bool RoleTakesPadButton(int role) {
    return role >= BtnJump && role < RoleCount;
}

const char* PadButtonName(int button) {
    int i = button - FirstPadButton;
    return i >= 0 && i < PadButtonNameCount ? PadButtonNames[i] : nullptr;
}

int PadButtonOfName(const std::string& name) {
    std::string lower = LowerCase(name);
    for (int i = 0; i < PadButtonNameCount; i++)
        if (lower == PadButtonNames[i])
            return FirstPadButton + i;
    return -1;
}

// The caller's keys are written only at the end, so a refusal leaves the role as it was. A comma
// at the end adds no empty piece: "x," reads as one key.
bool ParseRoleKeys(int role, const std::string& text, int keys[KeysPerRole], std::string* error) {
    int read[KeysPerRole] = {0, 0};
    int count = 0;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        std::string name = LowerCase(TrimSpace(part));
        int code = ScanCodeOfName(name.c_str());
        if (code < 0 || code == ScanFocusLost) {
            *error =
                name.empty() ? "a key name is missing" : "unknown key \"" + ShownQuote(name) + "\"";
            return false;
        }
        for (int confirm : MenuConfirmKeys)
            if (role == BtnPause && code == confirm) {
                *error = name + " confirms in the menus: it cannot be a key";
                return false;
            }
        // Tested before the repeat below: "x,x" is one key, but "x,c,x" is refused as three.
        if (count == KeysPerRole) {
            *error = "at most two keys";
            return false;
        }
        if (count == 0 || read[0] != code)
            read[count++] = code;
    }
    if (count == 0) {
        *error = "a key name is missing";
        return false;
    }
    keys[0] = read[0];
    keys[1] = read[1];
    return true;
}

std::string RoleKeysText(const Bindings& bindings, int role) {
    std::string text;
    for (int key : bindings.keys[role]) {
        const char* name = ScanCodeName(key);
        if (key == 0 || !name)
            continue;
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
}

int KeyOfBoth(const Bindings& b, int role, int other) {
    for (int k : b.keys[role])
        for (int o : b.keys[other])
            if (k != 0 && k == o)
                return k;
    return 0;
}

// Each pair of roles is compared once, as the inner loop starts after the outer role. The first
// problem met is the answer: with jump put on Z and attack still on its default Z, it names jump
// and attack.
std::string BindingsProblem(const Bindings& b) {
    for (int role = 0; role < RoleCount; role++) {
        if (b.keys[role][0] == 0 && b.keys[role][1] == 0)
            return std::string(RoleNames[role]) + " has no key";
        for (int other = role + 1; other < RoleCount; other++) {
            if (int key = KeyOfBoth(b, role, other))
                return std::string(ScanCodeName(key) ? ScanCodeName(key) : "a key") +
                       " serves both " + RoleNames[role] + " and " + RoleNames[other];
            if (b.padButton[role] == b.padButton[other])
                return "pad button " + std::to_string(b.padButton[role]) + " serves both " +
                       RoleNames[role] + " and " + RoleNames[other];
        }
        if (b.padButton[role] < 0 || b.padButton[role] >= PadButtonCount)
            return std::string(RoleNames[role]) + " has no pad button";
    }
    return "";
}

namespace {

bool ConfirmsInMenus(int key) {
    for (int confirm : MenuConfirmKeys)
        if (key == confirm)
            return true;
    return false;
}

// The role and slot that hold a key, other than the given role; false when none does.
bool HolderOf(const Bindings& b, int key, int exceptRole, int* role, int* slot) {
    // The key must not be 0, which would match an empty slot.
    for (int r = 0; r < RoleCount; r++)
        for (int s = 0; s < KeysPerRole; s++)
            if (r != exceptRole && b.keys[r][s] == key) {
                *role = r;
                *slot = s;
                return true;
            }
    return false;
}

// A role's keys with its first slot filled: a lone second key moves up.
void KeysUp(Bindings* b, int role) {
    int* keys = b->keys[role];
    if (keys[0] == 0) {
        keys[0] = keys[1];
        keys[1] = 0;
    }
}

} // namespace

// Each refusal comes before the first write. With jump on X and attack on Z, giving jump's slot 0
// the key Z leaves jump on Z and attack on X.
RebindResult RebindKey(Bindings* b, int role, int slot, int key) {
    if (role < 0 || role >= RoleCount || slot < 0 || slot >= KeysPerRole)
        return RebindNotAKey;
    if (key <= 0 || key == ScanFocusLost || key == ScanF1 || !ScanCodeName(key))
        return RebindNotAKey;
    int* keys = b->keys[role];
    if (role == BtnPause && ConfirmsInMenus(key))
        return RebindConfirmPause;
    if (keys[slot] == key)
        return RebindDone;
    int old = keys[slot];
    int other = KeysPerRole - 1 - slot;
    // With X in slot 0 and slot 1 empty, pressing X for slot 1 moves it there and KeysUp brings it
    // back, so the role keeps its key.
    if (keys[other] == key) { // the role's two keys trade places
        keys[other] = old;
        keys[slot] = key;
        KeysUp(b, role);
        return RebindDone;
    }
    int holder, at;
    if (HolderOf(*b, key, role, &holder, &at)) {
        int* theirs = b->keys[holder];
        if (old == 0 && theirs[KeysPerRole - 1 - at] == 0)
            return RebindOnlyKey;
        // The swap could hand pause a confirm key from the other side: a role holding Enter that
        // asks for pause's Esc would give it Enter.
        if (holder == BtnPause && ConfirmsInMenus(old))
            return RebindConfirmPause;
        // An empty old slot just takes the key away: attack on Z and C, losing Z to jump's empty
        // second slot, has C moved up as its one key.
        theirs[at] = old;
        KeysUp(b, holder);
    }
    keys[slot] = key;
    KeysUp(b, role);
    return RebindDone;
}

bool RebindPadButton(Bindings* b, int role, int button) {
    if (!RoleTakesPadButton(role) || !PadButtonName(button))
        return false;
    // The holder takes this role's old button, so this must run before the role's own entry is
    // overwritten. Moving attack from 4 to 6 in the defaults puts jump on 4.
    for (int other = 0; other < RoleCount; other++)
        if (other != role && b->padButton[other] == button)
            b->padButton[other] = b->padButton[role];
    b->padButton[role] = button;
    return true;
}

// Both slots must be filled, so asking to clear an empty one is refused too. Clearing slot 0 of Z
// and C leaves C in slot 0.
bool ClearKey(Bindings* b, int role, int slot) {
    if (role < 0 || role >= RoleCount || slot < 0 || slot >= KeysPerRole || b->keys[role][0] == 0 ||
        b->keys[role][1] == 0)
        return false;
    b->keys[role][slot] = 0;
    KeysUp(b, role);
    return true;
}

std::string BindingsWords(const Bindings& b) {
    std::string words;
    for (int role = 0; role < RoleCount; role++) {
        std::string keys = RoleKeysText(b, role);
        if (role > 0)
            words.push_back(' ');
        words.append(RoleNames[role]).push_back('=');
        // Spaces part the words of the line, so one inside a key list would cut it in two when
        // read back.
        for (char c : keys)
            if (c != ' ') // "x,c"
                words.push_back(c);
    }
    for (int role = 0; role < RoleCount; role++) {
        if (!RoleTakesPadButton(role))
            continue;
        words.append(" pad.").append(RoleNames[role]).push_back('=');
        words.append(PadButtonName(b.padButton[role]));
    }
    return words;
}

bool ParseBindingsWords(const std::string& words, Bindings* bindings, std::string* error) {
    // A role the line does not mention keeps its default, and an empty line yields the whole
    // default set. A role named twice takes the later word.
    Bindings b = DefaultBindings();
    std::stringstream in(words);
    std::string word;
    while (in >> word) {
        size_t equals = word.find('=');
        std::string name = word.substr(0, equals), value;
        if (equals != std::string::npos)
            value = word.substr(equals + 1);
        bool pad = name.compare(0, 4, "pad.") == 0;
        int role = RoleOfName(pad ? name.substr(4) : name);
        if (equals == std::string::npos || role < 0 || (pad && !RoleTakesPadButton(role))) {
            *error = "unknown binding \"" + ShownQuote(word) + "\"";
            return false;
        }
        if (pad) {
            b.padButton[role] = PadButtonOfName(value);
            if (b.padButton[role] < 0) {
                *error = "unknown pad button \"" + ShownQuote(value) + "\"";
                return false;
            }
        } else if (!ParseRoleKeys(role, value, b.keys[role], error)) {
            return false;
        }
    }
    // Checked after the last word, not word by word: "jump=z attack=x" has both roles on Z until
    // its second word is read.
    std::string problem = BindingsProblem(b);
    if (!problem.empty()) {
        *error = problem;
        return false;
    }
    *bindings = b;
    return true;
}
