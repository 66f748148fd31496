/*
 * Turns a text of frame ranges and key names into a flat list of presses, then works out from that
 * list which keys are held in a given frame. Parsing gives every key of a line its own entry with
 * the line's range. The lookup scans the whole list and keeps no state, so frames may be asked for
 * in any order.
 */
#include "shell/headless/input_script.h"

#include "shell/input.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

struct KeyName {
    const char* name;
    int scanCode;
};

const KeyName KeyNames[] = {
    {"left", ScanLeft}, {"up", ScanUp}, {"right", ScanRight},    {"down", ScanDown},
    {"z", ScanZ},       {"x", ScanX},   {"lctrl", ScanLeftCtrl}, {"lshift", ScanLeftShift},
    {"esc", ScanEsc},
};

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    // The cast matters: isspace is undefined for the negative values a plain char can have.
    while (a < b && isspace((unsigned char)s[a]))
        a++;
    while (b > a && isspace((unsigned char)s[b - 1]))
        b--;
    return s.substr(a, b - a);
}

// Digits only, so signs and blanks fail. At most nine of them, so the largest value, 999999999,
// fits an int and atoi cannot overflow.
bool ParseFrame(const std::string& s, int* frame) {
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (!isdigit((unsigned char)c))
            return false;
    *frame = atoi(s.c_str());
    return true;
}

} // namespace

int ScriptKeyCode(const std::string& name) {
    for (const KeyName& key : KeyNames)
        if (name == key.name)
            return key.scanCode;
    return -1;
}

bool ParseInputScript(const std::string& text, InputScript* script, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        line = Trim(line);
        if (line.empty())
            continue;
        // The first blank ends the frame part, so "10-20 left, z" works but "10 - 20 z" fails with
        // an unknown key "- 20 z".
        size_t space = line.find_first_of(" \t");
        std::string frames = line.substr(0, space);
        std::string keys = space == std::string::npos ? "" : Trim(line.substr(space));
        int first = 0, last = -1;
        size_t dash = frames.find('-');
        // A single frame is parsed into both ends: "5 z" gives 5 to 5. Only the first dash splits,
        // so "1-2-3" fails on "2-3".
        bool ok = dash == std::string::npos
                      ? ParseFrame(frames, &first) && ParseFrame(frames, &last)
                      : ParseFrame(frames.substr(0, dash), &first) &&
                            ParseFrame(frames.substr(dash + 1), &last);
        if (!ok || last < first || keys.empty()) {
            *error = "line " + std::to_string(number) + ": expected FIRST[-LAST] KEY[,KEY...]";
            return false;
        }
        std::istringstream names(keys);
        std::string name;
        while (std::getline(names, name, ',')) {
            name = Trim(name);
            int code = ScriptKeyCode(name);
            if (code < 0) {
                *error = "line " + std::to_string(number) + ": unknown key '" + name + "'";
                return false;
            }
            // Added to what the script already holds; on a later error the presses read so far
            // remain in it.
            script->presses.push_back({first, last, code});
        }
    }
    return true;
}

void ScriptKeysForFrame(const InputScript& script, int frame, char* keys256) {
    // Cleared first, so a key is up unless some range covers the frame. Overlapping ranges for one
    // key do no harm.
    memset(keys256, 0, 256);
    for (const ScriptedPress& press : script.presses)
        if (frame >= press.first && frame <= press.last)
            keys256[press.scanCode] = 1;
}
