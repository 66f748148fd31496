// Crash reports on POSIX systems: the faults caught by a handler on a stack of its own (a stack
// overflow still reaches it), the report made in a file named beforehand and written with write
// alone, glibc's backtrace after it; then the fault ends the process as it would have.
#include "kit/kit.h"
#include "kit/kit_machine.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <execinfo.h>
#endif

namespace {

const int Faults[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

struct CrashRecord {
    char path[KitPathBytes] = {};
    KitCrashWriter writer = nullptr;
    int fd = -1;
    bool armed = false;
};
CrashRecord Crash;

// The handler's own stack: 64 KiB, as much as the writer and the backtrace need.
alignas(16) char HandlerStack[64 * 1024];

void OnFault(int sig) {
    // The handler was reset on entry (SA_RESETHAND): a fault inside it ends the process.
    int fd = open(Crash.path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        Crash.fd = fd;
        if (Crash.writer)
            Crash.writer(sig);
        KitCrashWrite("# backtrace\n", 12);
#if defined(__GLIBC__)
        void* frames[64];
        int n = backtrace(frames, 64);
        backtrace_symbols_fd(frames, n, fd);
#endif
        close(fd);
        Crash.fd = -1;
    }
    signal(sig, SIG_DFL);
    raise(sig); // the fault's own end: its status, a core where the system keeps them
}

} // namespace

const char* KitCrashSignalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PAKUSO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PAKUSO_SANITIZED 1
#endif
#endif

bool KitArmCrashReport(const char* path, KitCrashWriter writer) {
#ifdef PAKUSO_SANITIZED
    // The sanitizers' own handlers tell more of a fault than a report would.
    (void)path;
    (void)writer;
    return false;
#endif
    if (strlen(path) >= sizeof Crash.path)
        return false;
    strcpy(Crash.path, path);
    Crash.writer = writer;
    if (Crash.armed)
        return true;
#if defined(__GLIBC__)
    // backtrace loads libgcc the first time it is called: done here, not in the handler.
    void* warm[1];
    backtrace(warm, 1);
#endif
    stack_t stack = {};
    stack.ss_sp = HandlerStack;
    stack.ss_size = sizeof HandlerStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action = {};
    action.sa_handler = OnFault;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int sig : Faults)
        sigaction(sig, &action, nullptr);
    Crash.armed = true;
    return true;
}

void KitCrashWrite(const char* bytes, size_t n) {
    while (Crash.fd >= 0 && n > 0) {
        ssize_t w = write(Crash.fd, bytes, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return;
        bytes += w;
        n -= (size_t)w;
    }
}
