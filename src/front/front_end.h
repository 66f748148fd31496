// What the game and the headless driver do alike around the game itself: the data folder, the
// recording and the replay of runs, the practice starts, the data check.
#pragma once

#include "front/input_script.h"
#include "front/options.h"

#include <string>

// --help and --version: prints the answer and returns 0; -1 when neither was asked.
int AnswerHelpOrVersion(const GameOptions& options, OptionProgram program);

// The data folder given on the command line: DIR itself, or DIR/dat when there is one.
void ChooseDataFolder(const std::string& dir);

// True when the data folder in use is there: a folder holding at least one of the game's data
// folders. Otherwise says where it looked and how to make the demo data: on standard error, and
// in a message box when the game has a window.
bool DataFolderThere(const char* program, bool messageBox);
// From now on every picture, sound or music file that fails to load is told once, with why, in
// the debug log and on standard error; after the start-up load a summary line follows.
void TellLoadFailures(const char* program);

// Reads a recording or an input script for playing back; a recording's seed and practice start
// go into the options unless they were given there. Warns (on standard error, prefixed by the
// program's name, and in the debug log) when the recording was made with other data.
bool LoadPlayback(const std::string& path, const char* program, GameOptions* options,
                  InputScript* script, std::string* error);
// Starts keeping the run in the options' recording file.
bool StartRecordingRun(const GameOptions& options, std::string* error);

// Before the first frame: the input of frame 0 from the playback, when there is one.
void BeginPlayback(const InputScript* script);
// After every frame: the practice start, the frame's input into the recording, the next frame's
// input from the playback (after its last frame the keyboard and pads take over again).
void FrontEndAfterFrame(int frame, const GameOptions& options);
// Ends the recording (the frame count is written). False when the recording is incomplete (a
// write failed; that was told when it happened).
bool EndFrontEnd();

// Exit statuses of both programs.
enum {
    ExitDone = 0,
    ExitFailed = 1,     // no data folder, a file that cannot be read or written, a recording left
                        // incomplete, problems found by the data check, a game that cannot start
    ExitBadCommand = 2, // the command line is wrong (the usage follows)
    ExitVerdict = 3,    // the driver's soak or autopilot did not hold
};
