// The splash, title, game-over and ending screens.
#pragma once

#include "kit/kit.h"

extern ImageHandle SplashPicture;
extern ImageHandle GameOverPicture;
extern ImageHandle EndingPicture;
extern ImageHandle TitleBackground;
// Start and quit, and between them the settings where the data draws that item.
extern KitHandles<3> TitleItems;
extern int TitleItemCount;

extern int FadeTimer;   // frames of the running timed picture; 0 when none runs
extern int TitleCursor; // the item chosen: 0 start, the last quit; kept between visits

void LoadScreenPictures();
// The title's background and items: start and quit, and the settings item between them when the
// data has its picture ("dat/img/title/config.png"; without it, the title's menu has two items).
void LoadTitleImages();
// Fades the current picture in, holds it and fades it out, then moves to nextScene after the
// 500th call; the confirm button moves on at once. Call before drawing the picture.
void TimedPicture(int nextScene);
void TitleMenu();
// Back to the start of a run: the pictures forgotten, no fade, the cursor on start.
void ResetScreens();
