// Where no X server is to be minded: a web page places its canvas, Windows places the window.
#include "kit/sdl/window.h"

void KitRememberWindowedPlace() {}

void KitPlaceWindowWithoutManager() {}
