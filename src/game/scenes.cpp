/*
 * RunSceneWork looks GameScene up in a table and calls one function; a scene moves on by writing
 * GameScene, so its successor first runs a frame later. Loading scenes take a single frame, story
 * scenes hand RunScript the scene to follow, and play and the boss fight update first, then draw.
 * ScreenBrightness and SceneTimer carry over between scenes, so a fade depends on what an earlier
 * scene left in them.
 */
#include "game/scenes.h"

#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "game/dev_view.h"
#include "game/pause.h"
#include "game/screens.h"
#include "game/sound.h"
#include "input/input.h"
#include "item/item.h"
#include "numbers/trig.h"
#include "player/player.h"
#include "stage/stage.h"
#include "story/story.h"

#include <cmath>

namespace {

// Guards the three per-stage tables: with StageIndex at -1 or StageCount the helpers below do
// nothing instead of reading outside an array.
bool StageInRange() {
    return StageIndex >= 0 && StageIndex < StageCount;
}

void LoadStage() {
    if (StageInRange())
        StageResourceLoaders[StageIndex]();
}

void ResetStage() {
    if (StageInRange())
        StageResets[StageIndex]();
}

void InitBoss() {
    if (StageInRange())
        BossInits[StageIndex]();
}

void StopMusic() {
    KitStopSound(Music.handle);
}

// --- The scenes, in the order of their numbers. ---------------------------------------------

void SceneLoadWork() {
    LoadStartUpResources();
    InitFontAndColours();
    GameScene = SceneReset;
}

void SceneResetWork() {
    StopMusic();
    SetButtonMap();
    ResetPlayer();
    ClearPlayerPowers(); // a bomb or super form of the last game does not carry into the next
    StageIndex = 0;
    ScreenBrightness = 0;
    GameScene = SceneSplash;
}

void SceneSplashWork() {
    TimedPicture(SceneTitle);
    KitDrawImage(0, 0, SplashPicture, 0);
}

void SceneTitleWork() {
    KitDrawImage(0, 0, TitleBackground, 1);
    TitleMenu();
}

void SceneStageLoadWork() {
    LoadStage();
    ResetStage();
    GameScene = SceneStageIntroLoad;
}

// Resets without loading, so the stage's loader must have run before. A normal entry comes here
// last, through scenes 4, 9 and 10.
void SceneStageRestartWork() {
    ResetStage();
    GameScene = ScenePlay;
}

void ScenePlayWork() {
    UpdatePlay();
    DrawStageView();
    if (PlayerState.x >= BossScrollTriggerX) {
        // The scroll and the boss intro do not step the player, so a speed left here would still
        // be waiting when the fight starts.
        PlayerState.vx = 0;
        GameScene = SceneBossScroll;
    }
}

void ScenePrologueLoadWork() {
    LoadScript(StoryPrologue);
    GameScene = ScenePrologue;
}

void ScenePrologueWork() {
    KitDrawImage(0, 0, PrologueBackground, 0);
    RunScript(SceneStageLoad);
}

void SceneStageIntroLoadWork() {
    ResetStage();
    LoadScript(StoryOpening);
    GameScene = SceneStageIntro;
}

void SceneStageIntroWork() {
    DrawStageView();
    RunScript(SceneStageRestart);
}

void SceneNothing() {}

void SceneBossIntroWork() {
    DrawStageView();
    RunScript(SceneBossFight);
}

void SceneBossOutroLoadWork() {
    LoadScript(StoryBossClosing);
    DrawStageView();
    // SceneFadeOut counts on from this value and does not clear it itself.
    SceneTimer = 0;
    GameScene = SceneBossOutro;
}

void SceneBossOutroWork() {
    DrawStageView();
    // After the stage-3 boss the final boss follows in the same arena.
    RunScript(StageIndex == 3 ? SceneFinalBossLoad : SceneFadeOut);
}

void SceneEpilogueLoadWork() {
    LoadScript(StoryOpening); // stage 5's
    // The fade-out that led here has darkened the view; without this the epilogue would start in
    // the dark.
    ScreenBrightness = 255;
    DrawStageView();
    SceneTimer = 0;
    GameScene = SceneEpilogue;
}

void SceneEpilogueWork() {
    DrawBackground();
    RunScript(SceneFadeOut);
}

// Closes the arena and slides the camera to the boss; every step but the camera's gives the same
// result however often it is repeated.
void SceneBossScrollWork() {
    DrawStageView();
    ClearEnemyTable();
    LoadScript(StoryBossOpening);
    // The wall takes over segment 0, whatever was there; equal x ends make it upright.
    TerrainSegment& wall = TerrainTable[0];
    wall.x1 = ArenaWallX;
    wall.y1 = 0;
    wall.x2 = ArenaWallX;
    wall.y2 = TallestWorldHeight;
    wall.angle = Atan2(wall.y2 - wall.y1, wall.x2 - wall.x1);
    InitBoss();
    WorldView.CameraAnchorY = 300;
    double c = WorldView.CameraX;
    // A camera left behind by a very fast move starts the slide from there instead of stalling.
    if (c < BossScrollFromX)
        c = BossScrollFromX;
    // Slides 3 pixels a frame, so 60 pixels take 20 frames. The steps need not land on
    // BossCameraX, so the frame after the last step sets it exactly and starts the intro.
    if (c <= BossScrollLastStepX) {
        WorldView.CameraX = c + 3;
    } else {
        WorldView.CameraX = BossCameraX;
        GameScene = SceneBossIntro;
    }
}

void SceneBossFightWork() {
    UpdateBossFight();
    DrawStageView();
}

void SceneFinalBossLoadWork() {
    // From stage 3 this makes 4. There is no ResetStage here, since the fight goes on in the arena
    // already closed.
    StageIndex += 1;
    LoadStage();
    InitBoss();
    WorldView.CameraAnchorY = 300;
    GameScene = SceneFinalBossFight;
}

void SceneNextStageWork() {
    // After stage 0 this gives 1 and loads it. The final boss is fought at 4, so its fade-out
    // leads to 5, the epilogue, whose own fade-out leads to 6, the ending.
    StageIndex += 1;
    if (StageIndex < 4)
        GameScene = SceneStageLoad;
    else if (StageIndex == 5)
        GameScene = SceneEpilogueLoad;
    else if (StageIndex == 6)
        GameScene = SceneEnding;
}

void SceneFadeOutWork() {
    DrawStageView();
    ScreenBrightness -= 1;
    // Tested before the count goes up: starting from 0, the 302nd frame is the first to see 301
    // and leave. From brightness 255, the 256th frame is drawn at 0.
    if (SceneTimer > 300)
        GameScene = SceneNextStage;
    SceneTimer += 1;
}

void SceneEndingWork() {
    TimedPicture(SceneReset);
    KitDrawImage(0, 0, EndingPicture, 0);
}

void SceneGameOverWork() {
    StopMusic();
    TimedPicture(SceneReset);
    KitDrawImage(0, 0, GameOverPicture, 0);
}

// Nothing is updated here. HandlePause runs later in the same frame, draws the menu over this
// picture and chooses the scene to return to.
void ScenePausedWork() {
    KitDrawImage(0, 0, FrozenFrame, 0);
}

void SceneQuitWork() {
    KitEnd();
}

typedef void (*SceneWork)();

// The position is the scene's number, so a new scene needs its entry at the matching place. A
// missing last entry would be a null pointer, which RunSceneWork does not check for.
const SceneWork SceneTable[SceneCount] = {
    SceneLoadWork,           // 0
    SceneResetWork,          // 1
    SceneSplashWork,         // 2
    SceneTitleWork,          // 3
    SceneStageLoadWork,      // 4
    SceneStageRestartWork,   // 5
    ScenePlayWork,           // 6
    ScenePrologueLoadWork,   // 7
    ScenePrologueWork,       // 8
    SceneStageIntroLoadWork, // 9
    SceneStageIntroWork,     // 10
    SceneNothing,            // 11, never entered
    SceneBossIntroWork,      // 12
    SceneBossOutroLoadWork,  // 13
    SceneBossOutroWork,      // 14
    SceneEpilogueLoadWork,   // 15
    SceneEpilogueWork,       // 16
    SceneBossScrollWork,     // 17
    SceneBossFightWork,      // 18
    SceneFinalBossLoadWork,  // 19
    SceneBossFightWork,      // 20, the final fight: as 18 but the pause key does nothing
    SceneNextStageWork,      // 21
    SceneFadeOutWork,        // 22
    SceneEndingWork,         // 23
    SceneGameOverWork,       // 24
    ScenePausedWork,         // 25
    ScenePausedWork,         // 26
    ScenePausedWork,         // 27
    SceneQuitWork,           // 28
};

} // namespace

void RunSceneWork() {
    if (GameScene >= 0 && GameScene < SceneCount)
        SceneTable[GameScene]();
}

void DrawStageView() {
    // Set before anything is drawn, so one value darkens the whole view; the calls then go from
    // back to front.
    int b = ScreenBrightness;
    KitDrawBright(b, b, b);
    DrawBackground();
    DrawItems();
    DrawEnemies();
    DrawEnemyBullets();
    DrawEffects(EffectBombPunch); // the bomb's punch under the character
    if (PlayerState.state == PlayerBig)
        DrawBigPlayer();
    else
        DrawPlayer();
    DrawPlayerShots();
    DrawBoss();
    DrawBossBullets();
    for (int kind = EffectBurst; kind <= EffectCutIn; kind++) // every other effect, over it all
        DrawEffects(kind);
    NoteStageViewDrawn();
}

void InitFontAndColours() {
    GameFont = CreateFontToHandle("HGPｺﾞｼｯｸE", 15, 2, 3);
    ColourWhite = KitColor(255, 255, 255);
    ColourRed = KitColor(255, 0, 0);
}

void StepPlayer() {
    UpdatePlayer();
    PickUpItems();
    MovePlayer();
    UpdatePlayerAttacks();
}

void UpdatePlay() {
    StepPlayer();
    ActivateEnemies();
    UpdateEnemies();
    DespawnEnemies();
    // Boxes are brought up to date after the enemies' own update and before the hit checks, which
    // would otherwise use last frame's boxes.
    UpdateEnemyBoxes();
    CheckEnemyHits();
    CheckEnemyDeaths();
    UpdateEnemyBullets();
    UpdateEffects();
}

void UpdateBossFight() {
    StepPlayer();
    UpdateBoss();
    UpdateBossBullets();
    UpdateEffects();
}

void LoadStartUpResources() {
    HintMusic(); // the title's track decodes while the pictures load
    LoadStartUpPictures();
    LoadSoundEffects();
}

void LoadStartUpPictures() {
    LoadPlayerImages();
    LoadEnemyImages();
    LoadEffectImages();
    LoadItemImages();
    LoadScreenPictures();
    LoadTitleImages();
    LoadStoryImages();
}

void ResetFlowState() {
    // Starting again from SceneLoad also reloads the pictures whose handles ResetScreens forgets.
    GameScene = SceneLoad;
    StageIndex = 0;
    ScreenBrightness = 0;
    SceneTimer = 0;
}
