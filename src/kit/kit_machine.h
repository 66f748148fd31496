// The machine the game runs on: its files and folders by UTF-8 path, the environment, the
// program's own arguments and memory. One file each for POSIX (machine_posix.cpp) and Windows
// (machine_windows.cpp), where every path goes through the wide Windows API; the rest of the game
// and its front end reach the file system only through here and kit.h.
#pragma once

#include <cstdio>

// What a path names, links followed; KitPathOther also for a path that cannot be looked at (a
// folder on the way the user may not enter).
enum KitPathKind { KitPathMissing, KitPathFile, KitPathFolder, KitPathOther };
KitPathKind KitKindOfPath(const char* path);
// Whether the path itself is a link (a symbolic link or, on Windows, a reparse point).
bool KitPathIsLink(const char* path);
// The absolute path with every link resolved and "." and ".." folded; false when it is missing.
bool KitRealPath(const char* path, char* out, int outSize);
bool KitWorkingFolder(char* out, int outSize);
// How many bytes of an absolute path are its root: "/" on POSIX; "C:/", "//server/share/" on
// Windows (either slash). 0 for a relative path.
int KitPathRootLength(const char* path);
// A path's separators: "/", and on Windows "\\" too.
bool KitIsPathSeparator(char c);
// The separator the system writes in its paths ("/"; on Windows "\\"), for paths told to the user.
const char* KitSeparator();
// Whether a name between separators is a plain one: not empty, ".", ".." or (on Windows) one
// that names a drive or a stream.
bool KitPlainPathSegment(const char* segment, size_t length);
// Whether a real path is the folder's or inside it (on Windows, letters' case aside).
bool KitPathWithin(const char* realPath, const char* realFolder);
// Whether the current user may make files in the folder.
bool KitCanWriteIn(const char* folder);
// Whether a file there may be written (false for a folder, a read-only file).
bool KitCanWriteFile(const char* path);
// 0 when the folder's entries can be listed, else an errno value.
int KitFolderListProblem(const char* folder);
// Hands each name in the folder (not "." or "..", in no set order) to each; false when the
// folder cannot be listed.
bool KitListFolder(const char* folder, void (*each)(const char* name, void* context),
                   void* context);
// Makes the folder, private to the user, unless it is there; 0 or an errno value.
int KitMakeFolder(const char* path);
// Makes a new folder, private to the user: EEXIST when anything (a link too) is there already.
int KitMakeNewFolder(const char* path);

// fopen by UTF-8 path.
FILE* KitOpenFile(const char* path, const char* mode);
// Whether an open file is the very file a path names now (links followed): what was opened is
// then what was checked under that name, whatever was swapped in between.
bool KitOpenFileIs(FILE* file, const char* path);
// The size of an open file, -1 when it cannot be told.
long long KitOpenFileSize(FILE* file);
// Opens a new file to write bytes into ("wb"), private to the user; null (errno set) when anything,
// a link too, is there already.
FILE* KitCreateNewFile(const char* path);
// Writes a new file whole and flushes it to the disk; never follows a link or writes into a file
// that is there. Its permissions are those of likePath's file when there is one. 0 or an errno
// value (the half-written file is removed).
int KitWriteNewFile(const char* path, const char* bytes, size_t size, const char* likePath);
// Renames a file over another, in one step; 0 or an errno value.
int KitRenameOver(const char* from, const char* to);
void KitRemoveFile(const char* path);

// An environment variable as UTF-8; null when unset. The text stays until that variable is asked
// for again.
const char* KitEnvironment(const char* name);
// The language the system's own settings ask for ("ja", "en", ...) where they are not told by
// the environment's LANG (Windows: the user's display language); null when it does not say.
const char* KitSystemLanguage();
// The user's home folder (HOME; on Windows USERPROFILE), empty when unknown.
const char* KitHomeFolder();
// The program's arguments as UTF-8 (Windows gives them in the console's code page: they are taken
// again from the wide command line); the console then shows UTF-8 output.
void KitTakeProgramArguments(int* argc, char*** argv);
// Standard input, output and error kept usable: on POSIX, when the program was started with one
// closed, the next file opened (a recording) would take its number and receive what is written
// there, so they are kept open on /dev/null; a Windows program without a console writes to the
// console of the command prompt that started it, if any.
void KitKeepStandardStreamsOpen();
// Whether there is a desktop to open a window on (on Linux DISPLAY or WAYLAND_DISPLAY, or an
// SDL_VIDEODRIVER chosen on purpose; without them SDL would fall back to an off-screen driver and
// the game would run unseen), or a screen to draw on whole (KitFreeScreenCardIn("/dev/dri")).
bool KitDisplayThere();
// Crash reports. Armed, a fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT: a failed assertion too;
// on Windows an unhandled exception) makes the file at path (never over one that is there) and
// has the writer write it through KitCrashWrite, doing only what is safe in a signal handler (no
// allocation, no locks, no stdio); a backtrace follows ("# backtrace", then a line a frame), and
// the process then ends as the fault would have ended it. A fault while writing ends it at once.
// Arming again names another file and writer. False when the path is too long.
typedef void (*KitCrashWriter)(int signal);
bool KitArmCrashReport(const char* path, KitCrashWriter writer);
void KitCrashWrite(const char* bytes, size_t n);
// "SIGSEGV", ... for the signals above; on Windows the exceptions' names too ("EXCEPTION_...").
const char* KitCrashSignalName(int signal);
// What the program was built for: "linux x86_64", "linux aarch64", "windows x86_64", "web".
const char* KitPlatformName();
// Whether the folder holds a graphics card ("card0", ...) that this user may open and that no
// other program draws on (no desktop holds it): the game then takes the whole screen through it
// (KMSDRM: a handheld, a Raspberry Pi's console). Never on Windows.
bool KitFreeScreenCardIn(const char* folder);
// The processor time the calling thread has used, in microseconds (0 where not told).
long long KitThreadCpuUs();
// The process's number, its resident memory and what its allocator holds (0 where not told).
unsigned KitProcessNumber();
long long KitResidentBytes();
long long KitPeakResidentBytes();
long long KitHeapBytes();

// Opens a plain file for reading, never waiting on a pipe: null (errno says why; EINVAL for a
// pipe, a device or anything but a plain file, EISDIR for a folder) when it is none.
FILE* KitOpenRegularFile(const char* path, const char* mode);
// The folder the running program's file is in; false when it cannot be told.
bool KitProgramFolder(char* out, int outSize);
