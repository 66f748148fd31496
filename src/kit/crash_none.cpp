// Where the kit makes no crash report of its own (the page: a fault in WebAssembly is an
// exception the page itself catches and reports).
#include "kit/kit_machine.h"

bool KitArmCrashReport(const char*, KitCrashWriter) {
    return false;
}

void KitCrashWrite(const char*, size_t) {}

const char* KitCrashSignalName(int) {
    return "fault";
}
