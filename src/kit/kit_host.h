// What the front ends (the game's own main and the headless driver) set up in the kit beyond
// the operations the game calls. Nothing here includes SDL.
#pragma once

#include "kit/kit.h"

#include <cstdint>

// Headless: SDL's dummy video and audio drivers, drawing into a picture (by the renderer
// KitHostSetRenderer chose), a virtual clock
// (frame n ends at n * 1000/60 ms, no sleeping), sounds tracked in virtual time, scripted
// keyboard, message boxes answered at once. Call before KitInit.
void KitHostSetHeadless(int headless);
// The virtual clock of a headless run (frame n ends at n * 1000/60 ms) in a real window, so a
// scripted run shows the same frames-per-second text as headless (the web page's tests).
void KitHostUseVirtualClock(int on);

// Which renderer draws the frame; before KitInit. Auto: the CPU renderer when headless, and in
// a window when the only renderer is a software one; otherwise SDL's renderer (the GPU).
enum { KitHostRendererAuto = 0, KitHostRendererCpu = 1, KitHostRendererSdl = 2 };
void KitHostSetRenderer(int renderer);
// How many threads the CPU renderer draws on: 1 draws every call at once on the game's thread;
// more keep a frame's draws and draw them in bands of rows shared out among the threads, with
// the same pixels. 0 (the default): PAKUSO_THREADS if set, else one a core, at most 4. Before
// KitInit.
void KitHostSetDrawThreads(int threads);
// The processor time the renderer's helper threads have used since they started, in
// microseconds (the game's own thread is measured by KitThreadCpuUs); 0 with one thread.
long long KitHostDrawHelpersCpuUs();
// The processor time the game's thread has spent showing frames so far (the finished picture
// handed to the system's graphics driver and presented: on a software GL driver most of a
// frame's cost), in microseconds.
long long KitHostPresentCpuUs();
// Whether the clock is virtual (headless, or asked for): frame n ends at n * 1000/60 ms.
int KitHostClockIsVirtual();
// The last input latencies measured (at most most of them, oldest first) into ms: for each key and
// pad event, the milliseconds from its time to the present of the first frame that read it. The
// count.
int KitHostInputLatencies(int* ms, int most);
// The window's first size: 640 x 480 times scale (1 to 4; made smaller, and said on standard
// error, when the screen's usable area does not hold it), or 0 for the largest of 1 and 2 that
// fits with the window's frame. Before KitInit, or while the game runs: a window (not one in full
// screen) then takes its new size at once.
void KitHostSetWindowScale(int scale);
// The largest window scale (1 to 4) the screen's usable area holds; 4 without a screen.
int KitHostLargestWindowScale();
// The screen mode while the game runs, as Alt+Enter switches it: full screen (1) or a window (0).
// Nothing without a window (headless).
void KitHostSetFullscreen(int on);
int KitHostFullscreen();
// How the picture fills the screen in full screen and a window of another size: auto (whole
// steps where a step of 2 or more fits, else as high as the screen keeping the 4:3 shape), whole
// steps only, or fill. Any time.
enum { KitHostFitAuto = 0, KitHostFitWhole = 1, KitHostFitFill = 2 };
void KitHostSetFit(int fit);
int KitHostFitMode();
// Whether the present waits for the display's blank (no tearing): auto where the display's
// refresh is a whole multiple of 60 Hz (each frame then shown once at 60 Hz, twice at 120), on at
// any refresh that does not slow the game, or off. The frame's wait then ends just before the
// blank, so the wait for it adds no frame. Any time; nothing headless or in a page (the browser
// shows the frames at its own refresh).
enum { KitHostVsyncAuto = 0, KitHostVsyncOn = 1, KitHostVsyncOff = 2 };
void KitHostSetVsync(int vsync);
// What the window does, for the bench: "vsync at 60 Hz, each frame shown once", ...
const char* KitHostVsyncState();
// The size of what the frame is shown on, in pixels, for a host that lays it out itself (the
// page's canvas); the frame is laid on it by the fit as in a window.
void KitHostSetOutputSize(int w, int h);
// Headless runs read no pad unless asked: then the first game controller is opened and read as in
// the window, hot-plugging included (tests of the controller path). Before KitInit.
void KitHostReadPads(int read);
// "cpu" or "sdl" (the renderer chosen, once the kit is up), with a few words on why and, for the
// CPU renderer, its threads.
const char* KitHostRendererName();

// The keys held from now on (256 entries indexed by PC set-1 scan code) and the pad's buttons,
// read instead of the keyboard and the pad when headless or while the input is scripted (a
// replay in the window).
void KitHostSetKeys(const char* keys256);
void KitHostSetPadBits(int bits);
void KitHostScriptInput(int scripted);
// A key held (down 1) or let go (0) by the platform's own controls, as if on the keyboard (a
// page's touch controls): read with the keyboard's keys, never in place of a script's. Holds
// of one key add up: it is up when each has let it go.
void KitHostHoldKey(int scan, int down);
// Whether the platform draws touch controls of its own (a page on a touch screen), and their
// size and opacity in percent.
int KitHostTouchControls();
void KitHostSetTouchLook(int sizePercent, int opacityPercent);
// Whether the window's losing the focus (or being minimised) reaches the game, as the key
// "focuslost" held for one frame (it opens the pause menu where the game allows one). Before
// KitInit; off until asked.
void KitHostTellFocusLoss(int tell);
// The words on the buttons of KitAskYesNo's box (by default "はい (Yes)" and "いいえ (No)"); the
// texts are copied. Any time.
void KitHostSetAnswers(const char* yes, const char* no);
// The player looked away in a way the window's own events do not tell (a web page hidden, its
// full screen left): told as the window's losing the focus.
void KitHostWindowLeft();

// Ctrl+C, SIGTERM, SIGHUP and SIGPIPE end the game cleanly: the next KitProcessMessages reports a
// quit (before the kit is up, the process ends at once). Call first thing in main.
void KitHostQuitOnSignals();
// 1 once Ctrl+C or SIGTERM asked the game to end (KitInit then starts nothing: the run ends).
int KitHostSignalled();
// Headless: KitProcessMessages reports a quit from now on.
void KitHostRequestQuit();
// The number of frames flipped so far.
int KitHostFrameCount();
// Writes the back buffer (the frame as last flipped) to a PNG file, or to a file of its 8-bit red,
// green and blue bytes, row after row, where the path ends in ".rgb". 0 on success.
int KitHostSaveScreenshot(const char* path);

// Copies the back buffer into 640 x 480 pixels 0xRRGGBB. 0 on success.
int KitHostReadScreen(unsigned* pixels);

// Pictures and sounds the kit holds now (a soak run checks that they stay flat).
int KitHostLivePictures();
int KitHostLiveSounds();

// The CPU renderers' turned pictures drawn once and reused: turned draws served from them, turned
// anew into them, drawn without them (no room, or not a kind they serve); the pictures held now
// and at most, and their bytes.
struct KitHostTurnedStats {
    long long hits, misses, skipped;
    int held, heldMost;
    long long bytes, bytesMost;
};
void KitHostTurnedPictures(KitHostTurnedStats* stats);
// Whether the turned pictures are kept and reused (the default) or every turned draw is turned
// anew (to compare the two: the same bytes).
void KitHostReuseTurnedPictures(int on);

// What the kit holds now, by owner, in bytes: the pictures (premultiplied, with their stored
// colours where kept: whole, or the pixels that differ), of which the stored colours; the
// sounds loaded (effects and music) and those decoded ahead of their load; the text cache's
// pictures; the turned pictures.
struct KitHostMemory {
    long long pictures, storedColours, sounds, soundsAhead, texts, turned;
};
void KitHostMemoryInUse(KitHostMemory* memory);

// Microseconds spent drawing since the last call (rasterising included).
long long KitHostTakeDrawMicros();

// Debug-log lines written since the last KitHostClearFrameDebugLines.
int KitHostFrameDebugLineCount();
const char* KitHostFrameDebugLine(int index);
void KitHostClearFrameDebugLines();
// A line on the on-screen debug log only, for a front end that tells standard error itself.
void KitHostScreenLog(const char* text);
// Keep the debug log off standard error (the headless driver's trace carries it).
void KitHostQuietDebugLog(int quiet);

// The data check hears why a picture or a sound did not load, or loaded only in part.
typedef void (*KitLoadProblemListener)(const char* path, const char* what);
void KitHostListenToLoadProblems(KitLoadProblemListener listener);

// Files a host brings after the game has started (a page fetches its music while the game runs),
// by the paths the game names them ("dat/bgm/ttl_0.ogg"), at most 64. Until one comes, a sound
// loaded from it is held silent and told as no problem; it plays from its start when its file
// comes, if it was playing then, and is said to play all along. Files named but never brought
// are missing as ever once the host says they came.
void KitHostFileComing(const char* path);
void KitHostFileCame(const char* path);
// The host hears each time the game asks for a file still coming (to load it, or as the next it
// will load), so that it can bring that one first.
typedef void (*KitWantedFileListener)(const char* path);
void KitHostListenToWantedFiles(KitWantedFileListener listener);

// The random numbers' seed, once before the run (KitRandom's sequence follows from it).
void KitSeedRandom(uint32_t seed);

// The first character of a UTF-8 text that the font has no glyph for (drawn as an empty box), as
// its code point; 0 when it has them all (or there is no such font). For the data check.
unsigned KitHostFirstMissingGlyph(FontHandle font, const char* utf8);
// The face the game's texts are drawn in, by its family's name ("IPAPGothic", "Noto Sans CJK KR"):
// every font the game opened is opened again in it, at its size (the debug overlay keeps the
// game's own). "" or null: the game's own face. Asked before the kit starts, it is taken when it
// does. False where the system has no such face: the game's own draws them.
bool KitHostSetTextFace(const char* family);
