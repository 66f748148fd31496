// Data files, the data folder and the seeded random generator. Plain C library code shared by
// the SDL kit and the test kit, so file readers are tested on real files.
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int MaxOpenFiles = 32;
FILE* OpenFiles[MaxOpenFiles];

char DataFolder[KitPathBytes];
bool DataFolderChosen;
char DataLayers[KitMaxDataLayers][KitPathBytes];
int DataLayerCount;

bool IsDirectory(const char* path) {
    return KitKindOfPath(path) == KitPathFolder;
}

void CopyPath(char* to, size_t size, const char* from) {
    size_t n = strnlen(from, size - 1);
    memcpy(to, from, n);
    to[n] = 0;
}

// folder, the system's separator and rest (whose "/" become that separator) into out; the length
// written, or -1 when it does not fit.
int JoinPath(char* out, int outSize, const char* folder, const char* rest) {
    int len = snprintf(out, (size_t)outSize, "%s%s%s", folder, KitSeparator(), rest);
    if (len < 0 || len >= outSize)
        return -1;
    for (char* c = out + strlen(folder); *c; c++)
        if (*c == '/')
            *c = KitSeparator()[0];
    return len;
}

// Folds "." and "name/.." out of an absolute path, in place (its root, "/" or a Windows drive,
// kept). The executable's folder comes from the system with every link resolved, so folding ".."
// by name is what the file system does too.
void FoldPath(char* path) {
    const char separator = KitSeparator()[0];
    int root = KitPathRootLength(path);
    if (root > 0)
        root--; // its last separator is written again before the first name
    path += root;
    char* out = path;
    const char* in = path;
    while (*in) {
        while (KitIsPathSeparator(*in))
            in++;
        const char* end = in;
        while (*end && !KitIsPathSeparator(*end))
            end++;
        size_t len = (size_t)(end - in);
        if (len == 0 || (len == 1 && in[0] == '.')) {
        } else if (len == 2 && in[0] == '.' && in[1] == '.') {
            while (out > path && !KitIsPathSeparator(*--out)) {
            }
        } else {
            *out++ = separator;
            memmove(out, in, len);
            out += len;
        }
        in = end;
    }
    if (out == path)
        *out++ = separator;
    *out = 0;
}

// Where the data folder is looked for when none was chosen, in this order: "dat" beside the
// executable (a build folder), the installed one ("../share/pakuso/dat" beside it), "./dat".
int DefaultDataFolders(char places[][KitPathBytes], int maxPlaces) {
    int n = 0;
    char exe[KitPathBytes];
    if (KitProgramFolder(exe, sizeof exe)) {
        const char* beside[] = {"dat", "../share/pakuso/dat"};
        for (const char* rel : beside)
            if (JoinPath(places[n], KitPathBytes, exe, rel) > 0 && n < maxPlaces - 1)
                FoldPath(places[n++]);
    }
    // The working folder's "dat", named in full so that a message says where that was.
    char cwd[KitPathBytes];
    int w = KitWorkingFolder(cwd, sizeof cwd) ? JoinPath(places[n], KitPathBytes, cwd, "dat") : -1;
    if (w <= 0 || w >= KitPathBytes)
        snprintf(places[n], KitPathBytes, "dat");
    n++;
    return n;
}

void ChooseDefaultDataFolder() {
    char places[3][KitPathBytes];
    int n = DefaultDataFolders(places, 3);
    for (int i = 0; i < n; i++)
        if (IsDirectory(places[i])) {
            char real[KitPathBytes];
            bool resolved = KitRealPath(places[i], real, sizeof real);
            CopyPath(DataFolder, sizeof DataFolder, resolved ? real : places[i]);
            return;
        }
    CopyPath(DataFolder, sizeof DataFolder, places[n - 1]);
}

FILE* FileOf(int file) {
    if (file < 1 || file > MaxOpenFiles)
        return nullptr;
    return OpenFiles[file - 1];
}

// A relative path with no "." or ".." segment, no empty segment and nothing else the system
// would take as a way out of the folder (on Windows a drive or a stream).
bool IsPlainRelativePath(const char* rest) {
    if (rest[0] == 0 || KitIsPathSeparator(rest[0]))
        return false;
    const char* segment = rest;
    for (;;) {
        const char* end = segment;
        while (*end && !KitIsPathSeparator(*end))
            end++;
        if (!KitPlainPathSegment(segment, (size_t)(end - segment)))
            return false;
        if (!*end)
            return true;
        segment = end + 1;
    }
}

} // namespace

void KitSetDataFolder(const char* folder) {
    if (!folder || !folder[0]) {
        DataFolderChosen = false;
        return;
    }
    snprintf(DataFolder, sizeof DataFolder, "%s", folder);
    size_t len = strlen(DataFolder);
    while (len > 1 && KitIsPathSeparator(DataFolder[len - 1]) &&
           (int)len > KitPathRootLength(DataFolder))
        DataFolder[--len] = 0;
    DataFolderChosen = true;
}

int KitDataFolderPlaces(char places[][KitPathBytes], int maxPlaces) {
    return DefaultDataFolders(places, maxPlaces);
}

const char* KitDataFolder() {
    if (!DataFolderChosen) {
        ChooseDefaultDataFolder();
        DataFolderChosen = true;
    }
    return DataFolder;
}

void KitShownPath(const char* path, char* out, int outSize) {
    bool data = path && strncmp(path, "dat/", 4) == 0;
    if (data && (KitResolveDataPath(path, out, outSize) == 0 ||
                 JoinPath(out, outSize, KitDataFolder(), path + 4) >= 0))
        return;
    snprintf(out, outSize, "%s", path ? path : "");
}

void KitSetDataLayers(const char* const* folders, int count) {
    DataLayerCount = 0;
    for (int i = 0; i < count && DataLayerCount < KitMaxDataLayers; i++)
        if (folders[i] && folders[i][0])
            CopyPath(DataLayers[DataLayerCount++], KitPathBytes, folders[i]);
}

int KitDataLayerCount() {
    return DataLayerCount;
}

const char* KitDataLayer(int layer) {
    return layer >= 0 && layer < DataLayerCount ? DataLayers[layer] : "";
}

namespace {

enum FileFound { FoundThere, FoundNone, FoundTooLong, FoundLeadingOut };

// Whether a path (links followed) lies inside the folder.
bool InsideFolder(const char* path, const char* folder) {
    char realFolder[KitPathBytes], realFile[KitPathBytes];
    return !KitRealPath(path, realFile, sizeof realFile) ||
           (KitRealPath(folder, realFolder, sizeof realFolder) &&
            KitPathWithin(realFile, realFolder));
}

// The file at rest inside folder, into out: there (a plain file, or anything when must is
// false), none, a path too long, or a link that leads out of the folder.
FileFound FileInFolder(const char* folder, const char* rest, bool must, char* out, int outSize) {
    if (JoinPath(out, outSize, folder, rest) < 0)
        return FoundTooLong;
    if (must && KitKindOfPath(out) != KitPathFile)
        return FoundNone;
    return InsideFolder(out, folder) ? FoundThere : FoundLeadingOut;
}

} // namespace

int KitResolveDataPath(const char* path, char* out, int outSize) {
    if (!path || strncmp(path, "dat/", 4) != 0 || !IsPlainRelativePath(path + 4))
        return -1;
    // A layer's file that leads out of its layer is passed over (the data check tells it): the
    // file beneath it is read.
    for (int i = 0; i < DataLayerCount; i++) {
        FileFound found = FileInFolder(DataLayers[i], path + 4, true, out, outSize);
        if (found == FoundThere)
            return 0;
        if (found == FoundTooLong)
            return -1;
    }
    return FileInFolder(KitDataFolder(), path + 4, false, out, outSize) == FoundThere ? 0 : -1;
}

const char* KitFolderOfDataPath(const char* full) {
    const char* best = "";
    size_t bestLength = 0;
    auto consider = [&](const char* folder) {
        size_t n = strlen(folder);
        if (n > bestLength && strncmp(full, folder, n) == 0 && KitIsPathSeparator(full[n])) {
            best = folder;
            bestLength = n;
        }
    };
    for (int i = 0; i < DataLayerCount; i++)
        consider(DataLayers[i]);
    consider(KitDataFolder());
    return best;
}

namespace {

KitReadOutcome OutcomeOfErrno(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return KitReadDenied;
    case ENOENT:
    case ELOOP:
    case EISDIR:
    case EINVAL:
    case ENXIO:
    case ENOTDIR:
        return KitReadNotPlain;
    default:
        return KitReadFailed;
    }
}

// A data file opened, then checked: what was opened is the file the path names now, and that
// lies inside its folder. Null with why not.
FILE* OpenDataFile(const char* full, const char* folder, KitReadOutcome* outcome) {
    FILE* f = KitOpenRegularFile(full, "rb");
    if (!f) {
        *outcome = OutcomeOfErrno(errno);
        return nullptr;
    }
    // Where the system cannot tell a real path (a web page's packed files), the file must still be
    // the one its path names.
    char real[KitPathBytes];
    bool resolved = KitRealPath(full, real, sizeof real);
    if (!folder[0] || (resolved && !InsideFolder(real, folder)) ||
        !KitOpenFileIs(f, resolved ? real : full)) {
        fclose(f);
        *outcome = KitReadLeadsOut;
        return nullptr;
    }
    *outcome = KitReadWhole;
    return f;
}

KitReadOutcome LastOpenOutcome = KitReadWhole;

} // namespace

KitReadOutcome KitReadWholeDataFile(const char* full, const char* folder, long minBytes,
                                    long maxBytes, std::vector<unsigned char>* bytes) {
    KitReadOutcome outcome;
    FILE* f = OpenDataFile(full, folder, &outcome);
    if (!f)
        return outcome;
    long long bytesThere = KitOpenFileSize(f);
    outcome = bytesThere < 0          ? KitReadFailed
              : bytesThere < minBytes ? KitReadTooSmall
              : bytesThere > maxBytes ? KitReadTooLarge
                                      : KitReadWhole;
    if (outcome == KitReadWhole) {
        size_t size = (size_t)bytesThere;
        bytes->resize(size);
        if (size > 0 && fread(bytes->data(), 1, size, f) != size)
            outcome = KitReadFailed;
    }
    fclose(f);
    return outcome;
}

const char* KitReadOutcomeWords(KitReadOutcome outcome) {
    switch (outcome) {
    case KitReadWhole:
        return "";
    case KitReadTooSmall:
        return "too short to hold anything";
    case KitReadTooLarge:
        return "larger than the game reads of such a file";
    case KitReadNotPlain:
        return "missing, or not a plain file";
    case KitReadDenied:
        return "it may not be read (permission denied)";
    case KitReadLeadsOut:
        return "a link that leads out of its folder: it is not read";
    case KitReadFailed:
        return "it could not be read (an error of the system)";
    }
    return "";
}

const char* KitFileOpenProblem() {
    if (LastOpenOutcome == KitReadTooLarge)
        return "larger than 16 MB, the most a text file of the data may have";
    static_assert(KitMaxTextFileBytes == 16L << 20, "the words above");
    return KitReadOutcomeWords(LastOpenOutcome);
}

bool KitDataFileThere(const char* path) {
    char full[KitPathBytes];
    return KitResolveDataPath(path, full, sizeof full) == 0 && KitKindOfPath(full) == KitPathFile;
}

bool KitSameStamp(const KitFileStamp& a, const KitFileStamp& b) {
    return a.size == b.size && a.seconds == b.seconds && a.nanoseconds == b.nanoseconds;
}

int KitFileOpen(const char* path) {
    char full[KitPathBytes];
    LastOpenOutcome = KitReadNotPlain;
    if (KitResolveDataPath(path, full, sizeof full) != 0)
        return 0;
    for (int i = 0; i < MaxOpenFiles; i++) {
        if (OpenFiles[i])
            continue;
        FILE* f = OpenDataFile(full, KitFolderOfDataPath(full), &LastOpenOutcome);
        if (f && KitOpenFileSize(f) > KitMaxTextFileBytes) {
            fclose(f);
            f = nullptr;
            LastOpenOutcome = KitReadTooLarge;
        }
        OpenFiles[i] = f;
        return f ? i + 1 : 0;
    }
    LastOpenOutcome = KitReadFailed;
    return 0;
}

void KitFileClose(int file) {
    FILE* f = FileOf(file);
    if (!f)
        return;
    fclose(f);
    OpenFiles[file - 1] = nullptr;
}

int KitFileEof(int file) {
    FILE* f = FileOf(file);
    if (!f)
        return 1;
    int c = fgetc(f);
    if (c == EOF)
        return 1;
    ungetc(c, f);
    return 0;
}

int KitFileGetc(int file) {
    FILE* f = FileOf(file);
    if (!f)
        return -1;
    int c = fgetc(f);
    return c == EOF ? -1 : c;
}

int KitFileGets(char* buffer, int size, int file) {
    FILE* f = FileOf(file);
    if (!f || !buffer || size < 1)
        return -1;
    int c = fgetc(f);
    if (c == EOF) {
        buffer[0] = 0;
        return -1;
    }
    int stored = 0;
    while (c != EOF) {
        if (c == '\r') {
            int next = fgetc(f);
            if (next == '\n')
                break;
            if (next != EOF)
                ungetc(next, f);
        }
        if (stored >= size - 1) {
            ungetc(c, f);
            break;
        }
        buffer[stored++] = (char)c;
        c = fgetc(f);
    }
    buffer[stored] = 0;
    return stored;
}

// --- Random: xorshift128+, seeded through splitmix64 so every seed gives a good state. -----

namespace {
uint64_t RandomState[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};

uint64_t SplitMix(uint64_t* x) {
    uint64_t z = (*x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t NextRandom() {
    uint64_t s1 = RandomState[0];
    const uint64_t s0 = RandomState[1];
    RandomState[0] = s0;
    s1 ^= s1 << 23;
    RandomState[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return RandomState[1] + s0;
}
} // namespace

void KitSeedRandom(uint32_t seed) {
    uint64_t x = seed;
    RandomState[0] = SplitMix(&x);
    RandomState[1] = SplitMix(&x);
}

int KitRandom(int n) {
    if (n <= 0)
        return 0;
    uint64_t range = (uint64_t)n + 1;
    // Rejection keeps the draw uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t r;
    do {
        r = NextRandom();
    } while (r >= limit);
    return (int)(r % range);
}

unsigned KitHashText(const char* text, unsigned start) {
    unsigned h = start;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++)
        h = (h ^ *p) * 16777619u;
    return h;
}
