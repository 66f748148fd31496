// The SDL kit under an X server with no window manager (a kiosk, a bare X desktop): nobody
// answers SDL's request for full screen, and the window would keep its size and place while SDL
// takes it for the screen's, so the picture would be drawn cut and off-centre. There the kit
// moves and sizes the window itself, to the screen and back to where it was.
#include "kit/sdl/state.h"
#include "kit/sdl/window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <SDL.h>

namespace {

SDL_Rect WindowedPlace; // where the window was before it filled the screen
bool WindowedPlaceKnown;

// A window manager names its window on the root window (the EWMH check).
bool WindowManagerThere(Display* display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                  XA_WINDOW, &type, &format, &count, &after, &data);
    bool there = read == Success && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return there;
}

} // namespace

void KitRememberWindowedPlace() {
    if (!Kit.window || Kit.fullscreen)
        return;
    SDL_GetWindowPosition(Kit.window, &WindowedPlace.x, &WindowedPlace.y);
    SDL_GetWindowSize(Kit.window, &WindowedPlace.w, &WindowedPlace.h);
    WindowedPlaceKnown = true;
}

void KitPlaceWindowWithoutManager() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!Kit.window || !SDL_GetWindowWMInfo(Kit.window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    if (WindowManagerThere(display))
        return;
    SDL_Rect place;
    int index = SDL_GetWindowDisplayIndex(Kit.window);
    if (Kit.fullscreen) {
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &place) != 0)
            return;
    } else if (WindowedPlaceKnown) {
        place = WindowedPlace;
    } else { // it opened on the whole screen: back to its first size, in the middle
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &screen) != 0)
            return;
        SDL_GetWindowSize(Kit.window, &place.w, &place.h);
        place.x = screen.x + (screen.w - place.w) / 2;
        place.y = screen.y + (screen.h - place.h) / 2;
    }
    Window window = info.info.x11.window;
    XMoveResizeWindow(display, window, place.x, place.y, (unsigned)place.w, (unsigned)place.h);
    XRaiseWindow(display, window);
    XSync(display, False);
}
