// Whether the present waits for the display's vertical blank, and when the frame's wait ends so
// that waiting for it adds no frame of delay: plain arithmetic, apart from SDL so that every
// refresh rate can be tested.
#pragma once

struct KitVsyncChoice {
    bool vsync;         // the present waits for the display's blank: no tearing
    bool lockToBlanks;  // the frame's wait ends just before a blank (the refresh is a whole
                        // multiple of the game's 60 frames a second)
    int blanksPerFrame; // with lockToBlanks, the refreshes each frame stays on screen: 1 at 60 Hz,
                        // 2 at 120 Hz; 0 where they vary
};

// vsync is KitHostVsyncAuto, ...On or ...Off (kit/kit_host.h); refreshHz as the system reports
// it (whole hertz, 0 when unknown). auto: only where the refresh is a whole multiple of 60 Hz (59
// to 61 and their multiples: 59.94 is reported as 59 or 60), each frame then shown a whole number
// of times. on: at any refresh of 59 Hz or more, or unknown (frames are then shown for one or two
// refreshes where the rate is no multiple); never below, where the blanks would slow the game
// under its 60 frames a second. off: never.
KitVsyncChoice KitChooseVsync(int vsync, int refreshHz);

// The frame's wait, asked to end at wantedMs, ends instead just before the display's blank whose
// frame that is, leaving the frame's work (leadMs) done in time: the present would wait for that
// blank anyway, and the keys are read as late as they can be. Blanks come every frameMs after
// lastBlankMs (when the last present that waited returned); the frame's blank is the one whose
// wait end is nearest wantedMs, never the last one again, so the wait may end up to half a frame
// before or after the game's own clock asks (with the display as the clock, the game's slots keep
// to its blanks). Without a blank seen yet (lastBlankMs < 0), the wait ends as asked.
double KitWaitEndBeforeBlank(double wantedMs, double lastBlankMs, double frameMs, double leadMs);

// Whether presents really wait for the blanks (some drivers and window systems take the setting
// and do not), from the times they returned (count of them, in order): the blanks' period they
// keep to, near a game frame (the display's own, 16.68 ms at 59.94 Hz), when four in five of the
// steps are a whole number of periods within a fifth of a millisecond; else 0 (the game's own
// slots of 16 and 17 ms keep to no such grid).
double KitBlankPeriodOfPresents(const double* endsMs, int count, double frameMs);

// The frame's work before its present as the wait's lead: the longest of the frames measured
// lately plus a margin for the scheduler, kept within what one refresh can spare.
double KitBlankLead(double longestWorkMs, double refreshMs);
