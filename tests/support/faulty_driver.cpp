// The headless driver with a fault at a frame of the test's choosing, for the crash reports'
// tests (built with the tests, never shipped): PAKUSO_FAULT=KIND:FRAME, KIND one of segv (a write
// through a null pointer), abort, assert (a failed assertion) and fpe, after that frame's work.
#undef NDEBUG
#include "front/headless/run.h"

#include <cassert>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

char Kind[16];
int Frame = -1;

void FaultAfter(int frame) {
    if (frame != Frame)
        return;
    if (strcmp(Kind, "segv") == 0)
        *(volatile int*)nullptr = 1;
    else if (strcmp(Kind, "abort") == 0)
        abort();
    else if (strcmp(Kind, "assert") == 0)
        assert(frame != Frame && "the test's own assertion");
    else if (strcmp(Kind, "fpe") == 0)
        raise(SIGFPE);
}

} // namespace

int main(int argc, char** argv) {
    const char* fault = getenv("PAKUSO_FAULT");
    const char* colon = fault ? strchr(fault, ':') : nullptr;
    if (colon && (size_t)(colon - fault) < sizeof Kind) {
        memcpy(Kind, fault, (size_t)(colon - fault));
        Frame = atoi(colon + 1);
    }
    return RunHeadless(argc, argv, ProgramHeadless, FaultAfter);
}
