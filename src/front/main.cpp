// The game: reads its command line, asks the screen mode (unless it was chosen), then runs until
// the window closes, the player quits or a signal asks it to end.
#include "front/front_end.h"
#include "front/options.h"
#include "front/xdg.h"
#include "game/game.h"
#include "game/pacing.h"
#include "kit/kit.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

GameOptions Options;
InputScript Playback;

// The frame log goes beside the program, as it always did, when that folder takes it (a build
// tree, a game unpacked in the home folder); else, and when started from the desktop menu, to the
// state folder of the XDG base directories ($XDG_STATE_HOME/pakuso, by default
// ~/.local/state/pakuso). Without either the game runs without its log.
void ChooseFrameLog() {
    if (!Options.frameLogPath.empty()) {
        SetFrameLogPath(Options.frameLogPath.c_str());
        return;
    }
    SetFrameLogPath("");
    char folder[KitPathBytes];
    if (!Options.desktop && KitProgramFolder(folder, sizeof folder) && access(folder, W_OK) == 0) {
        SetFrameLogPath((std::string(folder) + "/txt.txt").c_str());
        return;
    }
    std::string state = XdgGameFolder("XDG_STATE_HOME", ".local/state");
    if (!state.empty())
        SetFrameLogPath((state + "/txt.txt").c_str());
}

} // namespace

int main(int argc, char** argv) {
    int status = FrontStartUp(argc, argv, ProgramGame, &Options, &Playback);
    if (status >= 0)
        return status;
    ChooseFrameLog();
    UseKeySource(Options.replayPath.empty() ? nullptr : &PlaybackKeySource);
    return FrontRun(Options, FrameHooks{});
}
