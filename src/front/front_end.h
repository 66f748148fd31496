// What the game and the headless driver do alike around the game itself: the data folder, the
// recording and the replay of runs, the practice starts, the data check.
#pragma once

#include "front/data_folder.h"
#include "front/exit_status.h"
#include "front/input_script.h"
#include "front/options.h"
#include "game/game.h"
#include "input/key_source.h"

#include <string>

// One line on standard error (prefixed by the program's name) and the same on the screen's debug
// log.
void FrontTell(const std::string& line);
// Whether a recording, an input script or a player of the bots holds the keys now.
bool KeySourcePlaying();

// --help and --version: prints the answer and returns 0; -1 when neither was asked.
int AnswerHelpOrVersion(const GameOptions& options, OptionProgram program);

// From now on every picture, sound or music file that fails to load is told once, with why, in
// the debug log and on standard error; after the start-up load a summary line follows.
void TellLoadFailures(const char* program);

// Reads a recording or an input script for playing back; a recording's seed and practice start
// go into the options unless they were given there. Warns (on standard error, prefixed by the
// program's name, and in the debug log) when the recording was made with other data.
bool LoadPlayback(const std::string& path, const char* program, GameOptions* options,
                  InputScript* script, std::string* error);

// The start-up both programs share, from the command line to the first frame: signals, options
// (with --help and --version), the data folder, the data check, a display (the game), the data
// folder there (said in a message box too by the game), load problems told, the playback read
// (taking its seed and practice start), the random seed (the game's new each run, the driver's
// fixed), the recording started, the renderer. -1 to go on; otherwise the exit status.
int FrontStartUp(int argc, char** argv, OptionProgram program, GameOptions* options,
                 InputScript* playback);
// What a program adds to the end of every frame. The sequence is the same for every program:
// the load summary (once the start-up load is over), the practice start, the frame's input into
// the recording, the options' --boss-life for a fight that has just begun; then the program's
// outputs (screenshots, the trace, timings, the page's captures), which see the frame as the
// game left it; then the key source, which sees the frame, may end the run and gives the next
// frame's keys (the soak player changes the records there: it fells bosses and places the
// player); then the program's last word (the renderer race, the end of a run of so many frames).
struct FrameHooks {
    void (*outputs)(int frame, const FrameReport& report);
    void (*last)(int frame);
};
// The run: the game started in the options' screen mode, frames until the loop ends (each
// followed by the after-frame sequence), the end. The exit status: ExitDone, or ExitFailed when
// the game could not start or the recording is incomplete.
int FrontRun(const GameOptions& options, const FrameHooks& hooks);
// The same run a frame at a time, for a host that calls the game rather than being called (the
// web page's animation callback): FrontBegin starts the game (false when it could not start),
// FrontStep runs one frame and its after-frame sequence (false once the loop ended), FrontFinish
// ends the game and gives the exit status.
bool FrontBegin(const GameOptions& options);
bool FrontStep(const FrameHooks& hooks);
int FrontFinish();

// The playback read by FrontStartUp, as a key source: a recording up to its last frame, an input
// script for ever (keys up to its last line, then none).
void BeginPlayback(const InputScript* script);
extern const KeySource PlaybackKeySource;
// Who holds the keys from the first frame on (null: the keyboard and pads).
void UseKeySource(const KeySource* source);
// The key source's step of the after-frame sequence: it sees the frame, may end the run, and
// gives the next frame's keys (when it has no more, the keyboard and pads take over).
void FrontKeysAfterFrame(int frame, const FrameReport& report);
// Ends the recording (the frame count is written). False when the recording is incomplete (a
// write failed; that was told when it happened).
bool EndFrontEnd();
