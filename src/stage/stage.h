// Stage set-up, terrain and camera.
#pragma once

#include "game_state/stage.h"

void FollowCamera();
void DrawBackground();
