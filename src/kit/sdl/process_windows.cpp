// The game's process on Windows: Ctrl+C, Ctrl+Break and a closed console end the game as a signal
// does on Linux; the screen-mode question is the system's own message box, asked in the game's
// process (nothing of it outlives the game).
#include "kit/kit_host.h"
#include "kit/sdl/process.h"
#include "kit/sdl/question.h"

#include <windows.h>

#include <SDL.h>

namespace {

volatile LONG SignalledToQuit;
volatile LONG LoopRunning; // the kit is up: the console's events ask the game to end

BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    if (!LoopRunning)
        return FALSE; // nothing to save yet: the system ends the process
    InterlockedExchange(&SignalledToQuit, 1);
    return TRUE;
}

} // namespace

int KitAskQuestion(const char* caption, const char* text) {
    return KitShowYesNoBox(caption, text);
}

void KitQuestionInWindow(int up) {
    (void)up; // a console's Ctrl+C ends the game as in play, question or not
}

void KitKeepLargeBlocksApart() {
    // The C runtime's heap gives large blocks back to the system by itself.
}

void KitHostQuitOnSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool KitSignalledToQuit() {
    return SignalledToQuit != 0;
}

void KitMarkLoopRunning() {
    InterlockedExchange(&LoopRunning, 1);
}
