#include "game/screens.h"

#include "game_state/flow.h"
#include "game_state/sound.h"
#include "input/input.h"

ImageHandle SplashPicture = KitInvalidHandle;
ImageHandle GameOverPicture = KitInvalidHandle;
ImageHandle EndingPicture = KitInvalidHandle;
ImageHandle TitleBackground = KitInvalidHandle;
ImageHandle TitleItems[2] = {KitInvalidHandle, KitInvalidHandle};
int FadeTimer;
int TitleCursor;

namespace {

constexpr int TimedPictureFrames = 500;

} // namespace

void LoadScreenPictures() {
    SplashPicture = KitLoadImage("dat/img/title/tovu.png");
    GameOverPicture = KitLoadImage("dat/img/title/gameover.jpg");
    EndingPicture = KitLoadImage("dat/img/title/fin.jpg");
}

void LoadTitleImages() {
    TitleBackground = KitLoadImage("dat/img/title/main.jpg");
    TitleItems[0] = KitLoadImage("dat/img/title/start.png");
    TitleItems[1] = KitLoadImage("dat/img/title/end.png");
}

void TimedPicture(int nextScene) {
    int c = FadeTimer;
    if (c == 0) {
        ScreenBrightness = 0;
    } else if (c <= 127) { // fade in: 0, 2, 4 ... 252
        KitDrawBright(ScreenBrightness, ScreenBrightness, ScreenBrightness);
        ScreenBrightness += 2;
    } else if (c <= 277) { // hold
        KitDrawBright(255, 255, 255);
    } else if (c <= 405) { // fade out: 254, 252 ... 0
        KitDrawBright(ScreenBrightness, ScreenBrightness, ScreenBrightness);
        ScreenBrightness -= 2;
    }
    FadeTimer = c + 1;
    if (ConfirmPressed() || FadeTimer == TimedPictureFrames) {
        GameScene = nextScene;
        ScreenBrightness = 255;
        FadeTimer = 0;
    }
}

void TitleMenu() {
    // The item under the cursor is raised by 2 in each of the two passes: it is drawn dimmed
    // 2 pixels up when its own pass comes, and bright where the passes leave it.
    int xs[2] = {0, 0}, ys[2] = {0, 0};
    bool cursorValid = TitleCursor == 0 || TitleCursor == 1;
    for (int i = 0; i < 2; i++) {
        int w, h;
        KitImageSize(TitleItems[i], &w, &h);
        xs[i] = 100 - w / 2;
        ys[i] = 280 + 70 * i;
        if (cursorValid)
            ys[TitleCursor] -= 2;
        KitDrawBright(128, 128, 128);
        KitDrawImage(xs[i], ys[i], TitleItems[i], 1);
    }
    if (cursorValid) {
        KitDrawBright(255, 255, 255);
        KitDrawImage(xs[TitleCursor], ys[TitleCursor], TitleItems[TitleCursor], 1);
    }
    KitDrawBright(255, 255, 255);
    if (RolePressed(BtnUp)) {
        TitleCursor = TitleCursor > 0 ? TitleCursor - 1 : 1;
        SoundRequest[SoundCursor] = 1;
    }
    if (RolePressed(BtnDown)) {
        TitleCursor = TitleCursor < 1 ? TitleCursor + 1 : 0;
        SoundRequest[SoundCursor] = 1;
    }
    if (ConfirmPressed()) {
        SoundRequest[SoundConfirm] = 1;
        if (TitleCursor == 0)
            GameScene = ScenePrologueLoad;
        else if (TitleCursor == 1)
            GameScene = SceneQuit;
        else
            KitDebugPrint("不明なメニューが選択されました\n");
    }
}

void ResetScreens() {
    SplashPicture = GameOverPicture = EndingPicture = TitleBackground = KitInvalidHandle;
    TitleItems[0] = TitleItems[1] = KitInvalidHandle;
    FadeTimer = 0;
    TitleCursor = 0;
}
