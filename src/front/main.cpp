// The game: reads its command line, asks the screen mode (unless it was chosen), then runs until
// the window closes, the player quits or a signal asks it to end.
#include "front/front_end.h"
#include "front/options.h"
#include "front/xdg.h"
#include "game/game.h"
#include "game/pacing.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

GameOptions Options;
InputScript Playback;

// Started from the desktop menu the working folder is the home folder: the frame log goes to
// the state folder of the XDG base directories instead ($XDG_STATE_HOME/pakuso, by default
// ~/.local/state/pakuso). Without one the game runs without its log.
void LogInStateFolder() {
    SetFrameLogPath("");
    std::string folder = XdgGameFolder("XDG_STATE_HOME", ".local/state");
    if (!folder.empty())
        SetFrameLogPath((folder + "/txt.txt").c_str());
}

void AfterFrame(int frame, const FrameReport& report) {
    FrontEndAfterFrame(frame, report, Options);
    FrontKeysAfterFrame(frame, report);
}

} // namespace

int main(int argc, char** argv) {
    int status = FrontStartUp(argc, argv, ProgramGame, &Options, &Playback);
    if (status >= 0)
        return status;
    if (Options.desktop)
        LogInStateFolder();
    UseKeySource(Options.replayPath.empty() ? nullptr : &PlaybackKeySource);
    return FrontRun(Options, AfterFrame);
}
