// The SDL kit in a web page: the page places its canvas, there is no X server to mind.
#include "kit/sdl/internal.h"

void KitRememberWindowedPlace() {}

void KitPlaceWindowWithoutManager() {}
