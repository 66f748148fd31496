// The game in a web page. The page's animation callback steps the game: the frame clock says how
// many frames the display's time holds, and each is the same frame the desktop runs (input, the
// scene, the flip), drawn by the game's own CPU renderer on the game's one thread. Its command
// line comes from the page's address (practice starts, a seed, and for tests an input script
// and the frames whose pixels the page wants).
#include "front/front_end.h"
#include "front/layers.h"
#include "front/options.h"
#include "front/player_settings.h"
#include "front/touch.h"
#include "front/web/frame_clock.h"
#include "game/game.h"
#include "game/pacing.h"
#include "game/sound.h"
#include "game_state/flow.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "input/bindings.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/screen_fit.h"
#include "numbers/digest.h"

#include <cstdio>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

GameOptions Options;
InputScript Playback;
FrameClock Clock;
unsigned Pixels[640 * 480];
// --bench: each frame's drawing time in microseconds, for the page's benchmark.
constexpr int BenchFrames = 8192;
int DrawMicros[BenchFrames];

void HandToPage(int frame) {
    if (KitHostReadScreen(Pixels) == 0)
        EM_ASM({ Module.pakusoCapture($0, HEAPU32.subarray($1 >> 2, ($1 >> 2) + 640 * 480)); },
               frame, Pixels);
}

// The page's outputs of a frame: its drawing time, its pixels when the page asked for them.
void Outputs(int frame, const FrameReport&) {
    if (Options.bench && frame >= 0 && frame < BenchFrames)
        DrawMicros[frame] = (int)KitHostTakeDrawMicros();
    for (int wanted : Options.captureFrames)
        if (wanted == frame)
            HandToPage(frame);
}

const FrameHooks Hooks = {Outputs, nullptr};

// The player's settings live in the browser's storage for the page's address, read at the next
// visit (a browser that keeps none, or a private window, starts from the defaults each time).
std::string StoredSettings() {
    const char* text = emscripten_run_script_string(
        "(function () { try { return localStorage.getItem('pakuso.settings') || ''; }"
        " catch (e) { return ''; } })()");
    return text ? text : "";
}

bool StoreSettings(const std::string& text) {
    return EM_ASM_INT(
               {
                   try {
                       localStorage.setItem("pakuso.settings", UTF8ToString($0));
                       return 1;
                   } catch (e) {
                       return 0;
                   }
               },
               text.c_str()) != 0;
}

// The browser takes Esc in full screen: P pauses too.
void PageDefaults(Settings* settings) {
    settings->bindings.keys[BtnPause][1] = ScanP;
}

const SettingsStore PageStore = {StoredSettings, StoreSettings, PageDefaults};

// A language of "auto" is the first of the browser's languages ("fr-FR,fr,en-US") the data
// speaks, told as locales.
void TakeBrowsersLanguage() {
    const char* list = emscripten_run_script_string(
        "(navigator.languages && navigator.languages.join(',')) || navigator.language || ''");
    TellSystemLocale(list);
}

// The game waits for the player's first key, click or button (the page shows it so), which is
// also what the browser waits for before it lets the page sound: the splash is not run unseen.
// A scripted run (the tests) starts at once.
bool Started;

EM_BOOL OnDisplayFrame(double nowMs, void*) {
    if (!Started)
        return EM_TRUE;
    int steps = FrameClockSteps(&Clock, nowMs);
    for (int i = 0; i < steps; i++) {
        TouchFrame();
        if (!FrontStep(Hooks)) {
            int status = FrontFinish();
            EM_ASM({ Module.pakusoEnded($0); }, status);
            return EM_FALSE;
        }
    }
    return EM_TRUE;
}

} // namespace

// What the page tells its tests: the track playing now ("" when none), the frames run so far,
// the scene, where the character stands, and the last frame's pixels (as frame -1).
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* PakusoTrackPlaying() {
    return Music.handle != KitInvalidHandle && KitSoundPlaying(Music.handle) ? MusicTrackName : "";
}
EMSCRIPTEN_KEEPALIVE int PakusoFrames() {
    return KitHostFrameCount();
}
EMSCRIPTEN_KEEPALIVE int PakusoScene() {
    return GameScene;
}
EMSCRIPTEN_KEEPALIVE double PakusoPlayerX() {
    return PlayerState.x;
}
EMSCRIPTEN_KEEPALIVE double PakusoPlayerY() {
    return PlayerState.y;
}
// The page's touch controls and taps on the picture (at a point of the 640 x 480 picture).
EMSCRIPTEN_KEEPALIVE void PakusoTouchRole(int role, int down) {
    TouchHoldRole(role, down != 0);
}
EMSCRIPTEN_KEEPALIVE void PakusoTouchDown(int x, int y) {
    TouchDown(x, y);
}
EMSCRIPTEN_KEEPALIVE void PakusoTouchUp(int x, int y) {
    TouchUp(x, y);
}
// The digest of the game's trigonometry, as the headless driver's --numbers-digest prints it.
EMSCRIPTEN_KEEPALIVE const char* PakusoNumbersDigest() {
    static char text[17];
    snprintf(text, sizeof text, "%016llx", (unsigned long long)NumbersDigest());
    return text;
}
EMSCRIPTEN_KEEPALIVE void PakusoGrab() {
    HandToPage(-1);
}
EMSCRIPTEN_KEEPALIVE int PakusoDrawMicros(int frame) {
    return frame >= 0 && frame < BenchFrames ? DrawMicros[frame] : -1;
}
// The page's side of the player: the first input starts the game; a hidden tab, a lost focus or
// a full screen left pauses it where the game allows a pause.
EMSCRIPTEN_KEEPALIVE void PakusoStart() {
    if (!Started)
        ResetFrameClock(&Clock);
    Started = true;
}
EMSCRIPTEN_KEEPALIVE int PakusoStarted() {
    return Started ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void PakusoLookAway() {
    KitHostWindowLeft();
}
// The music the page brings after the start: each file named before the game runs, and told when
// it is in the page's file system.
EMSCRIPTEN_KEEPALIVE void PakusoFileComing(const char* path) {
    KitHostFileComing(path);
}
EMSCRIPTEN_KEEPALIVE void PakusoFileCame(const char* path) {
    KitHostFileCame(path);
}
// The page's area of w x h device pixels, laid out by the player's fit as a window is: the
// picture's rectangle in it (x, y, w, h), and whether it is smoothed there. Where it is no whole
// step the canvas takes the picture at the whole step above (drawn sharp by the game), which the
// browser smooths to the rectangle; else the canvas is the picture, scaled by whole steps.
EMSCRIPTEN_KEEPALIVE const int* PakusoFit(int w, int h) {
    static int laid[5];
    KitScreenFit fit = KitFitScreen(w, h, KitHostFitMode());
    int scale = fit.smooth ? fit.prescale : 1;
    KitHostSetOutputSize(640 * scale, 480 * scale);
    laid[0] = fit.rect.x;
    laid[1] = fit.rect.y;
    laid[2] = fit.rect.w;
    laid[3] = fit.rect.h;
    laid[4] = fit.smooth ? 1 : 0;
    return laid;
}
}

int main(int argc, char** argv) {
    TakeBrowsersLanguage();
    // The file the game asks for first comes first.
    KitHostListenToWantedFiles(
        [](const char* path) { EM_ASM({ Module.pakusoWant(UTF8ToString($0)); }, path); });
    UseSettingsStore(&PageStore);
    int status = FrontStartUp(argc, argv, ProgramWeb, &Options, &Playback);
    if (status >= 0)
        return status;
    // The game's own renderer on one thread gives the desktop's pixels; the page scales the
    // 640 x 480 canvas. A page has no files to log frames into.
    KitHostSetRenderer(KitHostRendererCpu);
    KitHostSetDrawThreads(1);
    KitHostSetWindowScale(1);
    SetFrameLogPath("");
    Options.screenMode = ScreenModeWindow;
    KitHostTellFocusLoss(1); // looking away pauses
    if (!Options.inputPath.empty()) {
        Started = true;
        // A scripted run (the tests) counts time as the headless driver does, so that even the
        // frames-per-second text is the same.
        KitHostUseVirtualClock(1);
        UseKeySource(&PlaybackKeySource);
    }
    ResetFrameClock(&Clock);
    if (!FrontBegin(Options))
        return FrontFinish();
    HintMusic(); // the title's track: the page brings it first
    emscripten_request_animation_frame_loop(OnDisplayFrame, nullptr);
    return 0; // the runtime lives on: the page's callbacks run the game
}
