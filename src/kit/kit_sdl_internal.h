// Shared state of the SDL kit's source files. Only src/kit includes SDL.
#pragma once

#include <SDL.h>

struct KitSdlState {
    bool alive;      // between a successful KitInit and KitEnd
    bool quit;       // a quit was asked for
    bool headless;   // dummy drivers and virtual clock
    bool windowed;   // ChangeWindowMode(1) was called
    bool fullscreen; // current window mode
    int frames;      // frames flipped
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* backBuffer; // 640 x 480 render target all drawing goes to
    SDL_Surface* headlessSurface;
    bool lastFrameKept; // ended: ScreenPixels holds the back buffer as it was at KitEnd
};

extern KitSdlState Kit;

constexpr int KitScreenWidth = 640;
constexpr int KitScreenHeight = 480;

// Internal entry points between the kit's files.
bool KitTextInit();
void KitTextShutdown();
void KitDrawDebugOverlay();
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
