// The time from a key's or a pad button's event to the present of the first frame that read it,
// kept for the window's bench; and the frame's wait, which takes the first event that comes
// during it from the system at once, so that its time is when it came, not when the next frame
// looked.
#include "kit/sdl/input_latency.h"
#include "kit/kit_host.h"
#include "kit/sdl/state.h"

#include <SDL.h>
#include <initializer_list>

namespace {

constexpr int MaxPending = 16;   // events of one frame measured (more are rare)
constexpr int MaxSamples = 8192; // the last ones kept
Uint32 Pending[MaxPending];
int PendingCount;
int Samples[MaxSamples];
int SampleCount; // all taken so far; the last MaxSamples are kept

// Whether SDL waits for the window system's events itself; elsewhere (the off-screen and KMSDRM
// drivers) it would look every millisecond, and the wait is a plain sleep.
bool WaitsOnEvents() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!Kit.window || !driver)
        return false;
    for (const char* known : {"x11", "wayland", "windows", "cocoa"})
        if (SDL_strcmp(driver, known) == 0)
            return true;
    return false;
}

bool IsInput(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return !e.key.repeat;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        return true;
    default:
        return false;
    }
}

} // namespace

void KitNoteInputEvent(const SDL_Event& event) {
    if (IsInput(event) && PendingCount < MaxPending)
        Pending[PendingCount++] = event.common.timestamp;
}

void KitNoteFramePresented() {
    Uint32 now = SDL_GetTicks();
    for (int i = 0; i < PendingCount; i++)
        Samples[SampleCount++ % MaxSamples] = (int)(now - Pending[i]);
    PendingCount = 0;
}

void KitWaitForInput(int ms) {
    Uint32 until = SDL_GetTicks() + (Uint32)ms;
    // Waits on the window system's events; an event (or any already queued) ends this part.
    if (!WaitsOnEvents()) {
        SDL_Delay((Uint32)ms);
        return;
    }
    bool came = SDL_WaitEventTimeout(nullptr, ms) == 1;
    // The wait marked the end of a round of events, as a poll does: the next frame's poll would
    // stop there, before what came during the wait, and take it a frame late.
    SDL_FlushEvent(SDL_POLLSENTINEL);
    int left = (int)(until - SDL_GetTicks());
    if (came && left > 0)
        SDL_Delay((Uint32)left);
}

int KitHostInputLatencies(int* ms, int most) {
    int kept = SampleCount < MaxSamples ? SampleCount : MaxSamples;
    int n = kept < most ? kept : most;
    for (int i = 0; i < n; i++)
        ms[i] = Samples[(SampleCount - n + i) % MaxSamples];
    return n;
}
