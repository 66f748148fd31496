// The SDL kit's life cycle and system services: start and end, the message pump, message boxes,
// the clock, and where load problems are told. What the process does with signals and where the
// question is asked are the platform's own (process_posix.cpp, process_windows.cpp).
#include "kit/sdl/system.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_host.h"
#include "kit/sdl/input.h"
#include "kit/sdl/input_latency.h"
#include "kit/sdl/pictures.h"
#include "kit/sdl/present_timing.h"
#include "kit/sdl/process.h"
#include "kit/sdl/question.h"
#include "kit/sdl/sound.h"
#include "kit/sdl/state.h"
#include "kit/sdl/text.h"
#include "kit/sdl/window.h"

#include <SDL_image.h>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <SDL.h>

KitSdlState Kit;

namespace {

// The words on the question's buttons.
char AnswerYes[64] = "はい (Yes)", AnswerNo[64] = "いいえ (No)";

} // namespace

// 1 Yes, 0 No; -1 when no box can be shown (said on standard error).
int KitShowYesNoBox(const char* caption, const char* text) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, AnswerYes},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, AnswerNo},
    };
    SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION, Kit.window, caption, text, 2, buttons, nullptr};
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        fprintf(stderr, "pakuso: the system can show no box for the screen-mode question (%s)\n",
                SDL_GetError());
        return -1;
    }
    return answer == 1 ? 1 : 0;
}

namespace {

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

int KitInit() {
    if (Kit.alive)
        return 0;
    if (KitSignalledToQuit()) // ended while the screen-mode question was up
        return -1;
    KitKeepLargeBlocksApart();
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
    if (!Kit.headless)
        KitAskPendingQuestion();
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

int KitProcessMessages() {
    if (!Kit.alive)
        return 1;
    KitMarkLoopRunning();
    if (KitSignalledToQuit())
        Kit.quit = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Kit.quit = true;
        } else if (event.type == SDL_WINDOWEVENT &&
                   (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
            Kit.focusLeft = Kit.tellFocusLoss;
        } else if (event.type == SDL_WINDOWEVENT &&
                   event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            KitApplyVsync(); // another refresh, other blanks
        } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            SDL_Keycode key = event.key.keysym.sym;
            bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
                KitToggleFullscreen();
            else if (alt && key == SDLK_F4)
                Kit.quit = true;
        }
        KitInputHandleEvent(event);
        KitNoteInputEvent(event);
    }
    return Kit.quit ? 1 : 0;
}

int KitHostSignalled() {
    return KitSignalledToQuit() ? 1 : 0;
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
    int answer = KitAskQuestion(caption, text);
    if (answer >= 0)
        return answer;
    // A video driver that shows nothing (asked for by name: tests, servers) has no player to ask.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (strstr(driver, "dummy") || strstr(driver, "offscreen"))) {
        fprintf(stderr, "pakuso: %s: %s [SDL_VIDEODRIVER=%s shows nothing: answered No]\n", caption,
                text, driver);
        return 0;
    }
    // The game opens its window, and asks there before anything else (KitInit).
    fprintf(stderr, "pakuso: %s: %s [no system box: asked in the game's window]\n", caption, text);
    KitAskInWindowLater(caption, text, AnswerYes, AnswerNo);
    return 0;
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

int KitHostClockIsVirtual() {
    return Kit.headless || Kit.virtualClock;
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
    if (Kit.headless || !KitHasThreads)
        return;
    // Where the present waits for the display's blank, the wait ends just before it, however long
    // the game asked to wait (no time at all for a frame on its slot's end).
    ms = KitWaitBeforeBlank(ms > 0 ? ms : 0);
    if (ms > 0)
        KitWaitForInput(ms);
    KitNoteWaitEnded();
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
