// The splash, title, game-over and ending screens.
#pragma once

#include "kit/kit.h"

extern ImageHandle SplashPicture;
extern ImageHandle GameOverPicture;
extern ImageHandle EndingPicture;
extern ImageHandle TitleBackground;
extern ImageHandle TitleItems[2];

extern int FadeTimer;   // frames of the running timed picture; 0 when none runs
extern int TitleCursor; // 0 start, 1 quit; kept between visits to the title

void LoadScreenPictures();
void LoadTitleImages();
// Fades the current picture in, holds it and fades it out, then moves to nextScene after the
// 500th call; the confirm button moves on at once. Call before drawing the picture.
void TimedPicture(int nextScene);
void TitleMenu();
// Back to the start of a run: the pictures forgotten, no fade, the cursor on start.
void ResetScreens();
