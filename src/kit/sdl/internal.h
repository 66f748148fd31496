// Shared state of the SDL kit's source files. Only src/kit/sdl includes SDL.
#pragma once

#include "kit/kit.h"
#include "kit/sdl/render.h"
#include "raster/raster.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

struct Mix_Chunk;

struct KitSdlState {
    bool alive;         // between a successful KitInit and KitEnd
    bool quit;          // a quit was asked for
    bool headless;      // dummy drivers and virtual clock
    bool virtualClock;  // frame n ends at n * 1000/60 ms (headless, or asked by the host)
    bool windowed;      // ChangeWindowMode(1) was called
    bool fullscreen;    // current window mode
    int frames;         // frames flipped
    bool focusLeft;     // the window lost the focus since the keys were last read
    bool tellFocusLoss; // the game hears of it (the "focuslost" key); on unless the player said no
    SDL_Window* window; // null when headless
    SDL_Renderer* renderer; // the window's: shows the frame (and draws it, for SDL's renderer)
    bool lastFrameKept;     // ended: KitScreenPixels holds the frame as it was at KitEnd
    int rendererAsked;      // KitHostRenderer...: what the front end asked for
    const struct KitRenderer* render; // the renderer in use (chosen with the window)
    KitRenderTarget target;           // where its draws of the game's frame go
};

extern KitSdlState Kit;

// The kit's blend modes and the rasteriser's, one for one.
inline RasterBlend RasterBlendOf(int kitMode) {
    return kitMode == KitBlendAlpha ? RasterBlendAlpha
           : kitMode == KitBlendAdd ? RasterBlendAdd
                                    : RasterBlendNone;
}
inline int KitBlendOf(RasterBlend mode) {
    return mode == RasterBlendAlpha ? KitBlendAlpha
           : mode == RasterBlendAdd ? KitBlendAdd
                                    : KitBlendNone;
}

// A web page has no threads (they would need a cross-origin-isolated page, which a plain static
// host does not give): there the kit draws on the game's thread and decodes sounds when loaded.
#ifdef __EMSCRIPTEN__
constexpr bool KitHasThreads = false;
#else
constexpr bool KitHasThreads = true;
#endif

// The pixels of every picture held, in bytes.
extern long long HeldPictureBytes;
// A picture made by the renderer in use from the surface's pixels (which stay the caller's), with
// a generation of its own; false when nothing could be made. keepStraight: see KitRenderer.
bool KitPictureFromSurface(SDL_Surface* surface, KitPicture* out, bool keepStraight = false);
// The one way to write or free a picture's pixels: every kept draw is drawn first (the band
// renderer reads its pictures only when the frame is needed), then the picture's generation moves
// on. KitPictureFree and the copies of the frame into pictures go through it.
void KitPictureWillChange(KitPicture* picture);
// A generation no picture has had (for pictures the renderers make of their own).
unsigned KitNewPictureGeneration();
void KitPictureFree(KitPicture* picture);
// The current brightness, blend mode and filter, which every draw takes.
const RasterState& KitRasterState();

// The picture table (pictures.cpp): one slot a handle; the cells of one picture share its pixels.
struct KitImageSlot {
    KitPicture picture; // shared by the cells of one picture
    SDL_Rect rect;      // the cell's part of the picture
    bool owner;         // frees the picture at the end
};
// The slot of a handle that holds a picture, or null.
KitImageSlot* KitImageOf(ImageHandle image);
// What the kit's parts hold, for KitHostMemoryInUse: the text cache's pictures, the sounds loaded
// and decoded ahead, the turned pictures, the pictures' stored colours.
long long KitTextCacheBytes();
long long KitSoundBytes();
long long KitSoundAheadBytes();
long long KitTurnedBytes();
long long KitStoredColourBytes();
// The picture's stored colours made whole, for a draw that shows them (an opaque one), where the
// picture keeps only those that differ from its premultiplied pixels.
void KitShowStoredColours(ImageHandle image);

// Every draw made so far is in the frame's pixels, and no kept draw holds a picture: before the
// frame is shown, read or copied from, and before a picture's pixels change.
inline void KitFinishDrawing() {
    if (Kit.render && Kit.render->finish)
        Kit.render->finish(Kit.target);
}

// The window, the renderer and its frame (window.cpp): made as the renderer choice says, at
// KitInit, and ended at KitEnd (after the pictures); the frame read back into KitScreenPixels
// (0xAARRGGBB) for screenshots and the last frame's.
bool KitOpenWindow();
void KitCloseWindow();
// With no window manager to do it, the window is moved and sized to fill the screen or back to
// its place in a window (after each change of Kit.fullscreen; the place is remembered before).
void KitRememberWindowedPlace();
void KitPlaceWindowWithoutManager();
void KitReadBackBuffer();
extern Uint32 KitScreenPixels[KitScreenWidth * KitScreenHeight];
void KitToggleFullscreen();

// The draws of a frame, kept for the side-by-side benchmark (bench.cpp): set by it while it
// keeps them, null otherwise.
extern void (*KitDrawKeeper)(const KitDraw& d);
// The picture table, for the benchmark: how many slots, and one slot's picture and rectangle.
int KitImageCount();
KitPicture* KitImagePicture(int image, SDL_Rect* rect);

// Internal entry points between the kit's files.
bool KitTextInit();
// The file of the named font face, or of a Japanese gothic face when there is no such face.
bool KitFindFontFile(const char* name, char* file, int fileSize);
// The screen-mode question in a system box with the game's Yes and No: 1 Yes, 0 No, -1 when no
// box can be shown (said on standard error).
int KitShowYesNoBox(const char* caption, const char* text);
// The question kept to be asked in the game's own window once it is open (question_window.cpp),
// and asked: a Yes turns the window to full screen. Nothing when none is kept.
void KitAskInWindowLater(const char* caption, const char* text, const char* yes, const char* no);
void KitAskPendingQuestion();
// The platform's process (process_posix.cpp, process_windows.cpp): the question asked where a
// signal to end the game also takes it down (1, 0, or -1 when no box can be shown), whether such
// a signal came, the question in the game's window up or not (a signal then ends the game as it
// does in play), the message loop's start (a signal before it ends the process at once), and the
// heap's large blocks given back.
int KitAskQuestion(const char* caption, const char* text);
void KitQuestionInWindow(int up);
bool KitSignalledToQuit();
void KitMarkLoopRunning();
void KitKeepLargeBlocksApart();
// A file opened for SDL to read (fonts, the icon) through the kit's own file opening; null when it
// cannot be opened (SDL_GetError says why). Closing it closes the file.
SDL_RWops* KitReadingRwops(const char* path);
SDL_RWops* KitWritingRwops(const char* path); // created or emptied
void KitTextShutdown();
void KitDrawDebugOverlay();
// An Ogg Vorbis file's sound in the mixer's format (rate, format, channels), decoded no further
// than a little over maxMs (a stream longer than that is refused with tooLong, before anything is
// converted for the mixer); null with why not, or null with no problem where the kit leaves Ogg
// Vorbis to SDL_mixer (the web page). Locks nothing: safe on any thread.
Mix_Chunk* KitDecodeVorbis(const std::vector<unsigned char>& bytes, long long maxMs, int rate,
                           Uint16 format, int channels, const char* tooLong, const char** problem);
// Samples of a format, channels and rate of their own as a chunk in the mixer's; null when SDL
// cannot convert them.
Mix_Chunk* KitChunkFromSamples(const void* samples, size_t bytes, SDL_AudioFormat from,
                               int fromChannels, int fromRate, int rate, Uint16 format,
                               int channels);
// A WAV file read by KitReadWave (kit/sound_format.h), in the mixer's format; null when it does
// not decode or SDL cannot convert it.
struct KitWave;
Mix_Chunk* KitDecodeWave(const KitWave& wave, int rate, Uint16 format, int channels);
// A compressed WAV's samples (A-law, µ-law, ADPCM) decoded by libsndfile to 16 bits, channels
// interleaved, at the file's own rate; false when they do not decode.
bool KitDecodeWaveSamples(const KitWave& wave, std::vector<int16_t>* samples);
// A JPEG file (checked by KitPictureKind) decoded by libjpeg into a surface of SDL_image's layout;
// null when it does not decode, with KitJpegCutShort in *problem when its coded data ends before
// the picture does (libjpeg only warns of that and paints the rest grey).
SDL_Surface* KitDecodeJpeg(const unsigned char* data, unsigned long size, const char** problem);
extern const char* const KitJpegCutShort;
// Input events as they are taken (their times), the frame as it is presented (each event taken
// since then measured), and the frame's wait, which takes the first event that comes at once.
void KitNoteInputEvent(const SDL_Event& event);
void KitNoteFramePresented();
void KitWaitForInput(int ms);
// The present's wait for the display's blank: chosen when the window opens and when it moves to
// another display; the present's start and end and the frame's wait noted, and the wait's length
// moved to end just before the frame's blank.
void KitApplyVsync();
void KitNotePresentStarts();
void KitNotePresentEnded();
int KitWaitBeforeBlank(int ms);
void KitNoteWaitEnded();
// The files a host brings after the start: whether one is still coming, the host told that the
// game wants it, and the sounds loaded from it decoded (and started, where they play) once it came.
bool KitFileComing(const char* path);
void KitWantFile(const char* path);
void KitSoundFileCame(const char* path);
void KitSoundInit();
void KitSoundShutdown();
void KitInputInit();
void KitInputShutdown();
void KitInputHandleEvent(const SDL_Event& event);
void KitImagesShutdown();
// Tells the data check (when it listens) what is wrong with a file the game asked for.
void KitTellLoadProblem(const char* path, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Resolves a "dat/..." path; prints nothing. False when the path is refused.
bool KitDataPath(const char* path, char* out, int outSize);

// Time spent in drawing (the renderer may rasterise queued draws at any later draw call or at
// the flip): every drawing entry point holds one of these for its duration.
extern Uint64 KitDrawTicks;
extern int KitDrawDepth; // only the outermost timer counts: drawing calls drawing
struct KitDrawTimer {
    Uint64 start = KitDrawDepth++ == 0 ? SDL_GetPerformanceCounter() : 0;
    ~KitDrawTimer() {
        if (--KitDrawDepth == 0)
            KitDrawTicks += SDL_GetPerformanceCounter() - start;
    }
};
