// Scripted input for the headless driver: lines "FIRST[-LAST] KEY[,KEY...]", '#' comments.
#pragma once

#include <string>
#include <vector>

struct ScriptedPress {
    int first, last; // frames, inclusive
    int scanCode;
};

struct InputScript {
    std::vector<ScriptedPress> presses;
};

// The PC set-1 scan code of a key name (left, up, right, down, z, x, lctrl, lshift, esc), or -1.
int ScriptKeyCode(const std::string& name);
// Parses a whole script; false with a message naming the line on a malformed one.
bool ParseInputScript(const std::string& text, InputScript* script, std::string* error);
// Fills the 256 key entries held in the given frame.
void ScriptKeysForFrame(const InputScript& script, int frame, char* keys256);
