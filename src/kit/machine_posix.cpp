// The machine on Linux and other POSIX systems (and in the web page's virtual file system).
#include "kit/kit.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_machine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#if defined(__linux__) && __has_include(<drm/drm.h>)
#include <drm/drm.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

KitPathKind KitKindOfPath(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? KitPathMissing : KitPathOther;
    return S_ISREG(st.st_mode) ? KitPathFile : S_ISDIR(st.st_mode) ? KitPathFolder : KitPathOther;
}

bool KitPathIsLink(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}

bool KitRealPath(const char* path, char* out, int outSize) {
    char real[PATH_MAX];
    return realpath(path, real) && snprintf(out, (size_t)outSize, "%s", real) < outSize;
}

bool KitWorkingFolder(char* out, int outSize) {
    return getcwd(out, (size_t)outSize) != nullptr;
}

int KitPathRootLength(const char* path) {
    return path[0] == '/' ? 1 : 0;
}

bool KitIsPathSeparator(char c) {
    return c == '/';
}

const char* KitSeparator() {
    return "/";
}

bool KitPlainPathSegment(const char* segment, size_t length) {
    return length != 0 && !(length == 1 && segment[0] == '.') &&
           !(length == 2 && segment[0] == '.' && segment[1] == '.');
}

bool KitPathWithin(const char* realPath, const char* realFolder) {
    size_t n = strlen(realFolder);
    return strncmp(realPath, realFolder, n) == 0 && (realPath[n] == '/' || realPath[n] == 0);
}

bool KitCanWriteIn(const char* folder) {
    return access(folder, W_OK | X_OK) == 0;
}

bool KitCanWriteFile(const char* path) {
    return KitKindOfPath(path) != KitPathFolder && access(path, W_OK) == 0;
}

int KitFolderListProblem(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir)
        return errno;
    closedir(dir);
    return 0;
}

bool KitListFolder(const char* folder, void (*each)(const char* name, void* context),
                   void* context) {
    DIR* dir = opendir(folder);
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir))
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            each(entry->d_name, context);
    closedir(dir);
    return true;
}

int KitMakeNewFolder(const char* path) {
    return mkdir(path, 0700) == 0 ? 0 : errno;
}

FILE* KitCreateNewFile(const char* path) {
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    FILE* f = fdopen(fd, "wb");
    if (!f)
        close(fd);
    return f;
}

int KitMakeFolder(const char* path) {
    return mkdir(path, 0700) == 0 || errno == EEXIST ? 0 : errno;
}

FILE* KitOpenFile(const char* path, const char* mode) {
    return fopen(path, mode);
}

long long KitOpenFileSize(FILE* file) {
    struct stat st;
    return fstat(fileno(file), &st) == 0 ? (long long)st.st_size : -1;
}

FILE* KitOpenRegularFile(const char* fullPath, const char* mode) {
    // Opened without blocking (a pipe with no writer would wait forever), then kept only when
    // it is a plain file: a folder or a device reads like a missing file.
    int fd = open(fullPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    bool stated = fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
        int why = stated && S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = why;
        return nullptr;
    }
    FILE* f = fdopen(fd, mode);
    if (!f)
        close(fd);
    return f;
}

bool KitOpenFileIs(FILE* file, const char* path) {
    struct stat opened, named;
    return fstat(fileno(file), &opened) == 0 && stat(path, &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

FILE* KitCreatePlainFile(const char* path) {
    // As for reading: a pipe or a device in the way is not waited on, not written into and not
    // emptied; only a plain file (or none) is.
    // Nor is a link followed: a log named like a link to another file would empty that file.
    int fd = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0 ||
        fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, "w");
    if (!f)
        close(fd);
    return f;
}

bool KitStampFile(const char* fullPath, KitFileStamp* stamp) {
    struct stat st;
    if (stat(fullPath, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *stamp = {(long long)st.st_size, (long long)st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    return true;
}

int KitWriteNewFile(const char* path, const char* bytes, size_t size, const char* likePath) {
    struct stat old;
    mode_t mode = likePath && stat(likePath, &old) == 0 ? (old.st_mode & 0777) : 0644;
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
        return errno;
    fchmod(fd, mode); // the umask may have taken bits the old file had
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += (size_t)n;
    }
    int error = done == size && fsync(fd) == 0 ? 0 : (errno ? errno : EIO);
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        unlink(path);
    return error;
}

int KitRenameOver(const char* from, const char* to) {
    return rename(from, to) == 0 ? 0 : errno;
}

void KitRemoveFile(const char* path) {
    unlink(path);
}

const char* KitEnvironment(const char* name) {
    return getenv(name);
}

const char* KitSystemLanguage() {
    return nullptr; // LC_ALL, LC_MESSAGES and LANG say it all
}

const char* KitHomeFolder() {
    const char* home = getenv("HOME");
    return home ? home : "";
}

void KitTakeProgramArguments(int*, char***) {}

void KitKeepStandardStreamsOpen() {
    for (int fd = 0; fd <= 2; fd++)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            int null = open("/dev/null", O_RDWR);
            if (null >= 0 && null != fd) { // open takes the lowest free number: fd itself
                dup2(null, fd);
                close(null);
            }
        }
}

namespace {

// Whether the card's descriptor may set the screen's modes: the first to open a card no one else
// holds is given that right (a desktop keeps it while it runs). Asked by authenticating the
// client 0: the card refuses it with EACCES to all but the holder, and to the holder with EINVAL
// (there is no such client); a file that is no graphics card knows no such request.
bool HoldsScreen(int card) {
#if defined(__linux__) && __has_include(<drm/drm.h>)
    drm_auth_t auth = {};
    return ioctl(card, DRM_IOCTL_AUTH_MAGIC, &auth) == 0 || errno == EINVAL;
#else
    (void)card;
    return false;
#endif
}

bool CardName(const char* name) {
    if (strncmp(name, "card", 4) != 0 || !name[4])
        return false;
    for (const char* c = name + 4; *c; c++)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

} // namespace

bool KitFreeScreenCardIn(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir)
        return false;
    bool free = false;
    while (const dirent* entry = readdir(dir)) {
        char path[KitPathBytes];
        int w = snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
        if (!CardName(entry->d_name) || w <= 0 || w >= (int)sizeof path)
            continue;
        // Closed at once, giving the card back for SDL to take.
        int card = open(path, O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (card < 0)
            continue;
        free = HoldsScreen(card);
        close(card);
        if (free)
            break;
    }
    closedir(dir);
    return free;
}

bool KitDisplayThere() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = getenv(name);
        if (value && *value)
            return true;
    }
    return KitFreeScreenCardIn("/dev/dri");
}

const char* KitPlatformName() {
#if defined(__EMSCRIPTEN__)
    return "web";
#elif defined(__aarch64__)
    return "linux aarch64";
#elif defined(__x86_64__)
    return "linux x86_64";
#else
    return "linux";
#endif
}

unsigned KitProcessNumber() {
    return (unsigned)getpid();
}

long long KitResidentBytes() {
    // The file opened once: the benchmarks read it after every frame.
    static int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    char text[128];
    ssize_t n = statm >= 0 ? pread(statm, text, sizeof text - 1, 0) : -1;
    long long size = 0, resident = 0;
    if (n > 0) {
        text[n] = 0;
        if (sscanf(text, "%lld %lld", &size, &resident) != 2)
            resident = 0;
    }
    return resident * sysconf(_SC_PAGESIZE);
}

long long KitPeakResidentBytes() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (long long)usage.ru_maxrss * 1024;
}

long long KitHeapBytes() {
#ifdef __GLIBC__
#if __GLIBC_PREREQ(2, 33)
    struct mallinfo2 m = mallinfo2();
    return (long long)(m.uordblks + m.hblkhd);
#else
    // An older C library (the handhelds' build): counts of an int, read as unsigned (the game's
    // heap stays far below 4 GiB).
    struct mallinfo m = mallinfo();
    return (long long)(unsigned)m.uordblks + (unsigned)m.hblkhd;
#endif
#else
    return 0;
#endif
}

bool KitProgramFolder(char* out, int outSize) {
    char exe[PATH_MAX];
    ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (len <= 0)
        return false;
    exe[len] = 0;
    char* slash = strrchr(exe, '/');
    if (!slash)
        return false;
    *slash = 0;
    return snprintf(out, (size_t)outSize, "%s", exe[0] ? exe : "/") < outSize;
}

long long KitThreadCpuUs() {
    timespec t;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return 0;
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}
