// The flow's shared records: the scene machine, the screen brightness and the game font.
#pragma once

#include "kit/kit.h"

enum {
    SceneLoad = 0,
    SceneReset = 1,
    SceneSplash = 2,
    SceneTitle = 3,
    SceneStageLoad = 4,
    SceneStageRestart = 5,
    ScenePlay = 6,
    ScenePrologueLoad = 7,
    ScenePrologue = 8,
    SceneStageIntroLoad = 9,
    SceneStageIntro = 10,
    SceneUnused = 11,
    SceneBossIntro = 12,
    SceneBossOutroLoad = 13,
    SceneBossOutro = 14,
    SceneEpilogueLoad = 15,
    SceneEpilogue = 16,
    SceneBossScroll = 17,
    SceneBossFight = 18,
    SceneFinalBossLoad = 19,
    SceneFinalBossFight = 20,
    SceneNextStage = 21,
    SceneFadeOut = 22,
    SceneEnding = 23,
    SceneGameOver = 24,
    ScenePauseIntro = 25,
    ScenePausePlay = 26,
    ScenePauseBoss = 27,
    SceneQuit = 28,
    SceneCount = 29
};

// A boss fight, or the pause over one.
inline bool SceneIsBossFight(int scene) {
    return scene == SceneBossFight || scene == SceneFinalBossFight || scene == ScenePauseBoss;
}

constexpr int StageCount = 5;

extern int GameScene;        // what the next frame's scene work does
extern int StageIndex;       // 0..4 in play, 5 in the epilogue, 6 before the ending
extern int ScreenBrightness; // colour multiplier of the stage view and the fades (may run below 0)
extern int SceneTimer;       // counted by the fade-out
extern FontHandle GameFont;
extern unsigned ColourWhite;
extern unsigned ColourRed;

// Per-stage dispatch, indexed by StageIndex.
typedef void (*StageOperation)();
extern StageOperation StageResourceLoaders[StageCount];
extern StageOperation StageResets[StageCount];
extern StageOperation BossInits[StageCount];
