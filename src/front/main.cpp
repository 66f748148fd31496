// The game: reads its command line, asks the screen mode (unless it was chosen), then runs until
// the window closes, the player quits or a signal asks it to end.
#include "front/frame_costs.h"
#include "front/front_end.h"
#include "front/options.h"
#include "front/platform.h"
#include "game/game.h"
#include "game/pacing.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"

#include <cstdio>
#include <string>

namespace {

GameOptions Options;
InputScript Playback;

// The frame log goes beside the program, as it always did, when that folder takes it (a build
// tree, a game unpacked in the home folder); else, and when started from the desktop menu, to the
// user's state folder (UserFolderState: ~/.local/state/pakuso by default, on Windows
// %LOCALAPPDATA%\pakuso). Without either the game runs without its log.
void ChooseFrameLog() {
    if (!Options.frameLogPath.empty()) {
        SetFrameLogPath(Options.frameLogPath.c_str());
        return;
    }
    SetFrameLogPath("");
    char folder[KitPathBytes];
    if (!Options.desktop && KitProgramFolder(folder, sizeof folder) && KitCanWriteIn(folder)) {
        SetFrameLogPath((std::string(folder) + KitSeparator() + "txt.txt").c_str());
        return;
    }
    std::string state = UserGameFolder(UserFolderState);
    if (!state.empty())
        SetFrameLogPath((state + KitSeparator() + "txt.txt").c_str());
}

} // namespace

int main(int argc, char** argv) {
    KitTakeProgramArguments(&argc, &argv);
    int status = FrontStartUp(argc, argv, ProgramGame, &Options, &Playback);
    if (status >= 0)
        return status;
    ChooseFrameLog();
    UseKeySource(Options.replayPath.empty() ? nullptr : &PlaybackKeySource);
    FrameHooks hooks = {};
    if (Options.bench)
        hooks.outputs = [](int, const FrameReport& report) { NoteFrameCost(report); };
    status = FrontRun(Options, hooks);
    if (Options.bench) {
        printf("bench: %s renderer; %s\n", KitHostRendererName(), KitHostVsyncState());
        PrintFrameCosts();
    }
    return status;
}
