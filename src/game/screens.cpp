/*
 * Shows full-screen pictures that fade in and out, and runs the title menu. TimedPicture works as
 * a small clock on FadeTimer and ScreenBrightness, shared by the splash, ending and game-over
 * scenes, and leaves the timer at 0 for the next picture. LoadTitleImages settles how many items
 * the menu has, and TitleMenu draws them, moves the cursor and acts on a confirm.
 */
#include "game/screens.h"

#include "game/settings_screen.h"
#include "game_state/flow.h"
#include "game_state/sound.h"
#include "game_state/taps.h"
#include "input/input.h"

ImageHandle SplashPicture = KitInvalidHandle;
ImageHandle GameOverPicture = KitInvalidHandle;
ImageHandle EndingPicture = KitInvalidHandle;
ImageHandle TitleBackground = KitInvalidHandle;
KitHandles<3> TitleItems;
// 2 is start and quit; 3 puts the settings between them. Quit is last in both.
int TitleItemCount = 2;
int FadeTimer;
int TitleCursor;

namespace {

constexpr int TimedPictureFrames = 500;
const char* const SettingsItemPicture = "dat/img/title/config.png";

// What the item under the cursor does when confirmed.
void ChooseTitleItem() {
    int last = TitleItemCount - 1;
    if (TitleCursor == 0)
        GameScene = ScenePrologueLoad;
    else if (TitleCursor == last)
        GameScene = SceneQuit;
    else if (TitleCursor > 0 && TitleCursor < last)
        OpenSettingsScreen(false);
    else
        KitDebugPrint("不明なメニューが選択されました\n");
}

} // namespace

void LoadScreenPictures() {
    SplashPicture = KitLoadImage("dat/img/title/tovu.png");
    GameOverPicture = KitLoadImage("dat/img/title/gameover.jpg");
    EndingPicture = KitLoadImage("dat/img/title/fin.jpg");
}

void LoadTitleImages() {
    TitleBackground = KitLoadImage("dat/img/title/main.jpg");
    ImageHandle start = KitLoadImage("dat/img/title/start.png");
    ImageHandle quit = KitLoadImage("dat/img/title/end.png");
    bool settings = KitDataFileThere(SettingsItemPicture);
    ImageHandle config = settings ? KitLoadImage(SettingsItemPicture) : KitInvalidHandle;
    // A language or a mod without the item takes the cursor from it to quit.
    if (TitleItemCount == 3 && !settings && TitleCursor >= 1)
        TitleCursor -= 1;
    else if (TitleItemCount == 2 && settings && TitleCursor == 1)
        TitleCursor = 2;
    // Changed only after the cursor, because the tests above need the old count. Quit stays chosen
    // either way: 2 becomes 1 when the settings item goes, and 1 becomes 2 when it comes.
    TitleItemCount = settings ? 3 : 2;
    TitleItems[0] = start;
    TitleItems[1] = settings ? config : quit;
    TitleItems[2] = settings ? quit : KitInvalidHandle;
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
    // Compared after the increment, so an untouched picture lasts 500 calls; the last 94 fall past
    // the fade-out and leave the brightness alone. A confirm ends it at any point with the same
    // clean-up.
    if (ConfirmPressed() || FadeTimer == TimedPictureFrames) {
        GameScene = nextScene;
        ScreenBrightness = 255;
        FadeTimer = 0;
    }
}

void TitleMenu() {
    // The item under the cursor is raised by 2 in each of the passes: it is drawn dimmed 2 pixels
    // up when its own pass comes, and bright where the passes leave it.
    int n = TitleItemCount;
    int xs[3] = {0, 0, 0}, ys[3] = {0, 0, 0};
    bool cursorValid = TitleCursor >= 0 && TitleCursor < n;
    // With three items and the cursor on 1, row 350 is drawn dimmed at 348 in its own pass, and
    // the last pass leaves 346 for the bright copy.
    for (int i = 0; i < n; i++) {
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
        TitleCursor = TitleCursor > 0 ? TitleCursor - 1 : n - 1;
        SoundRequest[SoundCursor] = 1;
    }
    if (RolePressed(BtnDown)) {
        TitleCursor = TitleCursor < n - 1 ? TitleCursor + 1 : 0;
        SoundRequest[SoundCursor] = 1;
    }
    if (ConfirmPressed()) {
        SoundRequest[SoundConfirm] = 1;
        ChooseTitleItem();
    }
    // A confirm just above may already have chosen another scene; the settings then stay shut.
    if (SettingsKeyPressed() && GameScene == SceneTitle)
        OpenSettingsScreen(false);
    TapMenu(TapList, TitleCursor, 0);
    // Taps are cleared at the start of a frame, so the areas are given anew here. They use the
    // resting rows, not the raised ones.
    for (int i = 0; i < n; i++) {
        int w, h;
        KitImageSize(TitleItems[i], &w, &h);
        TapEntryAt(100 - w / 2, 280 + 70 * i, 100 - w / 2 + w, 280 + 70 * i + h, i, 0, 0);
    }
}

void ResetScreens() {
    // Handles are forgotten, not freed: whoever resets the game restarts the kit.
    SplashPicture = GameOverPicture = EndingPicture = TitleBackground = KitInvalidHandle;
    TitleItems[0] = TitleItems[1] = TitleItems[2] = KitInvalidHandle;
    TitleItemCount = 2;
    FadeTimer = 0;
    TitleCursor = 0;
}
