// The screen-mode question: in a system box (system.cpp), or in the game's own window
// (question_window.cpp).
#pragma once

// The screen-mode question in a system box with the game's Yes and No: 1 Yes, 0 No, -1 when no
// box can be shown (said on standard error).
int KitShowYesNoBox(const char* caption, const char* text);
// The question kept to be asked in the game's own window once it is open (question_window.cpp),
// and asked: a Yes turns the window to full screen. Nothing when none is kept.
void KitAskInWindowLater(const char* caption, const char* text, const char* yes, const char* no);
void KitAskPendingQuestion();
