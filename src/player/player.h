// The player character: movement, attacks, drawing.
#pragma once

#include "game_state/player.h"

void LoadPlayerImages();
void ResetPlayer();
void UpdatePlayer();
void UpdatePlayerAttacks();
void DrawPlayer();
void DrawBigPlayer();
void DrawPlayerShots();
