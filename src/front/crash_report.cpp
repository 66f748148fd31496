/*
 * Keeps a run replayable after a crash and tells the player about reports earlier runs left
 * behind. ArmCrashReports prepares everything at the start and hands WriteReport to the kit, which
 * calls it when the game breaks. What the handler needs is therefore gathered beforehand in Crash,
 * the state shared by both sides: the frame is updated as the game runs, the facts are already
 * formatted. An empty folder in Crash means that no reports are kept.
 */
#include "front/crash_report.h"

#include "front/input_script.h"
#include "front/platform.h"
#include "front/text_file.h"
#include "game_state/input.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"
#include "kit/words.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

constexpr int KeptReports = 10;
constexpr const char* ReportPrefix = "crash-";
constexpr const char* ReportSuffix = ".txt";
// Where to send a report.
constexpr const char* SendTo = "https://github.com/pakuso/pakuso/issues";

struct CrashRecord {
    std::string folder;
    // Volatile because the crash handler reads it outside the normal flow of the code, so each
    // store must really reach memory. It stays -1 until a frame is noted, and WriteReport turns
    // that into frame 0.
    volatile int frame = -1;
    char facts[1024] = {}; // the report's last lines before the backtrace
    size_t factsBytes = 0;
};
CrashRecord Crash;

// Inside the handler: the keys, how it broke, what it ran on.
void WriteReport(int signal) {
    char keys[256];
    for (int k = 0; k < 256; k++)
        keys[k] = KeyState[k] > 0 ? 1 : 0;
    int frame = Crash.frame < 0 ? 0 : Crash.frame;
    WriteKeptSession(frame, keys, PadBitsRead, KitCrashSignalName(signal));
    KitCrashWrite(Crash.facts, Crash.factsBytes);
}

bool IsReportName(const std::string& name) {
    // The length must exceed prefix plus suffix, 6 + 4 = 10, so a bare "crash-.txt" is refused and
    // the subtraction below cannot wrap around.
    size_t p = strlen(ReportPrefix), s = strlen(ReportSuffix);
    return name.size() > p + s && name.compare(0, p, ReportPrefix) == 0 &&
           name.compare(name.size() - s, s, ReportSuffix) == 0;
}

std::vector<std::string> ReportNames(const std::string& folder) {
    std::vector<std::string> names;
    KitListFolder(
        folder.c_str(),
        [](const char* name, void* context) {
            if (IsReportName(name))
                static_cast<std::vector<std::string>*>(context)->push_back(name);
        },
        &names);
    std::sort(names.begin(), names.end()); // by the time they were made: oldest first
    return names;
}

// The names a start has told, one a line.
std::string ToldPath() {
    return Crash.folder + KitSeparator() + "told.txt";
}

// "SIGSEGV at frame 2000", from a report's "# crash" line.
std::string HowItBroke(const std::string& path) {
    // An unreadable file, one that does not parse and one without a crash frame all give "", and
    // the caller then leaves out the bracketed reason.
    std::string text, why;
    InputScript report;
    if (!ReadTextFile(path, MaxScriptBytes, &text, &why) ||
        !ParseInputScript(text, &report, &why) || report.crashFrame < 0)
        return "";
    return ShownText(report.crash) + " at frame " + std::to_string(report.crashFrame);
}

// The reports no start has told yet, told; the told list then names those still there.
void TellNewReports(const std::vector<std::string>& names, const char* program, bool inWindow) {
    std::string told, why;
    ReadTextFile(ToldPath(), 1 << 20, &told, &why);
    std::string list;
    for (const std::string& name : names) {
        // Names already told are added too, so the new list matches the folder and names of
        // removed reports drop out of it.
        list += name + "\n";
        // The line feed is part of the search, so a name that is only the beginning of a longer
        // one does not match.
        if (told.find(name + "\n") != std::string::npos)
            continue;
        std::string path = Crash.folder + KitSeparator() + name;
        std::string how = HowItBroke(path);
        std::string line = std::string("the game crashed") + (how.empty() ? "" : " (" + how + ")") +
                           "; its report is " + path + ": please send it, with what you were " +
                           "doing, to " + SendTo;
        fprintf(stderr, "%s: %s\n", program, ShownText(line).c_str());
        // In the window, a line each that fits its width.
        if (inWindow)
            for (const std::string& part :
                 {"The game crashed last time" + (how.empty() ? "" : " (" + how + ")") + ".",
                  "Its report: " + path, std::string("Please send it to ") + SendTo + "."})
                KitHostScreenLog((ShownText(part) + "\n").c_str());
    }
    if (list != told) {
        // Written beside the old list and then renamed over it: if the write fails, the old list
        // stays and the same reports are told again at the next start.
        std::string temporary = ToldPath() + ".new";
        KitRemoveFile(temporary.c_str());
        if (KitWriteNewFile(temporary.c_str(), list.data(), list.size(), nullptr) == 0)
            KitRenameOver(temporary.c_str(), ToldPath().c_str());
    }
}

// Room for this run's report: the oldest beyond nine removed.
void Prune(std::vector<std::string>* names) {
    // Needs the names sorted oldest first. With 12 names it removes 3 and leaves 9. A name leaves
    // the list even when its file cannot be removed, so the loop ends.
    while ((int)names->size() >= KeptReports) {
        KitRemoveFile((Crash.folder + KitSeparator() + names->front()).c_str());
        names->erase(names->begin());
    }
}

// The zero-padded UTC time, largest unit first, makes the alphabetical order in ReportNames an
// order of time. The process number tells apart runs started within the same second.
std::string NewReportName() {
    time_t now = time(nullptr);
    struct tm utc = {};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char name[64];
    snprintf(name, sizeof name, "%s%04d%02d%02d-%02d%02d%02d-%u%s", ReportPrefix,
             utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
             KitProcessNumber(), ReportSuffix);
    return name;
}

} // namespace

void ArmCrashReports(const RecordingHeader& header, const char* program, bool tellInWindow) {
    std::string why;
    std::string state = UserGameFolder(UserFolderState, &why);
    Crash.folder = "";
    if (state.empty()) {
        fprintf(stderr, "%s: no crash reports will be kept (%s)\n", program, why.c_str());
        return;
    }
    std::string folder = state + KitSeparator() + "crashes";
    int made = KitMakeFolder(folder.c_str());
    if (made != 0) {
        fprintf(stderr, "%s: no crash reports will be kept (cannot make %s: %s)\n", program,
                ShownText(folder).c_str(), strerror(made));
        return;
    }
    // Set before the calls below, since Prune and ToldPath build their paths from it. Pruning
    // comes before telling, so no report is announced that has just been removed.
    Crash.folder = folder;
    std::vector<std::string> names = ReportNames(folder);
    Prune(&names);
    TellNewReports(names, program, tellInWindow);
    KeepSession(header);
    NoteCrashFacts(program);
    std::string path = folder + KitSeparator() + NewReportName();
    // Armed last, when the session and the facts the handler writes are in place.
    if (!KitArmCrashReport(path.c_str(), WriteReport))
        Crash.folder = "";
}

void NoteCrashFacts(const char* program) {
    int n =
        snprintf(Crash.facts, sizeof Crash.facts,
                 "# platform %s\n# program %s\n# renderer %s\n# threads %u\n", KitPlatformName(),
                 program, KitHostRendererName(), std::thread::hardware_concurrency());
    // snprintf returns the length it wanted, not what fitted: 1500 is cut to 1023, the bytes
    // really there without the closing zero. Each call replaces the whole text.
    Crash.factsBytes = n < 0 ? 0 : std::min((size_t)n, sizeof Crash.facts - 1);
}

void NoteFrameInProgress(int frame) {
    Crash.frame = frame;
}

std::string CrashReportFolder() {
    return Crash.folder;
}

std::string CrashReportProblem(const InputScript& report) {
    // Neither mark of a crash report: an ordinary recording or script, which passes.
    if (!report.crashReport && report.crashFrame < 0)
        return "";
    if (report.cutShort || report.frames < 0 || report.crashFrame < 0)
        return "the crash report is cut short (its keys end before \"# frames\")";
    if (!report.recording)
        return "the crash report lacks the recording's header";
    // Frames count from 0, so a crash in frame 2000 allows at most 2001 frames of keys.
    if (report.frames > report.crashFrame + 1)
        return "the crash report's keys go past its crash frame " +
               std::to_string(report.crashFrame);
    return "";
}

namespace {
volatile int ReachedFrame = -1;
} // namespace

// A place for a debugger's breakpoint (never folded away), the frame in its argument.
__attribute__((noinline)) void ReachedCrashFrame(int frame) {
    // The volatile store gives the function an effect, so that calls to it are not dropped as
    // useless.
    ReachedFrame = frame;
}
