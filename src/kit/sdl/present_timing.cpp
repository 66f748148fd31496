// The present waiting for the display's blank: chosen by the player's setting and the display's
// refresh (again when the window moves to another display), the time each present returned, the
// frame's work before it, and the frame's wait moved to end just before the blank.
#include "kit/sdl/present_timing.h"
#include "kit/kit_host.h"
#include "kit/sdl/state.h"
#include "kit/vsync.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double FrameMs = 1000.0 / 60.0;
constexpr int WorkFrames = 30;  // the lead is the longest work of the last half second
constexpr int LearnFrames = 31; // presents watched before the waits keep to their blanks

int Mode = KitHostVsyncAuto;
int RefreshHz;
KitVsyncChoice Choice;
bool Applied; // SDL took the choice (a renderer without vsync says no)
double LastPresentEndMs = -1;
double PresentEndsMs[LearnFrames]; // while learning whether the presents wait for blanks
int PresentEnds;
double BlankPeriodMs; // the blanks the presents keep to; 0 when they keep to none (yet)
double LastWaitEndMs = -1;
double WorkMs[WorkFrames];
int WorkCount;
char State[96] = "no vsync (no window)";

double NowMs() {
    static const Uint64 frequency = SDL_GetPerformanceFrequency();
    return (double)SDL_GetPerformanceCounter() * 1000.0 / (double)frequency;
}

int DisplayRefreshHz() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(Kit.window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

void DescribeState() {
    char refresh[24] = "an unknown refresh";
    if (RefreshHz > 0)
        snprintf(refresh, sizeof refresh, "%d Hz", RefreshHz);
    if (!Choice.vsync)
        snprintf(State, sizeof State, "no vsync at %s", refresh);
    else if (!Applied)
        snprintf(State, sizeof State, "no vsync at %s (the renderer has none)", refresh);
    else if (Choice.lockToBlanks)
        snprintf(State, sizeof State, "vsync at %s, each frame shown %s%s", refresh,
                 Choice.blanksPerFrame == 1   ? "once"
                 : Choice.blanksPerFrame == 2 ? "twice"
                                              : "a few times",
                 PresentEnds < LearnFrames ? ""
                 : BlankPeriodMs > 0       ? ", the waits kept to its blanks"
                                           : " (the presents wait for no blank)");
    else
        snprintf(State, sizeof State, "vsync at %s, frames shown for one refresh or more", refresh);
}

} // namespace

void KitApplyVsync() {
    if (!KitHasThreads || !Kit.window || !Kit.renderer)
        return;
    RefreshHz = DisplayRefreshHz();
    Choice = KitChooseVsync(Mode, RefreshHz);
    Applied = SDL_RenderSetVSync(Kit.renderer, Choice.vsync ? 1 : 0) == 0 && Choice.vsync;
    LastPresentEndMs = -1; // the blanks of another display, or none
    PresentEnds = 0;
    BlankPeriodMs = 0;
    WorkCount = 0;
    DescribeState();
}

void KitHostSetVsync(int vsync) {
    Mode = vsync == KitHostVsyncOn || vsync == KitHostVsyncOff ? vsync : KitHostVsyncAuto;
    if (Kit.alive)
        KitApplyVsync();
}

const char* KitHostVsyncState() {
    return State;
}

void KitNotePresentStarts() {
    double now = NowMs();
    // The frame's work began when its wait ended, or when the last present returned where it had
    // no wait (a frame running late).
    double began = LastWaitEndMs > LastPresentEndMs ? LastWaitEndMs : LastPresentEndMs;
    if (began >= 0)
        WorkMs[WorkCount++ % WorkFrames] = now - began;
}

void KitNotePresentEnded() {
    LastPresentEndMs = NowMs();

    if (!Applied || !Choice.lockToBlanks || PresentEnds >= LearnFrames)
        return;
    PresentEndsMs[PresentEnds++] = LastPresentEndMs;
    if (PresentEnds == LearnFrames) {
        BlankPeriodMs = KitBlankPeriodOfPresents(PresentEndsMs, LearnFrames, FrameMs);
        DescribeState();
    }
}

int KitWaitBeforeBlank(int ms) {
    if (BlankPeriodMs <= 0 || LastPresentEndMs < 0)
        return ms;
    double longest = 0;
    int kept = WorkCount < WorkFrames ? WorkCount : WorkFrames;
    for (int i = 0; i < kept; i++)
        longest = WorkMs[i] > longest ? WorkMs[i] : longest;
    double refreshMs = BlankPeriodMs / Choice.blanksPerFrame;
    double now = NowMs();
    double end = KitWaitEndBeforeBlank(now + ms, LastPresentEndMs, BlankPeriodMs,
                                       KitBlankLead(longest, refreshMs));
    return end > now ? (int)(end - now) : 0;
}

void KitNoteWaitEnded() {
    LastWaitEndMs = NowMs();
}
