// Crash reports on Windows: an unhandled exception (and abort's SIGABRT: a failed assertion)
// caught, the report made in a file named beforehand and written with WriteFile alone, then the
// return addresses of CaptureStackBackTrace, each as its module's name and offset (for addr2line
// on the build's own programs); the process then ends with the exception's code.
#include "kit/kit.h"
#include "kit/kit_machine.h"

#include <csignal>
#include <cstring>
#include <windows.h>

namespace {

struct CrashRecord {
    wchar_t path[KitPathBytes] = {};
    KitCrashWriter writer = nullptr;
    HANDLE file = INVALID_HANDLE_VALUE;
    bool armed = false;
    volatile LONG writing = 0;
};
CrashRecord Crash;

size_t Hex(char* out, unsigned long long value) {
    char digits[16];
    size_t n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value);
    for (size_t i = 0; i < n; i++)
        out[i] = digits[n - 1 - i];
    return n;
}

void WriteBacktrace() {
    void* frames[62];
    USHORT n = CaptureStackBackTrace(0, 62, frames, nullptr);
    for (USHORT i = 0; i < n; i++) {
        char line[MAX_PATH + 64];
        size_t at = 0;
        HMODULE module = nullptr;
        char name[MAX_PATH] = "?";
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                   GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               (LPCSTR)frames[i], &module))
            GetModuleFileNameA(module, name, sizeof name);
        const char* base = name;
        for (const char* c = name; *c; c++)
            if (*c == '\\' || *c == '/')
                base = c + 1;
        size_t len = strlen(base);
        memcpy(line, base, len);
        at = len;
        memcpy(line + at, "+0x", 3);
        at += 3;
        at += Hex(line + at, (unsigned long long)((char*)frames[i] - (char*)module));
        memcpy(line + at, " [0x", 4);
        at += 4;
        at += Hex(line + at, (unsigned long long)frames[i]);
        line[at++] = ']';
        line[at++] = '\n';
        KitCrashWrite(line, at);
    }
}

void WriteReport(int code) {
    if (InterlockedExchange(&Crash.writing, 1) != 0)
        TerminateProcess(GetCurrentProcess(), 3); // a fault while writing: ended at once
    Crash.file = CreateFileW(Crash.path, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Crash.file == INVALID_HANDLE_VALUE)
        return;
    if (Crash.writer)
        Crash.writer(code);
    KitCrashWrite("# backtrace\n", 12);
    WriteBacktrace();
    CloseHandle(Crash.file);
    Crash.file = INVALID_HANDLE_VALUE;
}

LONG WINAPI OnException(EXCEPTION_POINTERS* exception) {
    WriteReport((int)exception->ExceptionRecord->ExceptionCode);
    // The process ends, the exception's code its status, without the system's crash dialog
    // (the report is written).
    return EXCEPTION_EXECUTE_HANDLER;
}

void OnAbort(int) {
    WriteReport(SIGABRT);
    signal(SIGABRT, SIG_DFL);
    raise(SIGABRT);
}

} // namespace

const char* KitCrashSignalName(int code) {
    switch ((DWORD)code) {
    case (DWORD)SIGABRT:
        return "SIGABRT";
    case EXCEPTION_ACCESS_VIOLATION:
        return "EXCEPTION_ACCESS_VIOLATION";
    case EXCEPTION_STACK_OVERFLOW:
        return "EXCEPTION_STACK_OVERFLOW";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "EXCEPTION_ILLEGAL_INSTRUCTION";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "EXCEPTION_INT_DIVIDE_BY_ZERO";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
    case EXCEPTION_IN_PAGE_ERROR:
        return "EXCEPTION_IN_PAGE_ERROR";
    case EXCEPTION_DATATYPE_MISALIGNMENT:
        return "EXCEPTION_DATATYPE_MISALIGNMENT";
    case EXCEPTION_PRIV_INSTRUCTION:
        return "EXCEPTION_PRIV_INSTRUCTION";
    default:
        return "EXCEPTION";
    }
}

bool KitArmCrashReport(const char* path, KitCrashWriter writer) {
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, Crash.path, KitPathBytes) <= 0)
        return false;
    for (wchar_t* c = Crash.path; *c; c++)
        if (*c == L'/')
            *c = L'\\';
    Crash.writer = writer;
    if (Crash.armed)
        return true;
    // A stack overflow leaves the handler this much of the stack to run on.
    ULONG reserve = 64 * 1024;
    SetThreadStackGuarantee(&reserve);
    SetUnhandledExceptionFilter(OnException);
    signal(SIGABRT, OnAbort);
    Crash.armed = true;
    return true;
}

void KitCrashWrite(const char* bytes, size_t n) {
    while (Crash.file != INVALID_HANDLE_VALUE && n > 0) {
        DWORD wrote = 0;
        if (!WriteFile(Crash.file, bytes, (DWORD)(n > 65536 ? 65536 : n), &wrote, nullptr) ||
            wrote == 0)
            return;
        bytes += wrote;
        n -= wrote;
    }
}
