#include "game/pacing.h"

#include "kit/kit.h"
#include "kit/kit_host.h"

#include <cstdio>
#include <cstring>

int FrameIndex;
int CycleStartMs;
int LastFrameEndMs;
int FrameMs[60];
double AverageFrameMs;

namespace {
constexpr double OneFrameMs = 16.666666666666668;
FILE* FrameLog;
char FrameLogPath[KitPathBytes] = "txt.txt";
bool FrameLogTried;
bool FirstFrameDone;
} // namespace

void PaceFrame() {
    int n = FrameIndex;
    if (!FrameLogTried) {
        // Without a writable folder the game simply runs without its log.
        FrameLog = KitCreatePlainFile(FrameLogPath);
        FrameLogTried = true;
    }
    int wait;
    if (n != 0)
        wait = (int)(long long)(n * OneFrameMs + CycleStartMs) - KitNowMs();
    else if (LastFrameEndMs == 0)
        wait = 0;
    else
        wait = CycleStartMs - KitNowMs() + 1000;
    if (FrameLog)
        fprintf(FrameLog, "%d:%d\n", n, wait);
    // Asked even for no wait: where the display's blanks pace the frames, the kit waits for the
    // next one there.
    KitSleepMs(wait > 0 ? wait : 0);
    int now = KitNowMs();
    if (n == 0)
        CycleStartMs = now;
    // The very first frame has no previous end to measure from: it counts as one nominal frame.
    FrameMs[n] = FirstFrameDone ? now - LastFrameEndMs : 17;
    FirstFrameDone = true;
    LastFrameEndMs = now;
    if (n == 59) {
        int sum = 0;
        for (int ms : FrameMs)
            sum += ms;
        AverageFrameMs = sum / 60.0;
    }
    FrameIndex = (n + 1) % 60;
}

void SetFrameLogPath(const char* path) {
    snprintf(FrameLogPath, sizeof FrameLogPath, "%s", path);
}

namespace {
bool FrameRateOnScreen = true;
bool ShownSoon = true;
} // namespace

void ShowFramesSoon(bool soon) {
    ShownSoon = soon;
}

bool FramesShownSoon() {
    return ShownSoon && !KitHostClockIsVirtual();
}

void ShowFrameRate(bool shown) {
    FrameRateOnScreen = shown;
}

bool FrameRateShown() {
    return FrameRateOnScreen;
}

void ResetPacing() {
    FrameRateOnScreen = true;
    ShownSoon = true;
    if (FrameLog)
        fclose(FrameLog);
    FrameLog = nullptr;
    FrameLogTried = false;
    SetFrameLogPath("txt.txt");
    FirstFrameDone = false;
    FrameIndex = CycleStartMs = LastFrameEndMs = 0;
    memset(FrameMs, 0, sizeof FrameMs);
    AverageFrameMs = 0.0;
}
