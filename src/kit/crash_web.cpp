// Crash reports in the page: a fault in WebAssembly is an exception of the page's JavaScript,
// which catches it and asks for the report (PakusoCrashReport, the instance's memory being whole
// still); the report's bytes go to the page a piece at a time (Module.crashParts), which keeps it
// in the browser's storage and offers it as a download.
#include "kit/kit_machine.h"

#include <emscripten.h>

namespace {

KitCrashWriter Writer;

EM_JS(void, HandCrashPart, (const char* bytes, int n), {
    if (Module.crashParts)
        Module.crashParts.push(HEAPU8.slice(bytes, bytes + n));
});

} // namespace

bool KitArmCrashReport(const char*, KitCrashWriter writer) {
    Writer = writer;
    return true;
}

void KitCrashWrite(const char* bytes, size_t n) {
    HandCrashPart(bytes, (int)n);
}

const char* KitCrashSignalName(int) {
    return "RuntimeError"; // WebAssembly's: a trap, an out-of-bounds access, an abort
}

extern "C" EMSCRIPTEN_KEEPALIVE void PakusoCrashReport() {
    if (Writer)
        Writer(0);
    static const char backtrace[] = "# backtrace\n(in the browser's console)\n";
    KitCrashWrite(backtrace, sizeof backtrace - 1);
}
