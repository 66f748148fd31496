// The game's process on POSIX systems: the signals that end it, the screen-mode question asked
// in a child process (or in the game's window, where no box can be shown), and the C library's
// heap.
#include "kit/kit_host.h"
#include "kit/sdl/process.h"
#include "kit/sdl/question.h"

#include <csignal>
#include <cstdio>
#include <initializer_list>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

namespace {

volatile sig_atomic_t SignalledToQuit;

volatile sig_atomic_t LoopRunning; // the kit is up: a signal asks the game to end
volatile sig_atomic_t QuestionUp;  // the screen-mode question is on the screen, in a child

void OnQuitSignal(int sig) {
    if (!LoopRunning && !QuestionUp)
        _exit(128 + sig); // nothing to save yet
    SignalledToQuit = 1;
}

} // namespace

// SDL shows a message box through a process of its own (zenity, or a child that draws it), which
// a signal to the game alone would leave on the screen. The box is asked for in a child in a
// process group of its own; a signal ends that whole group, and the game then ends as at any
// other moment.
int KitAskQuestion(const char* caption, const char* text) {
    QuestionUp = 1;
    fflush(stderr);
#ifdef __linux__
    prctl(PR_SET_CHILD_SUBREAPER, 1); // SDL's own child comes back to the game to be reaped
#endif
    pid_t child = fork();
    if (child < 0) { // no child to be had: asked here
        QuestionUp = 0;
        return KitShowYesNoBox(caption, text);
    }
    if (child == 0) {
        setpgid(0, 0);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        int answer = KitShowYesNoBox(caption, text);
        _exit(answer == 1 ? 0 : answer == 0 ? 1 : 2);
    }
    setpgid(child, child);
    int status = 0, waited = 0;
    bool ended = false;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (SignalledToQuit && !ended) {
            kill(-child, SIGTERM);
            ended = true;
        }
        if (ended && ++waited == 50) // a second: it would not go
            kill(-child, SIGKILL);
        usleep(20000);
    }
    // What is left of the group once its leader ended (SDL's child, killed with it).
    for (int tries = 0; tries < 50; tries++) {
        pid_t left = waitpid(-child, nullptr, WNOHANG);
        if (left < 0)
            break;
        if (left == 0)
            usleep(20000);
    }
#ifdef __linux__
    prctl(PR_SET_CHILD_SUBREAPER, 0);
#endif
    QuestionUp = 0;
    if (SignalledToQuit || !WIFEXITED(status))
        return 0;
    return WEXITSTATUS(status) == 0 ? 1 : WEXITSTATUS(status) == 2 ? -1 : 0;
}

void KitQuestionInWindow(int up) {
    QuestionUp = up != 0;
}

// The C library's heap hands large blocks (pictures, decoded sounds) back to the system when they
// are freed. By itself glibc raises that threshold each time such a block is freed, up to 32 MB,
// after which a freed track's samples stay in the heap, resident: a whole game then held 50 MB
// it no longer used.
void KitKeepLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void KitHostQuitOnSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // A closed terminal (SIGHUP) or a closed pipe on the output (SIGPIPE) ends the game as
    // Ctrl+C does, the recording finished.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaction(sig, &action, nullptr);
}

bool KitSignalledToQuit() {
    return SignalledToQuit != 0;
}

void KitMarkLoopRunning() {
    LoopRunning = 1;
}
