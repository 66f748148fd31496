// The player character: movement and damage, attacks, bomb and super form, drawing and HUD.
#pragma once

#include "game_state/player.h"

void ResetPlayer();
// Back to the start of a run: the player record, the blade, shots, bomb and super form, and the
// pictures to be loaded again.
void ResetPlayerState();
// A frame of the character comes in two halves, with the items picked up between them (the
// game's flow calls PickUpItems): UpdatePlayer walks, attacks' modes, the super form, hits and
// death; MovePlayer the floors, walls, jumps and the move itself.
void UpdatePlayer();
void MovePlayer();
void WalkAndDash();
void PlayerTakeHits();
void UpdatePlayerDeath();
void PlayerTerrainAndJump();

void UpdatePlayerAttacks();
void StartBladeSwing();
void UpdateBladeSwing();
void UpdateChargeFeedback();
void FirePlayerShots();
int FindFreeShot();
void UpdatePlayerShots();
void UpdateBomb();
void StartBomb();
void StartSuperForm();
void UpdateSuperForm();
// A new game starts without a running bomb or super form.
void ClearPlayerPowers();

void LoadPlayerImages();
void DrawHud();
void DrawPlayer();
void DrawBigPlayer();
void DrawPlayerShots();
// The shot pictures (normal, charged) for the shots' drawing.
const ImageHandle* PlayerShotImages();
// Lets the next LoadPlayerImages load again (tests).
void ForgetPlayerImages();
