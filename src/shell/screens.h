// The splash, title, game-over and ending screens.
#pragma once

#include "kit/kit.h"

extern ImageHandle SplashPicture;
extern ImageHandle GameOverPicture;
extern ImageHandle EndingPicture;
extern ImageHandle TitleBackground;
extern ImageHandle TitleItems[2];

void LoadScreenPictures();
void LoadTitleImages();
// Fades the current picture in, holds it and fades it out, then moves to nextScene.
void TimedPicture(int nextScene);
void TitleMenu();
