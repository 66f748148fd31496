// Crash reports: every run keeps its keys from the start (front/recording.h), and a crash writes
// them to the state folder with what it broke of, as a recording that plays the game back to the
// very frame ($XDG_STATE_HOME/pakuso/crashes/, %LOCALAPPDATA%\pakuso\crashes\): "# crash SIGSEGV
// frame N", the platform, the program, the renderer and its threads, then the backtrace (the
// file's format: front/input_script.h). At most ten are kept; the next start says where a new one
// is and how to send it. Replayed with "pakuso-headless --replay REPORT" (or the game's --replay).
#pragma once

#include "front/options.h"
#include "front/recording.h"

#include <string>

// Keeps the run's keys from now on and arms the report: its folder made, the oldest reports
// beyond nine removed (this run's would be the tenth), those the last starts left and no start
// has told yet told (on standard error, and with tellInWindow in the game's window once it is
// up). Nothing is kept where the state folder cannot be made (said on standard error).
void ArmCrashReports(const RecordingHeader& header, const char* program, bool tellInWindow);
// What the report says the run ran on, once the kit is up (the renderer chosen, its threads).
void NoteCrashFacts(const char* program);
// The frame the game is running: the one a crash breaks in.
void NoteFrameInProgress(int frame);
// The reports' folder ("" when there is none) and the newest report in it.
std::string CrashReportFolder();
// A crash report loaded for replay that is cut short or damaged is refused: "" when it is whole,
// else why (the script parsed; nothing is said of a recording or a script).
std::string CrashReportProblem(const struct InputScript& report);
// Called just before a replayed report's crash frame runs: "break ReachedCrashFrame" in a
// debugger stops there.
void ReachedCrashFrame(int frame);
