// The present's wait for the display's blank (present_timing.cpp).
#pragma once

// The present's wait for the display's blank: chosen when the window opens and when it moves to
// another display; the present's start and end and the frame's wait noted, and the wait's length
// moved to end just before the frame's blank.
void KitApplyVsync();
void KitNotePresentStarts();
void KitNotePresentEnded();
int KitWaitBeforeBlank(int ms);
void KitNoteWaitEnded();
