// The scene machine: the work of every GameScene and the stage view.
#pragma once

#include "game_state/flow.h"

// Runs the work of the current scene for one frame (nothing for a value outside the table).
void RunSceneWork();
void DrawStageView();
// The updates of a play frame and of a boss-fight frame, in their order, without the drawing.
// The character's whole frame: UpdatePlayer, the items it touches, MovePlayer, its attacks.
void StepPlayer();
void UpdatePlay();
void UpdateBossFight();
void InitFontAndColours();
// The pictures and sounds loaded once at start (SceneLoad): the character, enemies, effects, items,
// screens, title, sound effects and story portraits.
void LoadStartUpResources();
// Its pictures alone; loaded again when the language changes (a picture the new language's
// folders hold in their own version is read from there, the others are the ones held).
void LoadStartUpPictures();
// Back to the start-of-run state (for tests).
void ResetFlowState();
