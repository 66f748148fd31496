#include "kit/vsync.h"

#include "kit/kit_host.h"

#include <cmath>

namespace {

constexpr int GameHz = 60;
constexpr double SchedulerMarginMs = 1.5; // a thread woken from a sleep runs this much late

// How many game frames fit in one second of refreshes: 1 at 59 to 61 Hz, 2 at 119 to 121, ...;
// 0 when the rate is no whole multiple of 60 Hz.
int WholeMultiple(int refreshHz) {
    int multiple = (refreshHz + GameHz / 2) / GameHz;
    if (multiple < 1 || multiple > 8)
        return 0;
    return refreshHz >= multiple * GameHz - multiple && refreshHz <= multiple * GameHz + multiple
               ? multiple
               : 0;
}

} // namespace

KitVsyncChoice KitChooseVsync(int vsync, int refreshHz) {
    int multiple = WholeMultiple(refreshHz);
    bool unknown = refreshHz <= 0;
    bool on = vsync == KitHostVsyncOn ? unknown || refreshHz >= GameHz - 1
                                      : vsync == KitHostVsyncAuto && multiple > 0;
    if (!on)
        return KitVsyncChoice{false, false, 0};
    return KitVsyncChoice{true, multiple > 0, multiple};
}

double KitWaitEndBeforeBlank(double wantedMs, double lastBlankMs, double frameMs, double leadMs) {
    if (lastBlankMs < 0 || frameMs <= 0)
        return wantedMs;
    double blanks = std::round((wantedMs + leadMs - lastBlankMs) / frameMs);
    if (blanks < 1)
        blanks = 1;
    return lastBlankMs + blanks * frameMs - leadMs;
}

double KitBlankPeriodOfPresents(const double* endsMs, int count, double frameMs) {
    if (count < 2 || frameMs <= 0)
        return 0;
    // The period from the whole run of presents, each step counted in whole frames.
    double frames = 0;
    for (int i = 1; i < count; i++)
        frames += std::round((endsMs[i] - endsMs[i - 1]) / frameMs);
    if (frames < 1)
        return 0;
    double period = (endsMs[count - 1] - endsMs[0]) / frames;
    if (std::fabs(period - frameMs) > frameMs * 0.02)
        return 0;
    int onGrid = 0;
    for (int i = 1; i < count; i++) {
        double step = endsMs[i] - endsMs[i - 1];
        double steps = std::round(step / period);
        if (steps >= 1 && std::fabs(step - steps * period) < 0.2)
            onGrid++;
    }
    return onGrid * 5 >= (count - 1) * 4 ? period : 0;
}

double KitBlankLead(double longestWorkMs, double refreshMs) {
    double lead = longestWorkMs + SchedulerMarginMs;
    double most = refreshMs * 0.75; // a frame that needs longer keeps its blank by luck, not lead
    if (lead > most)
        lead = most;
    return lead < SchedulerMarginMs ? SchedulerMarginMs : lead;
}
