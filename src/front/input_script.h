// Scripted input, and recordings of runs: lines "FIRST[-LAST] KEY[,KEY...]" holding keys (by
// their names: left, z, lctrl, ...) and pad buttons (pad0 .. pad15) from frame FIRST to LAST
// inclusive; '#' begins a comment. A recording made with --record
// is such a script whose header comments say what the run needs to play again the same:
//   # pakuso recording 1
//   # game 1.0.0
//   # seed 12345
//   # data 0123456789abcdef
//   # start-boss 2          (a practice start, when the run was one)
//   # language en           (the language of the run, when it was not Japanese)
//   # mods DIR, DIR         (the mods laid over the data folder, when there were any)
//   # map left=left ... jump=x attack=z,c ... pad.jump=x ...   (the roles' keys and buttons)
//   # frames 4711           (written when the recording ends normally)
// A crash report (front/crash_report.h) is such a recording, its keys up to the frame the game
// broke in, its header marked "# report crash", and after the keys:
//   # crash SIGSEGV frame 4710
//   # platform linux x86_64, # program, # renderer, # threads   (what it ran on)
//   # backtrace            (the rest of the file: the program's own lines, not read)
#pragma once

#include "input/bindings.h"

#include <string>
#include <vector>

struct ScriptedPress {
    int first, last; // frames, inclusive
    int scanCode;    // a key, or -1
    int padButton;   // a pad button 0..15, or -1
};

struct InputScript {
    std::vector<ScriptedPress> presses;
    bool recording = false; // the header of a recording was found
    std::string game;
    unsigned seed = 0;
    bool hasSeed = false;
    std::string dataDigest;
    int startStage = -1;
    bool startAtBoss = false;
    std::string language; // "" when the header does not say (Japanese)
    std::string mods;     // as the header names them
    int frames = -1;      // the frames the recording holds, -1 when it does not say
    int lastFrame = -1;   // the last frame any line names
    Bindings bindings = DefaultBindings(); // the keys of the roles, from a "# map" header line
    bool hasBindings = false;
    bool cutShort = false;    // its last line was cut (a full disk): left out
    bool crashReport = false; // "# report crash" in the header
    int crashFrame = -1;      // a crash report's: the frame the game broke in
    std::string crash;        // and how ("SIGSEGV")
};

// A script names frames up to a day of play, and is no larger than a day's recording.
constexpr int MaxScriptFrame = 24 * 60 * 60 * 60;
constexpr long MaxScriptBytes = 64L << 20;

// Parses a whole script; false with a message naming the line on a malformed one. A last line
// without its line feed that does not read (or any such line of a recording) is a line cut short
// by a full disk or a crash: it is left out and cutShort says so.
bool ParseInputScript(const std::string& text, InputScript* script, std::string* error);
// Fills the 256 key entries and the pad buttons held in the given frame.
void ScriptKeysForFrame(const InputScript& script, int frame, char* keys256, int* padBits);
