/*
 * Rereads the current stage's resources and resets it during play, then puts back the hero's
 * position, facing and life.
 */
#include "game/stage_reload.h"

#include "game/dev_view.h"
#include "game_state/flow.h"
#include "game_state/input.h"
#include "game_state/player.h"
#include "game_state/stage.h"
#include "kit/kit.h"
#include "kit/scan_codes.h"
#include "stage/stage.h"

bool ReloadStageWhereTheHeroStands() {
    // Index 4 is refused: its reset would switch the scene to the final boss load.
    if (GameScene != ScenePlay || StageIndex < 0 || StageIndex > 3)
        return false;
    // Copied first, since the reset moves the player to the stage's start.
    PlayerRecord hero = PlayerState;
    StageResourceLoaders[StageIndex]();
    StageResets[StageIndex]();
    // Where he stood, as he was: his life, bombs and form are his, not the stage's.
    PlayerState.x = hero.x;
    PlayerState.y = hero.y;
    PlayerState.facingRight = hero.facingRight;
    PlayerState.life = hero.life;
    // The reset moved the camera too, so it follows only once the position is back.
    FollowCamera();
    KitDebugPrint("stage %d read again: it goes on where the hero stands\n", StageIndex + 1);
    return true;
}

void TakeStageReloadKey() {
    if (DevViewOn() && KeyState[ScanF5] == 1)
        ReloadStageWhereTheHeroStands();
}
