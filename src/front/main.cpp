// The game: reads its command line, asks the screen mode (unless it was chosen), then runs until
// the window closes, the player quits or a signal asks it to end.
#include "front/front_end.h"
#include "front/options.h"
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
    std::string base;
    const char* state = getenv("XDG_STATE_HOME");
    const char* home = getenv("HOME");
    if (state && state[0] == '/')
        base = state;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.local/state";
    else
        return;
    std::string folder = base + "/pakuso";
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return;
        if (slash == std::string::npos)
            break;
    }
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
