// The renderer seam of the SDL kit. Everything the kit does with pixels goes through the table of
// the renderer in use, chosen when the window is made: the kit's own CPU renderer (drawing each
// call at once on one thread, or keeping a frame's draws and drawing them in bands on several)
// or SDL's renderer. Pictures are made, freed and written by it, the frame is cleared, drawn,
// read back and shown by it; nothing outside the renderers asks which one is in use.
#pragma once

#include "kit/kit.h"
#include "raster/raster.h"

#include <SDL.h>

constexpr int KitScreenWidth = 640;
constexpr int KitScreenHeight = 480;

// A picture as the renderer that made it holds it; only that renderer reads its pixels.
struct KitPicture {
    SDL_Texture* texture; // SDL's renderer
    RasterImage raster;   // the CPU renderer: premultiplied, for its blending
    RasterImage straight; // the CPU renderer: the stored colours, where they differ
    // ... or, until a draw first shows them (an opaque draw), only the pixels whose stored colour
    // is not the premultiplied one, as pairs of index and colour (most pictures are never drawn
    // opaque, and differ only at their soft edges).
    uint32_t* differing;
    int differingCount;
    long long bytes; // what its pixels take, counted in HeldPictureBytes
    // Moves on whenever the pixels are written or freed (KitPictureWillChange): a draw kept for
    // later carries the generation it saw, and is checked against it when it is drawn.
    unsigned generation;
};
inline bool KitPictureValid(const KitPicture& p) {
    return p.texture != nullptr || p.raster.pixels != nullptr;
}

// Where a renderer draws: the kit's own frame, or one the benchmark makes. The CPU renderers draw
// into frame, SDL's renderer into renderer's target.
struct KitRenderTarget {
    RasterImage* frame;
    SDL_Renderer* renderer;
};

// One draw as the renderer takes it: the picture's part worked out in the picture's own pixels,
// and where it goes, in the fields of its kind.
enum class KitDrawKind { Clear, Copy, Turned, Quad, Box, Text };
struct KitCopyAt { // the part with its top-left corner at (x, y)
    int x, y;
};
struct KitTurnedAt { // scaled with its top-left corner at (left, top), turned about its middle
    double left, top, scale, angle;
};
struct KitQuadAt { // stretched over x, y pairs: top-left, top-right, bottom-right, bottom-left
    double corners[8];
};
struct KitBoxAt {
    int x1, y1, x2, y2;
    unsigned colour;
    int fill;
};
struct KitTextAt { // white glyphs tinted by the colour, blended over (or added) at (x, y)
    int x, y;
    unsigned colour;
};
struct KitDraw {
    KitDrawKind kind;
    ImageHandle image;         // the picture's handle, for the benchmark's replays
    const KitPicture* picture; // null for a clear or a box
    SDL_Rect part;             // of the picture's pixels
    int transparent, mirror;
    RasterState state;   // brightness, blending and filter
    unsigned generation; // the picture's when the draw was made
    union {
        KitCopyAt copy;
        KitTurnedAt turned;
        KitQuadAt quad;
        KitBoxAt box;
        KitTextAt text;
    };
};

struct KitRenderer {
    // The frame, made with the window (window: the window's renderer that shows it, or null when
    // headless) and ended with the kit; target is where the kit's own draws go.
    bool (*open)(SDL_Renderer* window, KitRenderTarget* target);
    void (*close)();
    // Ready to draw (SDL's renderer makes its back buffer here): 0, or -1.
    int (*begin)();
    // Whether there is a frame to draw into and read.
    bool (*hasFrame)();
    // Pictures: from a decoded surface, which stays the caller's (keepStraight: a picture not
    // wholly opaque also keeps its stored colours, which opaque draws show as they are); blank;
    // freed. Neither counts the held bytes nor stamps the generation: the kit's pictures do.
    bool (*fromSurface)(SDL_Surface* surface, bool keepStraight, KitPicture* out);
    bool (*blank)(int width, int height, KitPicture* out);
    void (*free)(KitPicture* picture);
    // The frame's rectangle from, copied into the picture at at (both already clipped).
    void (*copyFrame)(SDL_Rect from, const KitPicture& to, SDL_Rect at);
    // The whole frame as 0xAARRGGBB.
    void (*readFrame)(Uint32* pixels);
    // Draws into a target.
    int (*clear)(const KitRenderTarget& t);
    void (*draw)(const KitRenderTarget& t, const KitDraw& d);
    // Draws what it has kept back (null for the renderers that draw at once).
    void (*finish)(const KitRenderTarget& t);
    // Shows the frame in the window, or nothing when headless.
    void (*present)();
};

// The CPU renderer on one thread, the same in bands on several (render_bands.cpp), and SDL's.
extern const KitRenderer KitCpuRenderer, KitBandRenderer, KitSdlRenderer;

// The CPU renderer's one draw, for the bands: into a frame (the band's rows its clip).
void KitCpuDraw(RasterImage* frame, const KitDraw& d);
// Turned pictures drawn once (turned_cache.cpp), for the CPU renderers: a turned draw that a copy
// can stand for (one that blends or adds, so that a clear pixel leaves the target as it is)
// becomes a copy of the turned picture kept for it; false when it cannot (an opaque draw, a
// turned box over 128 pixels a side, or no room that this round's draws do not use).
bool KitTurnedAsCopy(const KitDraw& d, KitDraw* copy);
// The draws made so far are drawn: the turned pictures they used may give up their places.
void KitTurnedDrawsDone();
// Every turned picture forgotten (the renderer closes).
void KitForgetTurned();
// The band renderer's own part of its table.
int KitBandClear(const KitRenderTarget& t);
void KitBandDraw(const KitRenderTarget& t, const KitDraw& d);
void KitBandFinish(const KitRenderTarget& t);
// The threads of the CPU renderer: how many to use when asked for asked (0: PAKUSO_THREADS, else
// as the machine has cores, at most 4); started (fewer when the system gives fewer) and stopped.
int KitDrawThreadsWanted(int asked);
void KitStartDrawThreads(int threads);
void KitStopDrawThreads();
int KitDrawThreads(); // drawing now, the game's thread included
long long KitDrawHelpersCpuUs();
// The drawing time of a frame from which its draws are shared out among the threads (below it the
// game's thread draws them alone: waking helpers costs more than it buys); the value before.
constexpr long long KitShareDrawsAboveUs = 2000;
long long KitShareDrawsAbove(long long us);

// The frame shown in the window's renderer, letterboxed on black (window.cpp): by the
// presenting renderers.
void KitShowFrame(SDL_Texture* frame);
