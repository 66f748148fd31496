// Frame pacing: 60 frames a second in cycles of 60, and the frame log "txt.txt".
#pragma once

extern int FrameIndex;        // 0..59, place of the frame in its cycle
extern int CycleStartMs;      // when frame 0 of this cycle ended
extern int LastFrameEndMs;    // when the previous frame's pacing ended; 0 before the first
extern int FrameMs[60];       // measured duration of each frame of the cycle
extern double AverageFrameMs; // over the last complete cycle; 0 until one is complete

// Waits out the frame's slot; called once per frame just before the flip (or, where frames are
// shown soon, just after it).
void PaceFrame();
// Whether a frame is shown as soon as it is drawn, its slot waited out after the flip: the next
// frame's keys are then read when its slot begins, and reach the screen after the frame's work
// alone (the player's latency setting; yes unless set). Only where the clock is real: under the
// virtual clock the frames' times stay as they are.
void ShowFramesSoon(bool soon);
bool FramesShownSoon();
// Where the frame log goes ("txt.txt" in the working folder unless set); before the first frame.
void SetFrameLogPath(const char* path);
// Whether the frame counter ("[60.0]") is drawn at the bottom left (the player's setting; yes
// unless set).
void ShowFrameRate(bool shown);
bool FrameRateShown();
// Back to the start-of-run state, closing the log (for tests).
void ResetPacing();
