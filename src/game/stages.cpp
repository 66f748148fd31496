// The per-stage tables of the flow: what the stage load (SceneStageLoad) and the stage resets (the
// stage load, the restart and the stage intro's load, and a lost life) do for each stage,
// across the modules.
#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "game_state/flow.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "item/item.h"
#include "stage/stage.h"

namespace {

// Background, tiles, the boss's pictures, then the item and enemy lists.
void LoadStageResources(int stage) {
    LoadStageScenery(stage);
    LoadBossImages(stage);
    LoadItemList();
    LoadEnemyList();
}

// Clears the object tables and puts the player, the camera and the world to the stage's start;
// runs again after every lost life, so a restart is a fresh start but for the lists.
void ResetStage(int stage) {
    ClearEnemyTable();
    ClearEnemyBullets();
    ClearBossState();
    ClearBossBullets();
    ClearEffects();
    ClearItems();
    PlaceStageStart(stage);
    ActivateItems();
    if (stage == 4) {
        // The final stage is only ever reset after a lost life in the final fight: the player
        // stands at the arena's entrance and the fight comes straight back, with its music.
        StageIndex = 4;
        GameScene = SceneFinalBossLoad;
        CueMusic(MusicFinalLoad);
    }
}

template <int Stage> void LoadStage() {
    LoadStageResources(Stage);
}

template <int Stage> void ResetStageOf() {
    ResetStage(Stage);
}

} // namespace

StageOperation StageResourceLoaders[StageCount] = {LoadStage<0>, LoadStage<1>, LoadStage<2>,
                                                   LoadStage<3>, LoadStage<4>};
StageOperation StageResets[StageCount] = {ResetStageOf<0>, ResetStageOf<1>, ResetStageOf<2>,
                                          ResetStageOf<3>, ResetStageOf<4>};
