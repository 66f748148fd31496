// The machine on Windows: every path the game hands over is UTF-8 and opened through the wide
// API, so a user or data folder named in Japanese (C:\Users\山田\...) works whatever the system's
// code page. Paths the system gives back (the program's folder, real paths) keep its backslashes.
#include "kit/kit.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_machine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h.
#include <psapi.h>
#include <shellapi.h>

namespace {

constexpr int WidePathChars = KitPathBytes;

// UTF-8 into a wide buffer of WidePathChars; false when it does not fit or is not UTF-8. A path
// of the "\\?\" form is taken by Windows as it stands, without turning "/" into "\": the game
// joins its own names with "/", so they are turned here (no name may hold a "/" anyway).
bool Wide(const char* text, wchar_t* out) {
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, out, WidePathChars) <= 0)
        return false;
    if (wcsncmp(out, L"\\\\?\\", 4) == 0)
        for (wchar_t* c = out; *c; c++)
            if (*c == L'/')
                *c = L'\\';
    return true;
}

bool Utf8(const wchar_t* text, char* out, int outSize) {
    return WideCharToMultiByte(CP_UTF8, 0, text, -1, out, outSize, nullptr, nullptr) > 0;
}

// The errno value nearest to the system's last error.
int ErrnoOfLastError() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EIO;
    }
}

// The file behind a path, links followed, opened for nothing but looking at it.
HANDLE OpenToLook(const char* path) {
    wchar_t wide[WidePathChars];
    if (!Wide(path, wide)) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(wide, FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Whether the file could be opened so (it is closed again at once).
bool OpenedAndClosed(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

// A stdio stream over a handle (which it then owns).
FILE* StreamOf(HANDLE handle, int flags, const char* mode) {
    int fd = _open_osfhandle((intptr_t)handle, flags);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    FILE* f = _fdopen(fd, mode);
    if (!f)
        _close(fd);
    return f;
}

// The environment's texts, one buffer a name, so that one stays while others are asked for.
struct EnvironmentText {
    char name[32];
    char value[KitPathBytes];
};
EnvironmentText EnvironmentTexts[16];

// The process's memory as Windows counts it; zeros when it does not say.
PROCESS_MEMORY_COUNTERS MemoryCounters() {
    PROCESS_MEMORY_COUNTERS counters = {};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        counters = {};
    return counters;
}

} // namespace

KitPathKind KitKindOfPath(const char* path) {
    HANDLE h = OpenToLook(path);
    if (h == INVALID_HANDLE_VALUE)
        return ErrnoOfLastError() == ENOENT ? KitPathMissing : KitPathOther;
    BY_HANDLE_FILE_INFORMATION info;
    bool known = GetFileInformationByHandle(h, &info) != 0;
    DWORD type = GetFileType(h);
    CloseHandle(h);
    if (!known || type != FILE_TYPE_DISK)
        return KitPathOther;
    return info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? KitPathFolder : KitPathFile;
}

bool KitPathIsLink(const char* path) {
    wchar_t wide[WidePathChars];
    if (!Wide(path, wide))
        return false;
    DWORD attributes = GetFileAttributesW(wide);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool KitRealPath(const char* path, char* out, int outSize) {
    HANDLE h = OpenToLook(path);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    wchar_t real[WidePathChars];
    DWORD n = GetFinalPathNameByHandleW(h, real, WidePathChars, FILE_NAME_NORMALIZED);
    CloseHandle(h);
    if (n == 0 || n >= (DWORD)WidePathChars)
        return false;
    // "\\?\C:\..." as a plain "C:\...", "\\?\UNC\server\..." as "\\server\...".
    const wchar_t* plain = real;
    if (wcsncmp(real, L"\\\\?\\UNC\\", 8) == 0) {
        plain = real + 6;
        real[6] = L'\\';
    } else if (wcsncmp(real, L"\\\\?\\", 4) == 0) {
        plain = real + 4;
    }
    return Utf8(plain, out, outSize);
}

bool KitWorkingFolder(char* out, int outSize) {
    wchar_t wide[WidePathChars];
    DWORD n = GetCurrentDirectoryW(WidePathChars, wide);
    return n > 0 && n < (DWORD)WidePathChars && Utf8(wide, out, outSize);
}

bool KitIsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

const char* KitSeparator() {
    return "\\";
}

int KitPathRootLength(const char* path) {
    if (((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
        path[1] == ':' && KitIsPathSeparator(path[2]))
        return 3;
    if (!KitIsPathSeparator(path[0]) || !KitIsPathSeparator(path[1]))
        return 0;
    // \\server\share\ (or \\?\C:\): the two names after the double separator.
    int i = 2;
    for (int names = 0; names < 2; names++) {
        while (path[i] && !KitIsPathSeparator(path[i]))
            i++;
        if (!path[i])
            return i;
        i++;
    }
    return i;
}

bool KitPlainPathSegment(const char* segment, size_t length) {
    if (length == 0 || (length == 1 && segment[0] == '.') ||
        (length == 2 && segment[0] == '.' && segment[1] == '.'))
        return false;
    // A colon names a drive ("C:name") or a file's stream ("name:stream").
    return memchr(segment, ':', length) == nullptr;
}

bool KitPathWithin(const char* realPath, const char* realFolder) {
    wchar_t path[WidePathChars], folder[WidePathChars];
    if (!Wide(realPath, path) || !Wide(realFolder, folder))
        return false;
    int n = (int)wcslen(folder);
    while (n > 0 && (folder[n - 1] == L'\\' || folder[n - 1] == L'/'))
        n--;
    if ((int)wcslen(path) < n || CompareStringOrdinal(path, n, folder, n, TRUE) != CSTR_EQUAL)
        return false;
    return path[n] == 0 || path[n] == L'\\' || path[n] == L'/';
}

bool KitCanWriteIn(const char* folder) {
    // Windows says little of a folder's rights short of its access lists: a file is made there
    // and removed again.
    char probe[KitPathBytes];
    int w = snprintf(probe, sizeof probe, "%s\\.pakuso-%lu.tmp", folder, GetCurrentProcessId());
    wchar_t wide[WidePathChars];
    if (w <= 0 || w >= (int)sizeof probe || !Wide(probe, wide))
        return false;
    return OpenedAndClosed(CreateFileW(wide, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                       nullptr));
}

bool KitCanWriteFile(const char* path) {
    wchar_t wide[WidePathChars];
    if (KitKindOfPath(path) != KitPathFile || !Wide(path, wide))
        return false;
    return OpenedAndClosed(CreateFileW(wide, GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
}

namespace {

// The search of a folder's entries begun, its first entry in *found; ENAMETOOLONG for a folder
// whose pattern does not fit, else the handle (INVALID_HANDLE_VALUE where it cannot be listed).
int FindFirstIn(const char* folder, WIN32_FIND_DATAW* found, HANDLE* h) {
    char pattern[KitPathBytes];
    wchar_t wide[WidePathChars];
    int w = snprintf(pattern, sizeof pattern, "%s\\*", folder);
    if (w <= 0 || w >= (int)sizeof pattern || !Wide(pattern, wide))
        return ENAMETOOLONG;
    *h = FindFirstFileW(wide, found);
    return 0;
}

} // namespace

int KitFolderListProblem(const char* folder) {
    WIN32_FIND_DATAW found;
    HANDLE h;
    if (FindFirstIn(folder, &found, &h) != 0)
        return ENAMETOOLONG;
    if (h == INVALID_HANDLE_VALUE)
        return KitKindOfPath(folder) == KitPathFile ? ENOTDIR : ErrnoOfLastError();
    FindClose(h);
    return 0;
}

bool KitListFolder(const char* folder, void (*each)(const char* name, void* context),
                   void* context) {
    WIN32_FIND_DATAW found;
    HANDLE h;
    if (FindFirstIn(folder, &found, &h) != 0 || h == INVALID_HANDLE_VALUE)
        return false;
    do {
        char name[KitPathBytes];
        if (WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, name, sizeof name, nullptr,
                                nullptr) > 0 &&
            strcmp(name, ".") != 0 && strcmp(name, "..") != 0)
            each(name, context);
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return true;
}

int KitMakeNewFolder(const char* path) {
    wchar_t wide[WidePathChars];
    if (!Wide(path, wide))
        return ENAMETOOLONG;
    if (CreateDirectoryW(wide, nullptr))
        return 0;
    return GetLastError() == ERROR_ALREADY_EXISTS ? EEXIST : ErrnoOfLastError();
}

int KitMakeFolder(const char* path) {
    wchar_t wide[WidePathChars];
    if (!Wide(path, wide))
        return ENAMETOOLONG;
    if (CreateDirectoryW(wide, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
        return 0;
    // A drive's root ("C:\") is there but cannot be made.
    return KitKindOfPath(path) == KitPathFolder ? 0 : ErrnoOfLastError();
}

FILE* KitOpenFile(const char* path, const char* mode) {
    wchar_t wide[WidePathChars], wideMode[8];
    if (!Wide(path, wide) || strlen(mode) >= 8 || !Wide(mode, wideMode)) {
        errno = ENOENT;
        return nullptr;
    }
    return _wfopen(wide, wideMode);
}

FILE* KitCreateNewFile(const char* path) {
    wchar_t wide[WidePathChars];
    if (!Wide(path, wide)) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    HANDLE h =
        CreateFileW(wide, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        errno = ErrnoOfLastError();
        return nullptr;
    }
    return StreamOf(h, _O_WRONLY | _O_BINARY, "wb");
}

long long KitOpenFileSize(FILE* file) {
    return _filelengthi64(_fileno(file));
}

FILE* KitOpenRegularFile(const char* fullPath, const char* mode) {
    // Only a plain file on a disk: a folder reads like a missing file, a pipe or a device ("CON",
    // "NUL", \\.\pipe\...) is refused without being waited on.
    wchar_t wide[WidePathChars];
    if (!Wide(fullPath, wide)) {
        errno = ENOENT;
        return nullptr;
    }
    HANDLE h =
        CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        errno = ErrnoOfLastError();
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info;
    bool known = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info);
    if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = known ? EISDIR : EINVAL;
        CloseHandle(h);
        return nullptr;
    }
    return StreamOf(h, _O_RDONLY | _O_BINARY, mode);
}

bool KitOpenFileIs(FILE* file, const char* path) {
    HANDLE opened = (HANDLE)_get_osfhandle(_fileno(file));
    HANDLE named = OpenToLook(path);
    if (opened == INVALID_HANDLE_VALUE || named == INVALID_HANDLE_VALUE) {
        if (named != INVALID_HANDLE_VALUE)
            CloseHandle(named);
        return false;
    }
    BY_HANDLE_FILE_INFORMATION a, b;
    bool same = GetFileInformationByHandle(opened, &a) && GetFileInformationByHandle(named, &b) &&
                a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}

FILE* KitCreatePlainFile(const char* path) {
    // Only a plain file (or none) is emptied and written: not a device, a folder or a link (a log
    // named like a link to another file would empty that file). Text mode, as the C library
    // writes a log on Windows: its lines end in CR LF.
    wchar_t wide[WidePathChars];
    if (!Wide(path, wide))
        return nullptr;
    DWORD attributes = GetFileAttributesW(wide);
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        return nullptr;
    HANDLE h = CreateFileW(wide, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    if (GetFileType(h) != FILE_TYPE_DISK || !SetEndOfFile(h)) {
        CloseHandle(h);
        return nullptr;
    }
    return StreamOf(h, _O_WRONLY | _O_TEXT, "w");
}

bool KitStampFile(const char* fullPath, KitFileStamp* stamp) {
    HANDLE h = OpenToLook(fullPath);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    bool plain = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
                 !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(h);
    if (!plain)
        return false;
    // The time in 100-nanosecond steps since 1601.
    unsigned long long ticks = (unsigned long long)info.ftLastWriteTime.dwHighDateTime << 32 |
                               info.ftLastWriteTime.dwLowDateTime;
    *stamp = {(long long)((unsigned long long)info.nFileSizeHigh << 32 | info.nFileSizeLow),
              (long long)(ticks / 10000000), (long)(ticks % 10000000) * 100};
    return true;
}

int KitWriteNewFile(const char* path, const char* bytes, size_t size, const char*) {
    // The new file takes its folder's access rights, as any file made there.
    wchar_t wide[WidePathChars];
    if (!Wide(path, wide))
        return ENAMETOOLONG;
    HANDLE h =
        CreateFileW(wide, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return ErrnoOfLastError();
    size_t done = 0;
    while (done < size) {
        DWORD step = size - done > (1u << 30) ? (1u << 30) : (DWORD)(size - done), written = 0;
        if (!WriteFile(h, bytes + done, step, &written, nullptr) || written == 0)
            break;
        done += written;
    }
    int error = done == size && FlushFileBuffers(h) ? 0 : ErrnoOfLastError();
    CloseHandle(h);
    if (error != 0)
        DeleteFileW(wide);
    return error;
}

int KitRenameOver(const char* from, const char* to) {
    wchar_t wideFrom[WidePathChars], wideTo[WidePathChars];
    if (!Wide(from, wideFrom) || !Wide(to, wideTo))
        return ENAMETOOLONG;
    return MoveFileExW(wideFrom, wideTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : ErrnoOfLastError();
}

void KitRemoveFile(const char* path) {
    wchar_t wide[WidePathChars];
    if (Wide(path, wide))
        DeleteFileW(wide);
}

const char* KitEnvironment(const char* name) {
    wchar_t wideName[64];
    if (strlen(name) >= sizeof EnvironmentTexts[0].name || !Wide(name, wideName))
        return nullptr;
    const wchar_t* value = _wgetenv(wideName);
    if (!value)
        return nullptr;
    EnvironmentText* text = nullptr;
    for (EnvironmentText& t : EnvironmentTexts)
        if (strcmp(t.name, name) == 0 || (!text && !t.name[0]))
            text = &t;
    if (!text) // more names than buffers: the last is taken again
        text = &EnvironmentTexts[15];
    snprintf(text->name, sizeof text->name, "%s", name);
    if (!Utf8(value, text->value, sizeof text->value))
        return nullptr;
    return text->value;
}

const char* KitSystemLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? "ja" : "en";
}

const char* KitHomeFolder() {
    const char* home = KitEnvironment("USERPROFILE");
    return home ? home : "";
}

void KitTakeProgramArguments(int* argc, char*** argv) {
    // Kept for the whole run, as the C library's own arguments are.
    static char* arguments[256];
    static char texts[1 << 16];
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return;
    size_t used = 0;
    int taken = 0;
    for (int i = 0; i < count && taken < 255; i++) {
        int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, texts + used,
                                    (int)(sizeof texts - used), nullptr, nullptr);
        if (n <= 0)
            break;
        arguments[taken++] = texts + used;
        used += (size_t)n;
    }
    LocalFree(wide);
    if (taken < count)
        return; // too long to take: the C library's own stay
    arguments[taken] = nullptr;
    *argc = taken;
    *argv = arguments;
    SetConsoleOutputCP(CP_UTF8);
}

void KitKeepStandardStreamsOpen() {
    // A windowed program started from a command prompt has no standard error of its own: what it
    // says goes to that prompt's console.
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if ((err == nullptr || err == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        freopen("CONOUT$", "w", stdout);
        freopen("CONOUT$", "w", stderr);
    }
}

bool KitDisplayThere() {
    return true; // a Windows session always has its desktop
}

bool KitFreeScreenCardIn(const char*) {
    return false;
}

const char* KitPlatformName() {
    return "windows x86_64";
}

unsigned KitProcessNumber() {
    return (unsigned)GetCurrentProcessId();
}

long long KitResidentBytes() {
    return (long long)MemoryCounters().WorkingSetSize;
}

long long KitPeakResidentBytes() {
    return (long long)MemoryCounters().PeakWorkingSetSize;
}

long long KitHeapBytes() {
    return 0; // the C runtime's heap does not say
}

bool KitProgramFolder(char* out, int outSize) {
    wchar_t exe[WidePathChars];
    DWORD n = GetModuleFileNameW(nullptr, exe, WidePathChars);
    if (n == 0 || n >= (DWORD)WidePathChars)
        return false;
    wchar_t* slash = wcsrchr(exe, L'\\');
    if (!slash)
        return false;
    *slash = 0;
    return Utf8(exe, out, outSize);
}

long long KitThreadCpuUs() {
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user))
        return 0;
    auto us = [](const FILETIME& f) {
        return (long long)(((unsigned long long)f.dwHighDateTime << 32 | f.dwLowDateTime) / 10);
    };
    return us(kernel) + us(user);
}
