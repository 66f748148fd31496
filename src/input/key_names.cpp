#include "input/key_names.h"

#include "input/bindings.h"
#include "kit/kit.h"
#include "kit/scan_codes.h"

#include <cctype>
#include <cstdio>
#include <cstring>

void ShownKeyName(int code, char* out, int outSize) {
    // The words players read on their keyboards where the names the files use are short forms.
    static const struct {
        const char *name, *shown;
    } shownNames[] = {
        {"left", "←"},
        {"up", "↑"},
        {"right", "→"},
        {"down", "↓"},
        {"lctrl", "L-Ctrl"},
        {"rctrl", "R-Ctrl"},
        {"lshift", "L-Shift"},
        {"rshift", "R-Shift"},
        {"lalt", "L-Alt"},
        {"ralt", "R-Alt"},
        {"capslock", "Caps Lock"},
        {"backspace", "Backspace"},
        {"pageup", "Page Up"},
        {"pagedown", "Page Down"},
    };
    const char* name = ScanCodeName(code);
    if (code == 0 || !name) {
        snprintf(out, outSize, "-");
        return;
    }
    for (const auto& s : shownNames)
        if (strcmp(name, s.name) == 0) {
            snprintf(out, outSize, "%s", s.shown);
            return;
        }
    bool keypad = strncmp(name, "kp", 2) == 0 && name[2];
    snprintf(out, outSize, "%s%s", keypad ? "Num " : "", keypad ? name + 2 : name);
    char* word = out + (keypad ? 4 : 0);
    bool single = word[0] && !word[1];
    for (char* c = word; *c; c++)
        if (c == word || single)
            *c = (char)toupper((unsigned char)*c);
}

void ShownPadButton(int button, char* out, int outSize) {
    // What each kind of pad prints on the buttons the game names a, b, x, y, lb, rb and start
    // (Back with it): one row a kind of KitPadLabels.
    static const char* const labels[][7] = {
        {"A", "B", "X", "Y", "LB", "RB", "Start"},
        {"×", "○", "□", "△", "L1", "R1", "Options"},
        {"B", "A", "Y", "X", "L", "R", "+"},
        {"A", "B", "X", "Y", "L", "R", "+"},
    };
    constexpr int kinds = (int)(sizeof labels / sizeof labels[0]);
    int kind = KitPadLabels(), first = PadButtonOfName("a"), at = button - first;
    if (!PadButtonName(button) || at < 0 || at >= 7) {
        snprintf(out, outSize, "-");
        return;
    }
    snprintf(out, outSize, "%s", labels[kind >= 0 && kind < kinds ? kind : 0][at]);
}
