#include "shell/screens.h"

ImageHandle SplashPicture = KitInvalidHandle;
ImageHandle GameOverPicture = KitInvalidHandle;
ImageHandle EndingPicture = KitInvalidHandle;
ImageHandle TitleBackground = KitInvalidHandle;
ImageHandle TitleItems[2] = {KitInvalidHandle, KitInvalidHandle};

// The screens arrive with the title work; until then these do nothing.
void LoadScreenPictures() {}
void LoadTitleImages() {}
void TimedPicture(int) {}
void TitleMenu() {}
