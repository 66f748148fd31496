// Keeping a run as it is played: the recording file (an input script with a header, see
// front/input_script.h), written as the game runs and flushed every second, so that a crash or a
// closed window still leaves everything up to that moment.
#pragma once

#include "game_state/languages.h"

#include <string>
#include <vector>

struct RecordingHeader {
    unsigned seed;
    std::string dataDigest;
    int startStage; // -1 none
    bool startAtBoss;
    std::string language = LanguageCode(DataLanguage); // written when it is another
    std::vector<std::string> mods;                     // the mods laid, highest first
};

// False with a message ("cannot write PATH: why") when the file cannot be written.
bool StartRecording(const std::string& path, const RecordingHeader& header, std::string* error);
// The keys and pad buttons held in this frame (frames count from 0 without gaps).
void RecordFrame(int frame, const char* keys256, int padBits);
// Writes what is pending and the frame count, and closes the file. False when any write failed
// (a full disk): the recording is incomplete.
bool EndRecording();
bool Recording();

// The session's keys kept in memory from its start, for a crash report: the same text as a
// recording's (its header, the lines of keys; changes only, a day of play fits), with no
// allocation as the game runs. RecordFrame keeps each frame's keys in it too.
void KeepSession(const RecordingHeader& header);
bool KeepingSession();
// Inside a crash handler (only what is safe there): writes through KitCrashWrite the kept text,
// the run in progress, the frame in progress with the keys it read, "# frames N" (the frames the
// keys cover: frame + 1, fewer when the keeping filled its memory) and "# crash NAME frame F".
void WriteKeptSession(int frame, const char* keys256, int padBits, const char* crash);
// The first write that failed is told at once, on standard error and in the debug log, naming
// the file; the game plays on and writes nothing more to it. Told through this, once.
typedef void (*RecordingProblemListener)(const char* what);
void ListenToRecordingProblems(RecordingProblemListener listener);

// A digest of the files of a data folder the game may read (names and bytes): 16 hex digits, the
// same for the same files wherever the folder is. Only pictures, sounds, music and text files in
// the game's folders (img, se, bgm, csv, mapdat, blockmat), three folders deep at most, plain
// files inside the folder (a link out of it is not read), each read no further than the largest
// file the game takes, and so many of them at most: its cost is bounded whatever the folder holds.
std::string DataFolderDigest(const std::string& folder);
// The digest of what the game reads: the data folder's alone, or with the folders laid over it
// (each one's digest in their order) when there are any.
std::string DataViewDigest();
