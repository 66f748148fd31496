// Shared state of the SDL kit's source files. Only src/kit/sdl includes SDL.
#pragma once

#include "kit/kit.h"
#include "raster/raster.h"

#include <SDL.h>
#include <vector>

struct Mix_Chunk;

// Where a renderer draws.
struct KitRenderTarget {
    RasterImage* frame;     // the CPU renderer's frame
    SDL_Renderer* renderer; // SDL's renderer, drawing into its render target
};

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
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* backBuffer; // 640 x 480 render target all drawing goes to
    SDL_Surface* headlessSurface;
    bool lastFrameKept;     // ended: ScreenPixels holds the back buffer as it was at KitEnd
    int rendererAsked;      // KitHostRenderer...: what the front end asked for
    bool cpu;               // the kit's own CPU renderer draws the frame into screen
    RasterImage screen;     // the CPU renderer's frame, 640 x 480
    SDL_Texture* streaming; // the CPU renderer in a window: the frame's texture, one upload a frame
    const struct KitRenderer* draw; // what the draw calls go to (chosen with the window)
    KitRenderTarget target;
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

constexpr int KitScreenWidth = 640;
constexpr int KitScreenHeight = 480;

// A picture as the renderer in use holds it: an SDL texture, or pixels (premultiplied, owned)
// for the CPU renderer.
struct KitPicture {
    SDL_Texture* texture;
    RasterImage raster;   // premultiplied, for the CPU renderer's blending
    RasterImage straight; // the stored colours, where they differ (see KitPictureFromSurface)
    long long bytes;      // what its pixels take, counted in HeldPictureBytes
};
// The pixels of every picture held, in bytes.
extern long long HeldPictureBytes;
// Takes the surface's pixels; false when nothing could be made. The surface stays the caller's.
// With keepStraight, a picture that is not wholly opaque also keeps its stored colours for the
// CPU renderer's opaque draws, which show them as they are (premultiplying darkens them, and
// turns a clear pixel black). The game draws whole pictures opaque, never cells of a sheet.
bool KitPictureFromSurface(SDL_Surface* surface, KitPicture* out, bool keepStraight = false);
// The pixels a CPU draw reads: the stored colours for an opaque draw when they were kept.
inline const RasterImage& KitDrawSource(const KitPicture& p, int transparent) {
    return !transparent && p.straight.pixels ? p.straight : p.raster;
}
void KitPictureFree(KitPicture* picture);
inline bool KitPictureValid(const KitPicture& p) {
    return p.texture != nullptr || p.raster.pixels != nullptr;
}
// The current brightness, blend mode and filter, as the CPU renderer takes them.
const RasterState& KitRasterState();

// The picture table (pictures.cpp): one slot a handle; the cells of one picture share its pixels.
struct KitImageSlot {
    KitPicture picture; // shared by the cells of one picture
    SDL_Rect rect;      // the cell's part of the picture
    bool owner;         // frees the picture at the end
};
// The slot of a handle that holds a picture, or null.
KitImageSlot* KitImageOf(ImageHandle image);
inline RasterRect KitPart(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

// What draws the draw calls: the kit's CPU renderer (render_cpu.cpp) into a frame of pixels, or
// SDL's renderer (render_sdl.cpp) into its render target. The draw calls work out the picture's
// part and place, the renderer puts it there; nothing else differs between the two.
struct KitRenderer {
    int (*clear)(const KitRenderTarget& t);
    // A part of a picture with its top-left corner at (x, y), mirrored left-right when asked.
    void (*part)(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part, int x, int y,
                 int mirror, int transparent, const RasterState& s);
    // Scaled with its top-left corner at (left, top), turned about the scaled part's middle.
    void (*turned)(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part, double left,
                   double top, double scale, double angle, int mirror, int transparent,
                   const RasterState& s);
    // Stretched over four corners (x, y pairs: top-left, top-right, bottom-right, bottom-left).
    void (*quad)(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part,
                 const double corners[8], int transparent, const RasterState& s);
    void (*box)(const KitRenderTarget& t, int x1, int y1, int x2, int y2, unsigned colour, int fill,
                const RasterState& s);
    // White glyphs tinted by the colour, blended over (or added) at (x, y).
    void (*text)(const KitRenderTarget& t, const KitPicture& glyphs, int x, int y, unsigned colour,
                 const RasterState& s);
    // Draws what it has kept back (null for the renderers that draw at once).
    void (*finish)(const KitRenderTarget& t);
};
// How the CPU renderers draw text: the white glyphs tinted by the colour and the multiplier,
// blended over (or added).
RasterState KitTextState(const RasterState& s, unsigned colour);
// The CPU renderer, the same on several cores (render_bands.cpp), and SDL's.
extern const KitRenderer KitCpuRenderer, KitBandRenderer, KitSdlRenderer;
// Every draw made so far is in the frame's pixels, and no kept draw holds a picture: before the
// frame is shown, read or copied from, and before a picture's pixels are freed.
inline void KitFinishDrawing() {
    if (Kit.draw && Kit.draw->finish)
        Kit.draw->finish(Kit.target);
}
// The threads of the CPU renderer: how many to use when asked for asked (0: PAKUSO_THREADS, else
// as the machine has cores, at most 4); started (fewer when the system gives fewer) and stopped.
int KitDrawThreadsWanted(int asked);
void KitStartDrawThreads(int threads);
void KitStopDrawThreads();
int KitDrawThreads(); // drawing now, the game's thread included

// The window and the frame (window.cpp): made as the renderer choice says, at KitInit; the frame
// read back into KitScreenPixels (0xAARRGGBB) for screenshots and copies.
bool KitOpenWindow();
// Frees the texture of the sharp fill (before the renderer goes).
void KitForgetSharpTexture();
// With no window manager to do it, the window is moved and sized to fill the screen or back to
// its place in a window (after each change of Kit.fullscreen; the place is remembered before).
void KitRememberWindowedPlace();
void KitPlaceWindowWithoutManager();
void KitReadBackBuffer();
extern Uint32 KitScreenPixels[KitScreenWidth * KitScreenHeight];
void KitToggleFullscreen();

// The draw calls of a frame, kept for the side-by-side benchmark (bench.cpp).
enum { KitDrawCallImage, KitDrawCallRotated, KitDrawCallPart, KitDrawCallQuad, KitDrawCallBox };
struct KitDrawArgs {
    double v[10];
};
// Set by the renderer race while it keeps a frame's draw calls; null otherwise.
extern void (*KitDrawKeeper)(int op, int image, const KitDrawArgs& args);
inline void KitRecordDraw(int op, int image, const KitDrawArgs& args) {
    if (KitDrawKeeper)
        KitDrawKeeper(op, image, args);
}
// A kept draw call on a renderer and target with a draw state: the one path of the game's draws
// and of the benchmark's replays. slot is null for a box.
void KitRunDrawCall(const KitRenderer& r, const KitRenderTarget& t, const RasterState& s, int op,
                    const KitImageSlot* slot, const KitDrawArgs& args);
// The picture table, for the benchmark: how many slots, and one slot's picture and rectangle.
int KitImageCount();
KitPicture* KitImagePicture(int image, SDL_Rect* rect);

// Internal entry points between the kit's files.
bool KitTextInit();
// The file of the named font face, or of a Japanese gothic face when there is no such face.
bool KitFindFontFile(const char* name, char* file, int fileSize);
void KitTextShutdown();
void KitDrawDebugOverlay();
// An Ogg Vorbis file's sound in the mixer's format (rate, format, channels), decoded no further
// than a little over maxMs; null with why not, or null with no problem where the kit leaves Ogg
// Vorbis to SDL_mixer (the web page). Locks nothing: safe on any thread.
Mix_Chunk* KitDecodeVorbis(const std::vector<unsigned char>& bytes, long long maxMs, int rate,
                           Uint16 format, int channels, const char** problem);
// Samples of a format, channels and rate of their own as a chunk in the mixer's; null when SDL
// cannot convert them.
Mix_Chunk* KitChunkFromSamples(const void* samples, size_t bytes, SDL_AudioFormat from,
                               int fromChannels, int fromRate, int rate, Uint16 format,
                               int channels);
// A WAV file read by KitReadWave (kit/sound_format.h), in the mixer's format; null when SDL cannot
// convert it.
struct KitWave;
Mix_Chunk* KitDecodeWave(const KitWave& wave, int rate, Uint16 format, int channels);
// Whether a JPEG's coded data covers its whole picture (decoded once with libjpeg, which only
// warns of a file cut short and paints the rest grey).
bool KitJpegDecodesWhole(const unsigned char* data, unsigned long size);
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
