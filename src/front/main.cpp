// The game: reads its command line, asks the screen mode (unless it was chosen), then runs until
// the window closes, the player quits or a signal asks it to end.
#include "front/data_check.h"
#include "front/front_end.h"
#include "front/options.h"
#include "game/game.h"
#include "game/pacing.h"
#include "kit/kit.h"
#include "kit/kit_host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

GameOptions Options;
InputScript Playback;
int FramesDone;

int BadCommand(const std::string& message) {
    fprintf(stderr, "pakuso: %s\n%s", message.c_str(), OptionsUsage(ProgramGame).c_str());
    return ExitBadCommand;
}

int Failed(const std::string& message) {
    fprintf(stderr, "pakuso: %s\n", message.c_str());
    return ExitFailed;
}

bool Set(const char* name) {
    const char* value = getenv(name);
    return value && *value;
}

// Without a display SDL would fall back to an off-screen driver and the game would run unseen.
// SDL_VIDEODRIVER chosen on purpose (the dummy driver of the tests, kmsdrm on a console) is
// respected.
bool DisplayThere() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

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

void OnFrameEnd() {
    FrontEndAfterFrame(FramesDone++, Options);
}

} // namespace

int main(int argc, char** argv) {
    KitHostQuitOnSignals();
    std::string error;
    if (!ParseOptions(argc, argv, ProgramGame, &Options, &error))
        return BadCommand(error);
    if (AnswerHelpOrVersion(Options, ProgramGame) == 0)
        return ExitDone;
    if (!Options.dataFolder.empty())
        ChooseDataFolder(Options.dataFolder);
    if (Options.checkData)
        return CheckDataFolder(Options.checkFolder, "pakuso");
    if (!DisplayThere())
        return Failed("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                      "set); start the game in a desktop session");
    if (!DataFolderThere("pakuso", true))
        return ExitFailed;
    TellLoadFailures("pakuso");
    bool replaying = !Options.replayPath.empty();
    if (replaying && !LoadPlayback(Options.replayPath, "pakuso", &Options, &Playback, &error))
        return Failed(error);
    if (!Options.seedGiven)
        Options.seed = (unsigned)time(nullptr) ^ (unsigned)getpid() << 16;
    KitSeedRandom(Options.seed);
    if (!StartRecordingRun(Options, &error))
        return Failed(error);
    if (Options.desktop)
        LogInStateFolder();
    ScreenModeChoice = Options.windowMode;
    BeginPlayback(replaying ? &Playback : nullptr);
    KitHostSetRenderer(Options.renderer);
    FrameEndHook = OnFrameEnd;
    int result = GameMain();
    bool recorded = EndFrontEnd();
    if (result != 0)
        return ExitFailed;
    return recorded ? ExitDone : ExitFailed;
}
