// The game: reads its command line, asks the screen mode (unless it was chosen), then runs until
// the window closes, the player quits or a signal asks it to end.
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "shell/data_check.h"
#include "shell/front_end.h"
#include "shell/game.h"
#include "shell/options.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

GameOptions Options;
InputScript Playback;
int FramesDone;

// The exit status 2 marks a command line or playback that could not be used; the other failures in
// main return 1.
int Fail(const std::string& message) {
    fprintf(stderr, "pakuso: %s\n%s", message.c_str(), OptionsUsage(ProgramGame).c_str());
    return 2;
}

void OnFrameEnd() {
    // The hook gets the number of the frame just finished, counted from 0, and the counter moves
    // on afterwards.
    FrontEndAfterFrame(FramesDone++, Options);
}

} // namespace

int main(int argc, char** argv) {
    KitHostQuitOnSignals();
    std::string error;
    if (!ParseOptions(argc, argv, ProgramGame, &Options, &error))
        return Fail(error);
    if (AnswerHelpOrVersion(Options, ProgramGame) == 0)
        return 0;
    if (!Options.dataFolder.empty() && !ChooseDataFolder(Options.dataFolder, &error))
        return Fail(error);
    if (Options.checkData)
        return CheckDataFolder(Options.checkFolder, "pakuso");
    if (!DataFolderThere("pakuso", true))
        return 1;
    TellLoadFailures("pakuso");
    bool replaying = !Options.replayPath.empty();
    // Runs before the seed is chosen because it is handed Options to write to.
    if (replaying && !LoadPlayback(Options.replayPath, "pakuso", &Options, &Playback, &error))
        return Fail(error);
    // The shift binds tighter than the exclusive or, so the process number goes into the upper
    // bits and two runs started in the same second still differ.
    if (!Options.seedGiven)
        Options.seed = (unsigned)time(nullptr) ^ (unsigned)getpid() << 16;
    KitSeedRandom(Options.seed);
    if (!StartRecordingRun(Options, &error)) {
        fprintf(stderr, "pakuso: %s\n", error.c_str());
        return 1;
    }
    ScreenModeChoice = Options.windowMode;
    // Playback has static storage, so the pointer stays valid for the whole of GameMain.
    BeginPlayback(replaying ? &Playback : nullptr);
    KitHostSetRenderer(Options.renderer);
    FrameEndHook = OnFrameEnd;
    int result = GameMain();
    EndFrontEnd();
    return result == 0 ? 0 : 1;
}
