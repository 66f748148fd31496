#include "game/practice.h"

#include "game/game.h"
#include "game_state/player.h"
#include "game_state/shell.h"
#include "game_state/sound.h"
#include "game_state/stage.h"

#include <algorithm>
#include <cmath>

namespace {

bool Started;          // the practice start was made in this run
bool PlacementPending; // the player still goes to the arena's entrance after the stage reset

// The y of the top-most floor under x, or NAN when there is none.
double FloorTopAt(double x) {
    double best = NAN;
    for (int i = 0; i < TerrainCount; i++) {
        const TerrainSegment& s = TerrainTable[i];
        if (s.x2 <= s.x1 || x < s.x1 || x > s.x2 || std::fabs(s.angle) >= 0.7853981575)
            continue;
        double y = s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
        if (std::isnan(best) || y < best)
            best = y;
    }
    return best;
}

} // namespace

void StartPractice(int stage) {
    for (int s = 0; s <= stage; s++) {
        StageIndex = s;
        StageResourceLoaders[s]();
    }
    StageIndex = stage;
    Music.state = 2;
    GameScene = SceneStageRestart;
}

void StandAtArenaEntrance() {
    PlayerState.x = 19900;
    double floor = FloorTopAt(PlayerState.x);
    if (!std::isnan(floor))
        PlayerState.y = floor - PlayerState.reach;
    PlayerState.vx = PlayerState.vy = 0;
    // The camera as walking there would have left it: it stops following half a screen above
    // the world's bottom.
    double followY = std::min(PlayerState.y, (double)WorldView.WorldHeight - 240);
    WorldView.CameraY = followY - WorldView.CameraAnchorY;
}

void PracticeAfterFrame(int stage, bool atBoss) {
    if (stage < 0)
        return;
    if (!Started && FrameSceneRan == SceneLoad) {
        StartPractice(stage);
        PlacementPending = atBoss;
        Started = true;
    } else if (PlacementPending && FrameSceneRan == SceneStageRestart) {
        StandAtArenaEntrance();
        PlacementPending = false;
    }
}

void ResetPractice() {
    Started = PlacementPending = false;
}
