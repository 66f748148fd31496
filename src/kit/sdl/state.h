// The SDL kit's shared record: what is up (the window, the renderer, the clock), and whether the
// platform has threads. Only src/kit/sdl includes SDL.
#pragma once

#include "kit/kit.h"
#include "kit/sdl/render.h"

#include <SDL.h>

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

// A web page has no threads (they would need a cross-origin-isolated page, which a plain static
// host does not give): there the kit draws on the game's thread and decodes sounds when loaded.
#ifdef __EMSCRIPTEN__
constexpr bool KitHasThreads = false;
#else
constexpr bool KitHasThreads = true;
#endif

// Every draw made so far is in the frame's pixels, and no kept draw holds a picture: before the
// frame is shown, read or copied from, and before a picture's pixels change.
inline void KitFinishDrawing() {
    if (Kit.render && Kit.render->finish)
        Kit.render->finish(Kit.target);
}
