// The screen-mode question in the game's own window, where the system can show no box of its own
// (SDL's box needs zenity on Wayland and the core fonts on a bare X server): the same caption,
// text and answers, in the game's font, answered with the keys, the pad or the mouse. The game
// starts in a window; a Yes turns it to full screen. Nobody answers for the player.
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/screen_fit.h"
#include "kit/sdl/input.h"
#include "kit/sdl/process.h"
#include "kit/sdl/question.h"
#include "kit/sdl/render.h"
#include "kit/sdl/state.h"

#include <cstdio>
#include <cstring>

#include <SDL.h>

namespace {

struct QuestionRecord {
    bool pending; // to be asked once the window is open
    char caption[128], text[256], yes[64], no[64];
};
QuestionRecord Question;

// The panel and its two answers, in the picture's pixels.
constexpr int PanelX = 80, PanelY = 160, PanelW = 480, PanelH = 160;
constexpr int AnswerW = 150, AnswerH = 34, AnswerY = PanelY + 106;
constexpr int AnswerX[2] = {320 - 20 - AnswerW, 320 + 20}; // Yes, No

bool InAnswer(int answer, int x, int y) {
    return x >= AnswerX[answer] && x < AnswerX[answer] + AnswerW && y >= AnswerY &&
           y < AnswerY + AnswerH;
}

void DrawCentred(FontHandle font, int centreX, int y, unsigned colour, const char* text) {
    KitDrawTextFont(centreX - KitTextWidthFont(font, "%s", text) / 2, y, colour, font, "%s", text);
}

void DrawQuestion(FontHandle font, int chosen) {
    KitClearScreen();
    KitBlendMode(KitBlendNone, 0);
    KitDrawBright(255, 255, 255);
    KitFillBox(PanelX, PanelY, PanelX + PanelW, PanelY + PanelH, KitColor(24, 32, 56), 1);
    KitFillBox(PanelX, PanelY, PanelX + PanelW, PanelY + 30, KitColor(48, 64, 112), 1);
    KitFillBox(PanelX, PanelY, PanelX + PanelW, PanelY + PanelH, KitColor(150, 170, 220), 0);
    unsigned white = KitColor(255, 255, 255);
    KitDrawTextFont(PanelX + 12, PanelY + 7, white, font, "%s", Question.caption);
    DrawCentred(font, 320, PanelY + 58, white, Question.text);
    for (int answer = 0; answer < 2; answer++) {
        int x = AnswerX[answer];
        bool on = answer == chosen;
        KitFillBox(x, AnswerY, x + AnswerW, AnswerY + AnswerH,
                   on ? KitColor(90, 120, 200) : KitColor(40, 50, 80), 1);
        KitFillBox(x, AnswerY, x + AnswerW, AnswerY + AnswerH, on ? white : KitColor(110, 120, 150),
                   0);
        DrawCentred(font, x + AnswerW / 2, AnswerY + 9, white,
                    answer == 0 ? Question.yes : Question.no);
    }
    KitFlipScreen();
}

// The picture's pixel under a point of the window (mouse positions are the window's).
void PictureAt(int windowX, int windowY, int* x, int* y) {
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(Kit.window, &winW, &winH);
    SDL_GetRendererOutputSize(Kit.renderer, &outW, &outH);
    KitScreenFit fit = KitFitScreen(outW, outH, KitHostFitAuto);
    double px = (double)windowX * outW / (winW > 0 ? winW : 1);
    double py = (double)windowY * outH / (winH > 0 ? winH : 1);
    *x = fit.rect.w > 0 ? (int)((px - fit.rect.x) * KitScreenWidth / fit.rect.w) : -1;
    *y = fit.rect.h > 0 ? (int)((py - fit.rect.y) * KitScreenHeight / fit.rect.h) : -1;
}

// What an event does to the question: -1 nothing yet, else the answer (1 Yes, 0 No). Moves the
// choice (0 Yes, 1 No) with the arrows, the d-pad and the mouse.
int AnswerOf(const SDL_Event& event, int* chosen) {
    if (event.type == SDL_QUIT)
        return 0;
    if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_TAB:
            *chosen = 1 - *chosen;
            return -1;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
        case SDLK_z:
            return *chosen == 0 ? 1 : 0;
        case SDLK_y:
            return 1;
        case SDLK_ESCAPE:
        case SDLK_n:
            return 0;
        default:
            return -1;
        }
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            *chosen = 1 - *chosen;
            return -1;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
            return *chosen == 0 ? 1 : 0;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return 0;
        default:
            return -1;
        }
    }
    if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN) {
        int x, y;
        bool button = event.type == SDL_MOUSEBUTTONDOWN;
        PictureAt(button ? event.button.x : event.motion.x,
                  button ? event.button.y : event.motion.y, &x, &y);
        for (int answer = 0; answer < 2; answer++)
            if (InAnswer(answer, x, y)) {
                *chosen = answer;
                if (button && event.button.button == SDL_BUTTON_LEFT)
                    return answer == 0 ? 1 : 0;
            }
    }
    return -1;
}

} // namespace

void KitAskInWindowLater(const char* caption, const char* text, const char* yes, const char* no) {
    Question.pending = true;
    KitQuestionInWindow(1); // from now on a signal ends the game once the question is over
    snprintf(Question.caption, sizeof Question.caption, "%s", caption ? caption : "");
    snprintf(Question.text, sizeof Question.text, "%s", text ? text : "");
    snprintf(Question.yes, sizeof Question.yes, "%s", yes ? yes : "");
    snprintf(Question.no, sizeof Question.no, "%s", no ? no : "");
}

void KitAskPendingQuestion() {
    if (!Question.pending)
        return;
    Question.pending = false;
    if (!Kit.window || Kit.render->begin() != 0) {
        KitQuestionInWindow(0);
        return;
    }
    FontHandle font = CreateFontToHandle("", 15, 2, 3); // as the game's own
    int chosen = 0, answer = -1, frames = Kit.frames;
    while (answer < 0 && !KitSignalledToQuit()) {
        SDL_Event event;
        while (answer < 0 && SDL_PollEvent(&event)) {
            KitInputHandleEvent(event); // pads plugged in or out meanwhile
            answer = AnswerOf(event, &chosen);
            if (event.type == SDL_QUIT)
                Kit.quit = true;
        }
        DrawQuestion(font, chosen);
        SDL_Delay(16); // a frame's time: the question waits for the player
    }
    KitQuestionInWindow(0);
    Kit.frames = frames; // the game's frames begin after the question
    fprintf(stderr, "pakuso: %s: %s [asked in the game's window: %s]\n", Question.caption,
            Question.text,
            answer < 0    ? "the game was ended"
            : answer == 1 ? Question.yes
                          : Question.no);
    if (answer == 1)
        KitHostSetFullscreen(1);
}
