#include "game/practice.h"

#include "game/game.h"
#include "game_state/flow.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "game_state/stage.h"
#include "stage/terrain.h"

#include <algorithm>
#include <cmath>

namespace {

bool Started;          // the practice start was made in this run
bool PlacementPending; // the player still goes to the arena's entrance after the stage reset
// Practising a boss: each restart of that stage (a lost life too) stands the player at its arena
// again, until the run goes back to the title.
int BossPracticeStage = -1;

} // namespace

void StartPractice(int stage) {
    // A stage's loader loads only what its stage changes (the boss gauge's pictures, for one,
    // come with the first stage and stay), and play reaches a stage after every earlier load. So
    // the practice start runs every loader up to its stage, in order: the same pictures, and the
    // same handles, as a game played there.
    for (int s = 0; s <= stage; s++) {
        StageIndex = s;
        StageResourceLoaders[s]();
    }
    StageIndex = stage;
    CueMusic(MusicStageLoad);
    GameScene = SceneStageRestart;
}

void StandAtArenaEntrance() {
    PlayerState.x = ArenaEntranceX;
    double floor = FloorTopBelow(PlayerState.x, -INFINITY);
    if (!std::isnan(floor))
        PlayerState.y = floor - PlayerState.reach;
    PlayerState.vx = PlayerState.vy = 0;
    // The camera as walking there would have left it: it stops following half a screen above
    // the world's bottom.
    double followY = std::min(PlayerState.y, (double)WorldView.WorldHeight - 240);
    WorldView.CameraY = followY - WorldView.CameraAnchorY;
}

void PracticeAfterFrame(int sceneRan, int stage, bool atBoss) {
    if (stage < 0)
        return;
    if (!Started && sceneRan == SceneLoad) {
        StartPractice(stage);
        PlacementPending = atBoss;
        BossPracticeStage = atBoss ? stage : -1;
        Started = true;
    } else if (sceneRan == SceneReset) {
        BossPracticeStage = -1; // a game from the title is the normal game
    } else if (sceneRan == SceneStageRestart &&
               (PlacementPending || BossPracticeStage == StageIndex)) {
        StandAtArenaEntrance();
        PlacementPending = false;
    }
}

void ResetPractice() {
    Started = PlacementPending = false;
    BossPracticeStage = -1;
}
