#include "game/pause.h"

#include "boss/boss.h"
#include "game/settings_screen.h"
#include "game_state/flow.h"
#include "game_state/sound.h"
#include "game_state/taps.h"
#include "game_state/texts.h"
#include "input/input.h"

ImageHandle FrozenFrame = KitInvalidHandle;
int IntroPauseCursor;
int PlayPauseCursor;

namespace {

const TextId IntroEntries[2] = {TextBackToTitle, TextQuit};
const TextId PlayEntries[3] = {TextResume, TextBackToTitle, TextQuit};

// A menu of these entries in the language in force.
void RunMenuOf(const TextId* entries, int n, int* cursor) {
    const char* texts[3];
    for (int i = 0; i < n && i < 3; i++)
        texts[i] = GameText(entries[i]);
    RunMenu(texts, n, cursor);
}

// Copies the frame drawn so far; the picture is made once and reused for every pause.
void Freeze(int pausedScene) {
    if (FrozenFrame == KitInvalidHandle)
        FrozenFrame = KitMakeImage(640, 480);
    GetDrawScreenGraph(0, 0, 640, 480, FrozenFrame);
    GameScene = pausedScene;
}

// The pause key, or the window left: a player who looks away finds the game waiting.
bool PauseAsked() {
    return RolePressed(BtnPause) || FocusLostNow();
}

void UnknownEntry() {
    KitDebugPrint("不明なメニューが選択されました\n");
}

void Quit() {
    SceneTimer = 0;
    GameScene = SceneQuit;
}

// F1, or the pad's Back, in a pause menu that stays open opens the settings over the frozen
// frame; leaving them comes back to the same menu.
void OpenSettingsOverPause(int pauseScene) {
    if ((SettingsKeyPressed() || PadBackPressed()) && GameScene == pauseScene)
        OpenSettingsScreen(true);
}

// The pause role resumes, unless its press is the pad's Back (which is Start to the game too):
// that opens the settings instead.
bool ResumePressed() {
    return RolePressed(BtnPause) && !PadBackPressed();
}

void IntroPauseMenu() {
    RunMenuOf(IntroEntries, 2, &IntroPauseCursor);
    if (!ConfirmPressed())
        return;
    switch (IntroPauseCursor) {
    case 0:
        StageIndex = 0;
        CueMusic(MusicTitleLoad);
        GameScene = SceneReset;
        break;
    case 1:
        Quit();
        break;
    default:
        UnknownEntry();
        break;
    }
    IntroPauseCursor = 0;
}

void PlayPauseMenu(int pausedScene) {
    RunMenuOf(PlayEntries, 3, &PlayPauseCursor);
    if (!ConfirmPressed())
        return;
    switch (PlayPauseCursor) {
    case 0:
        GameScene = pausedScene;
        break;
    case 1:
        ClearBossBullets();
        CueMusic(MusicTitleLoad);
        GameScene = SceneReset;
        break;
    case 2:
        Quit();
        break;
    default:
        UnknownEntry();
        break;
    }
    PlayPauseCursor = 0;
}

} // namespace

void RunMenu(const char* const* entries, int n, int* cursor) {
    KitBlendMode(KitBlendAlpha, 80);
    KitFillBox(0, 0, 640, 480, ColourRed, 1);
    KitBlendMode(KitBlendNone, 0);
    const char* heading = GameText(TextPauseHeading);
    int w = KitTextWidthFont(GameFont, "%s", heading);
    KitDrawTextFont(320 - w / 2, 160, ColourWhite, GameFont, "%s", heading);
    int widest = 0;
    for (int i = 0; i < n; i++) {
        int wi = KitTextWidthFont(GameFont, "%s", entries[i]);
        if (wi > widest)
            widest = wi;
    }
    if (RolePressed(BtnUp))
        *cursor = *cursor > 0 ? *cursor - 1 : n - 1;
    if (RolePressed(BtnDown))
        *cursor = *cursor < n - 1 ? *cursor + 1 : 0;
    KitBlendMode(KitBlendAlpha, 100);
    KitFillBox(320 - widest / 2 - 10, 190 + 20 * *cursor, 320 - widest / 2 + widest + 10,
               190 + 20 * *cursor + 18, 0, 1);
    KitBlendMode(KitBlendNone, 0);
    TapMenu(TapList, *cursor, 0);
    for (int i = 0; i < n; i++) {
        int wi = KitTextWidthFont(GameFont, "%s", entries[i]);
        KitDrawTextFont(320 - wi / 2, 190 + 20 * i, ColourWhite, GameFont, "%s", entries[i]);
        TapEntryAt(320 - widest / 2 - 10, 190 + 20 * i, 320 - widest / 2 + widest + 10,
                   190 + 20 * i + 20, i, 0, 0);
    }
}

void HandlePause() {
    switch (GameScene) {
    case ScenePlay:
        if (PauseAsked())
            Freeze(ScenePausePlay);
        break;
    case SceneStageIntro:
        if (PauseAsked())
            Freeze(ScenePauseIntro);
        break;
    case SceneBossFight:
        if (PauseAsked())
            Freeze(ScenePauseBoss);
        break;
    case ScenePauseIntro:
        IntroPauseMenu();
        if (ResumePressed())
            GameScene = SceneStageIntro;
        OpenSettingsOverPause(ScenePauseIntro);
        break;
    case ScenePausePlay:
        PlayPauseMenu(ScenePlay);
        if (ResumePressed())
            GameScene = ScenePlay;
        OpenSettingsOverPause(ScenePausePlay);
        break;
    case ScenePauseBoss:
        PlayPauseMenu(SceneBossFight);
        if (ResumePressed())
            GameScene = SceneBossFight;
        OpenSettingsOverPause(ScenePauseBoss);
        break;
    default:
        break;
    }
}

void ResetPause() {
    FrozenFrame = KitInvalidHandle;
    IntroPauseCursor = PlayPauseCursor = 0;
}
