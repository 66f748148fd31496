/*
 * Glue around the game's main loop: it finds the data folder, tells of files that fail to load,
 * feeds scripted or recorded input and records new runs. File-level state holds one playback and
 * one tally of load failures at a time. BeginPlayback sets the input of frame 0 before the game
 * runs, then FrontEndAfterFrame sets that of frame N + 1 at the end of frame N. ChooseDataFolder
 * has to come before LoadPlayback and StartRecordingRun, as both take a digest of the folder that
 * is current when they run.
 */
#include "shell/front_end.h"

#include "game_state/input.h"
#include "game_state/shell.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "shell/game.h"
#include "shell/practice.h"
#include "shell/recording.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Borrowed from the caller of BeginPlayback, so that script must stay alive until EndFrontEnd
// clears the pointer.
const InputScript* Playback;
bool PlaybackOver;
const char* Program = "pakuso";
int LoadFailures;
bool SummaryTold;
constexpr int MaxToldFiles = 512;
unsigned ToldFiles[MaxToldFiles]; // hashes of the files told already
int ToldCount;

// Reads the bytes as unsigned char so that a path with non-ASCII bytes hashes the same whether or
// not char is signed; the unsigned product simply wraps.
unsigned HashPath(const char* path) {
    unsigned h = 2166136261u;
    for (const unsigned char* p = (const unsigned char*)path; *p; p++)
        h = (h ^ *p) * 16777619u;
    return h;
}

// Called by the kit for a load problem. Only the path decides whether it was told before, so a
// second problem with the same file stays silent.
void TellLoadFailure(const char* path, const char* what) {
    unsigned h = HashPath(path);
    for (int i = 0; i < ToldCount; i++)
        if (ToldFiles[i] == h)
            return;
    // With the table full, a new path is still counted and printed, just not remembered.
    if (ToldCount < MaxToldFiles)
        ToldFiles[ToldCount++] = h;
    LoadFailures++;
    KitDebugPrint("%s: %s\n", path, what);
    fprintf(stderr, "%s: %s: %s\n", Program, path, what);
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void FeedPlayback(int frame) {
    if (!Playback || PlaybackOver)
        return;
    // A recording ends after its own frame count or, if that is negative, after its last frame
    // with input: lastFrame 99 gives over at frame 100. A plain script is never over and keeps
    // control for the whole run.
    bool over = Playback->recording
                    ? frame >= (Playback->frames >= 0 ? Playback->frames : Playback->lastFrame + 1)
                    : false;
    if (over) {
        PlaybackOver = true;
        // Everything is released first, so no key of the last recorded frame is left set when live
        // input takes over.
        char none[256] = {};
        KitHostSetKeys(none);
        KitHostSetPadBits(0);
        KitHostScriptInput(0); // the keyboard and pads take over
        return;
    }
    char keys[256];
    int pad = 0;
    ScriptKeysForFrame(*Playback, frame, keys, &pad);
    KitHostSetKeys(keys);
    KitHostSetPadBits(pad);
}

} // namespace

int AnswerHelpOrVersion(const GameOptions& options, OptionProgram program) {
    if (options.help)
        printf("%s", OptionsUsage(program).c_str());
    else if (options.version)
        printf("%s %s\n", program == ProgramGame ? "pakuso" : "pakuso-headless", GameVersion());
    // 0 doubles as the exit code for a question answered; -1 tells the caller to go on.
    return options.help || options.version ? 0 : -1;
}

bool DataFolderThere(const char* program, bool messageBox) {
    if (IsDirectory(KitDataFolder()))
        return true;
    char places[3][KitPathBytes];
    int n = KitDataFolderPlaces(places, 3);
    std::string text = "No data folder was found. The game looked in:\n";
    for (int i = 0; i < n; i++)
        text += std::string("  ") + places[i] + "\n";
    text += "Make the demo data with \"pakuso-mkdat DIR\" (it writes DIR/dat), then start the game "
            "with \"--data DIR\", or put your own data folder in one of those places.";
    fprintf(stderr, "%s: %s\n", program, text.c_str());
    if (messageBox)
        KitMessageBox("Pakuso: no data", text.c_str());
    return false;
}

void TellLoadFailures(const char* program) {
    Program = program;
    LoadFailures = ToldCount = 0;
    SummaryTold = false;
    KitHostListenToLoadProblems(TellLoadFailure);
}

bool ChooseDataFolder(const std::string& dir, std::string* error) {
    if (!IsDirectory(dir)) {
        *error = "no data folder " + dir;
        return false;
    }
    // The folder may be the data folder itself or its parent. If DIR/dat exists it wins over DIR.
    std::string inner = dir + "/dat";
    KitSetDataFolder(IsDirectory(inner) ? inner.c_str() : dir.c_str());
    return true;
}

bool LoadPlayback(const std::string& path, const char* program, GameOptions* options,
                  InputScript* script, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read the input file " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!ParseInputScript(text.str(), script, error)) {
        *error = path + ": " + *error;
        return false;
    }
    if (!script->recording)
        return true;
    // A seed from the command line beats the recorded one. The options are changed in place, so
    // the caller must seed the random numbers after this call.
    if (script->hasSeed && !options->seedGiven) {
        options->seed = script->seed;
        options->seedGiven = true;
    }
    // Stage and boss flag are taken together or not at all, so the two never come from different
    // sources.
    if (script->startStage >= 0 && options->startStage < 0) {
        options->startStage = script->startStage;
        options->startAtBoss = script->startAtBoss;
    }
    std::string digest = DataFolderDigest(KitDataFolder());
    // Other data is no failure: it is only told, and playback goes on.
    if (!script->dataDigest.empty() && script->dataDigest != digest) {
        fprintf(stderr, "%s: %s was recorded with other data (%s, this folder is %s); playing on\n",
                program, path.c_str(), script->dataDigest.c_str(), digest.c_str());
        KitDebugPrint("the recording was made with other data\n");
    }
    return true;
}

bool StartRecordingRun(const GameOptions& options, std::string* error) {
    if (options.recordPath.empty())
        return true;
    // Built from the options after LoadPlayback may have filled them, so recording a run that is
    // itself a playback notes the seed and start really used.
    RecordingHeader header = {options.seed, DataFolderDigest(KitDataFolder()), options.startStage,
                              options.startAtBoss};
    return StartRecording(options.recordPath, header, error);
}

void BeginPlayback(const InputScript* script) {
    Playback = script;
    PlaybackOver = false;
    if (!script)
        return;
    KitHostScriptInput(1);
    FeedPlayback(0);
}

void FrontEndAfterFrame(int frame, const GameOptions& options) {
    if (FrameSceneRan == SceneLoad && LoadFailures > 0 && !SummaryTold) {
        KitDebugPrint("%d data files could not be loaded; \"pakuso --check-data\" lists every "
                      "problem\n",
                      LoadFailures);
        fprintf(stderr,
                "%s: %d data files could not be loaded; \"pakuso --check-data\" lists "
                "every problem\n",
                Program, LoadFailures);
        SummaryTold = true;
    }
    PracticeAfterFrame(options.startStage, options.startAtBoss);
    // This frame's input is recorded before the next frame's is fed below. Positive KeyState
    // entries count as held and are stored as 1.
    if (Recording()) {
        char keys[256];
        for (int k = 0; k < 256; k++)
            keys[k] = KeyState[k] > 0 ? 1 : 0;
        RecordFrame(frame, keys, PadBitsRead);
    }
    FeedPlayback(frame + 1);
}

void EndFrontEnd() {
    EndRecording();
    Playback = nullptr;
}
