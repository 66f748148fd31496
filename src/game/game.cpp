#include "game/game.h"

#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "game/dev_view.h"
#include "game/pacing.h"
#include "game/pause.h"
#include "game/practice.h"
#include "game/scenes.h"
#include "game/screens.h"
#include "game/settings_screen.h"
#include "game/sound.h"
#include "game/stage_reload.h"
#include "game_state/boss.h"
#include "game_state/flow.h"
#include "game_state/taps.h"
#include "game_state/texts.h"
#include "input/input.h"
#include "item/item.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage/terrain.h"
#include "story/story.h"

#include <chrono>
#include <cstring>

namespace {
long long NowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

int GameStartUp(ScreenMode screenMode) {
    int windowed = screenMode != ScreenModeAsk
                       ? screenMode == ScreenModeWindow
                       : !KitAskYesNo(GameText(TextScreenCaption), GameText(TextScreenQuestion));
    if (windowed)
        ChangeWindowMode(1);
    if (KitInit() == -1)
        return -1;
    if (KitSetBackBuffer() != 0)
        return -1;
    LoadPlayerImages();
    SetButtonMap();
    ResetPlayer();
    GameScene = SceneLoad;
    return 0;
}

int GameStepFrame() {
    UpdateKeyState();
    UpdatePadState();
    ResetTaps(); // the menus drawn in this frame say what a tap reaches
    TakeDevViewKey();
    TakeStageReloadKey();
    memset(SoundRequest, 0, sizeof SoundRequest);
    int sceneRan = GameScene;
    // The settings screen takes the frame while it is open: the scene and the pause menu wait
    // (the key that leaves it is not seen by the pause menu too).
    bool settings = SettingsScreenOpen();
    if (settings)
        RunSettingsScreen();
    else
        RunSceneWork();
    DrawDevView();
    if (AverageFrameMs != 0.0 && FrameRateShown())
        KitDrawText(0, 464, KitColor(0, 0, 0), "[%.1f]", 1000.0 / AverageFrameMs);
    UpdateMusic();
    PlayRequestedSounds();
    if (!settings)
        HandlePause();
    return sceneRan;
}

bool GameRunFrame(FrameReport* report) {
    long long start = NowUs(), startCpu = KitThreadCpuUs(), helpers = KitHostDrawHelpersCpuUs();
    long long presenting = KitHostPresentCpuUs();
    if (KitProcessMessages() != 0 || KitClearScreen() != 0)
        return false;
    report->sceneRan = GameStepFrame();
    // The wait for the frame's slot comes before the flip, or right after it where frames are
    // shown soon: the next frame's keys are then read as its slot begins.
    bool soon = FramesShownSoon();
    if (soon)
        KitFlipScreen();
    long long beforePace = NowUs(), beforePaceCpu = KitThreadCpuUs();
    PaceFrame();
    long long afterPace = NowUs(), afterPaceCpu = KitThreadCpuUs();
    if (!soon)
        KitFlipScreen();
    long long end = NowUs(), endCpu = KitThreadCpuUs();
    report->workUs = (beforePace - start) + (end - afterPace);
    report->cpuUs = (beforePaceCpu - startCpu) + (endCpu - afterPaceCpu) +
                    (KitHostDrawHelpersCpuUs() - helpers);
    report->presentCpuUs = KitHostPresentCpuUs() - presenting;
    return true;
}

void GameEnd() {
    KitEnd();
}

void GameSetBossLife(int life) {
    BossState.life = life;
}

void ResetGame() {
    ResetFlowState();
    ResetPacing();
    ResetInputState();
    SetButtonMap();
    ResetSoundState();
    ResetStageState();
    ResetTerrain();
    ResetPlayerState();
    ResetEnemyState();
    ResetItemState();
    ResetEffectState();
    ResetBossState();
    ResetStoryState();
    ResetScreens();
    ResetPause();
    ResetSettingsScreen();
    ResetPractice();
    ResetDevView();
    ResetTaps();
}
