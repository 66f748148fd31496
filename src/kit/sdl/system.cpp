// The SDL kit's life cycle and system services: start and end, the message pump and the
// signals that end the game, message boxes, the clock, and where load problems are told.
#include "kit/kit.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_host.h"
#include "kit/sdl/internal.h"

#include <SDL_image.h>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdlib>
#include <cstring>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

KitSdlState Kit;

namespace {

volatile sig_atomic_t SignalledToQuit;

volatile sig_atomic_t LoopRunning; // the kit is up: a signal asks the game to end
volatile sig_atomic_t QuestionUp;  // the screen-mode question is on the screen, in a child

void OnQuitSignal(int sig) {
    if (!LoopRunning && !QuestionUp)
        _exit(128 + sig); // nothing to save yet
    SignalledToQuit = 1;
}

// The words on the question's buttons.
char AnswerYes[64] = "はい (Yes)", AnswerNo[64] = "いいえ (No)";

// 1 Yes, 0 No (also when no box can be shown: said on standard error).
int ShowYesNoBox(const char* caption, const char* text) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, AnswerYes},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, AnswerNo},
    };
    SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION, Kit.window, caption, text, 2, buttons, nullptr};
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        fprintf(stderr, "pakuso: %s: %s [no message box could be shown (%s): answered No]\n",
                caption, text, SDL_GetError());
        return 0;
    }
    return answer == 1 ? 1 : 0;
}

// SDL shows a message box through a process of its own (zenity, or a child that draws it), which
// a signal to the game alone would leave on the screen. The box is asked for in a child in a
// process group of its own; a signal ends that whole group, and the game then ends as at any
// other moment.
int AskInChild(const char* caption, const char* text) {
    QuestionUp = 1;
    fflush(stderr);
#ifdef __linux__
    prctl(PR_SET_CHILD_SUBREAPER, 1); // SDL's own child comes back to the game to be reaped
#endif
    pid_t child = fork();
    if (child < 0) { // no child to be had: asked here
        QuestionUp = 0;
        return ShowYesNoBox(caption, text);
    }
    if (child == 0) {
        setpgid(0, 0);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        _exit(ShowYesNoBox(caption, text) == 1 ? 0 : 1);
    }
    setpgid(child, child);
    int status = 0, waited = 0;
    bool ended = false;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (SignalledToQuit && !ended) {
            kill(-child, SIGTERM);
            ended = true;
        }
        if (ended && ++waited == 50) // a second: it would not go
            kill(-child, SIGKILL);
        usleep(20000);
    }
    // What is left of the group once its leader ended (SDL's child, killed with it).
    for (int tries = 0; tries < 50; tries++) {
        pid_t left = waitpid(-child, nullptr, WNOHANG);
        if (left < 0)
            break;
        if (left == 0)
            usleep(20000);
    }
#ifdef __linux__
    prctl(PR_SET_CHILD_SUBREAPER, 0);
#endif
    QuestionUp = 0;
    return !SignalledToQuit && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
}

// A DISPLAY whose server is gone (a broken ssh -X, an old tmux environment) or a WAYLAND_DISPLAY
// without its runtime folder: SDL falls back to a driver that shows nothing, and the game would
// run unseen until killed. Those drivers are taken only when SDL_VIDEODRIVER asks for them.
bool DisplayReached() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (strcmp(driver, "offscreen") != 0 && strcmp(driver, "dummy") != 0))
        return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && strstr(asked, driver))
        return true;
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    fprintf(stderr,
            "pakuso: no display to open a window on (%s%s%s%s%s cannot be reached); start the game "
            "in a desktop session\n",
            x && *x ? "DISPLAY=" : "", x && *x ? x : "", x && *x && wayland && *wayland ? ", " : "",
            wayland && *wayland ? "WAYLAND_DISPLAY=" : "", wayland && *wayland ? wayland : "");
    return false;
}

} // namespace

void KitHostSetHeadless(int headless) {
    Kit.headless = headless != 0;
}

void ChangeWindowMode(int windowed) {
    Kit.windowed = windowed != 0;
}

// The C library's heap hands large blocks (pictures, decoded sounds) back to the system when they
// are freed. By itself glibc raises that threshold each time such a block is freed, up to 32 MB,
// after which a freed track's samples stay in the heap, resident: a whole game then held 50 MB
// it no longer used.
void KeepLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

int KitInit() {
    if (Kit.alive)
        return 0;
    if (SignalledToQuit) // ended while the screen-mode question was up
        return -1;
    KeepLargeBlocksApart();
    if (Kit.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!Kit.headless) {
        // The window's class, as the desktop entry names it (StartupWMClass) and, on Wayland, its
        // file: the desktop shows the entry's name and icon for the window. Set by hand wins.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", "pakuso", 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "io.github.pakuso.pakuso", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        fprintf(stderr, "pakuso: cannot open the game window (%s); is a display available?\n",
                SDL_GetError());
        return -1;
    }
    if (!Kit.headless && !DisplayReached()) {
        SDL_Quit();
        return -1;
    }
    if (!KitOpenWindow()) {
        fprintf(stderr, "pakuso: cannot create the game window: %s\n", SDL_GetError());
        KitCloseWindow();
        SDL_Quit();
        return -1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    Kit.alive = true;
    if (!Kit.headless)
        fprintf(stderr, "pakuso: drawing with the %s renderer\n", KitHostRendererName());
    Kit.lastFrameKept = false;
    if (!KitTextInit())
        fprintf(stderr, "pakuso: no usable font found; texts will not show\n");
    KitSoundInit();
    KitInputInit();
    return 0;
}

void KitEnd() {
    if (!Kit.alive)
        return;
    // The frame in which the game ends can still be looked at (a screenshot of the last frame).
    if (Kit.render->hasFrame()) {
        KitReadBackBuffer();
        Kit.lastFrameKept = true;
    }
    KitInputShutdown();
    KitSoundShutdown();
    KitTextShutdown();
    KitImagesShutdown();
    KitCloseWindow();
    IMG_Quit();
    SDL_Quit();
    Kit.alive = false;
}

void KitHostQuitOnSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // A closed terminal (SIGHUP) or a closed pipe on the output (SIGPIPE) ends the game as
    // Ctrl+C does, the recording finished.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaction(sig, &action, nullptr);
}

int KitProcessMessages() {
    if (!Kit.alive)
        return 1;
    LoopRunning = 1;
    if (SignalledToQuit)
        Kit.quit = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Kit.quit = true;
        } else if (event.type == SDL_WINDOWEVENT &&
                   (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
            Kit.focusLeft = Kit.tellFocusLoss;
        } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            SDL_Keycode key = event.key.keysym.sym;
            bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
                KitToggleFullscreen();
            else if (alt && key == SDLK_F4)
                Kit.quit = true;
        }
        KitInputHandleEvent(event);
    }
    return Kit.quit ? 1 : 0;
}

void KitHostRequestQuit() {
    Kit.quit = true;
}

int KitHostFrameCount() {
    return Kit.frames;
}

void KitHostSetAnswers(const char* yes, const char* no) {
    snprintf(AnswerYes, sizeof AnswerYes, "%s", yes ? yes : "");
    snprintf(AnswerNo, sizeof AnswerNo, "%s", no ? no : "");
}

int KitAskYesNo(const char* caption, const char* text) {
    if (Kit.headless)
        return 0;
    return AskInChild(caption, text);
}

int KitHostSignalled() {
    return SignalledToQuit ? 1 : 0;
}

void KitMessageBox(const char* caption, const char* text) {
    if (Kit.headless) {
        KitDebugPrint("[%s] %s\n", caption, text);
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, Kit.window) != 0)
        fprintf(stderr, "pakuso: %s: %s\n", caption, text);
}

// Milliseconds since the process first asked. SDL's own counter starts again at every SDL_Init,
// and the quit scene ends the kit in the middle of a frame: the frame pacing would then wait for
// the whole time the game had run. This clock never starts again.
void KitHostUseVirtualClock(int on) {
    Kit.virtualClock = on != 0;
}

int KitNowMs() {
    if (Kit.headless || Kit.virtualClock)
        return (int)(Kit.frames * (1000.0 / 60.0));
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return (int)duration_cast<milliseconds>(steady_clock::now() - origin).count();
}

void KitSleepMs(int ms) {
    // In a web page the page's animation callback paces the frames; a sleep would only block it.
    if (Kit.headless || ms <= 0 || !KitHasThreads)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

static KitLoadProblemListener LoadProblemListener;

void KitHostListenToLoadProblems(KitLoadProblemListener listener) {
    LoadProblemListener = listener;
}

void KitTellLoadProblem(const char* path, const char* format, ...) {
    if (!LoadProblemListener)
        return;
    char what[200];
    va_list args;
    va_start(args, format);
    vsnprintf(what, sizeof what, format, args);
    va_end(args);
    LoadProblemListener(path, what);
}

bool KitDataPath(const char* path, char* out, int outSize) {
    return KitResolveDataPath(path, out, outSize) == 0;
}
