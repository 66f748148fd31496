// The headless run: the game on SDL's dummy drivers with the CPU renderer, a virtual clock, a
// fixed seed and scripted input or a player of src/bots. Writes screenshots, a per-frame trace
// and timings.
#include "front/headless/run.h"
#include "bots/autopilot.h"
#include "bots/soak.h"
#include "front/data_check.h"
#include "front/front_end.h"
#include "front/headless/trace.h"
#include "front/options.h"
#include "game/game.h"
#include "game/pacing.h"
#include "game_state/boss.h"
#include "game_state/flow.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "game_state/stage.h"
#include "kit/kit.h"
#include "kit/kit_host.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

GameOptions Options;
InputScript Script;
void (*ExtraAfterFrame)(int frame); // what the program adds after each frame
FILE* TraceFile;
std::vector<long long> UpdateTimes;
std::vector<long long> DrawTimes;
std::vector<long long> PlayUpdateTimes; // the frames of play and boss fights only
std::vector<long long> PlayDrawTimes;
// The frames whose work took longer than their slot of 1/60 s (loads, mostly), and how long the
// program took from its start to the end of its first frame.
struct SlowFrame {
    int frame, scene;
    long long us;
};
std::vector<SlowFrame> SlowFrames;
constexpr long long SlotUs = 16667;
std::chrono::steady_clock::time_point ProgramStart;
long long FirstFrameUs = -1;
bool OutputFailed; // a screenshot could not be written
int FramesSeen;

void AfterFrame(int frame, const FrameReport& report) {
    FramesSeen++;
    FrontEndAfterFrame(frame, report, Options);
    SetBossLifeAfterFrame(Options);
    for (const ScreenshotRequest& shot : Options.shots)
        if (shot.frame == frame && KitHostSaveScreenshot(shot.path.c_str()) != 0) {
            fprintf(stderr, "pakuso-headless: cannot write %s\n", shot.path.c_str());
            OutputFailed = true;
        }
    if (TraceFile)
        WriteTraceFrame(TraceFile, frame, report.sceneRan);
    KitHostClearFrameDebugLines();
    if (Options.bench) {
        long long draw = KitHostTakeDrawMicros();
        long long update = report.workUs > draw ? report.workUs - draw : 0;
        UpdateTimes.push_back(update);
        DrawTimes.push_back(draw);
        if (report.workUs > SlotUs && SlowFrames.size() < 100000)
            SlowFrames.push_back({frame, report.sceneRan, report.workUs});
        if (FirstFrameUs < 0)
            FirstFrameUs = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - ProgramStart)
                               .count();
        if (report.sceneRan == ScenePlay || report.sceneRan == SceneBossFight ||
            report.sceneRan == SceneFinalBossFight) {
            PlayUpdateTimes.push_back(update);
            PlayDrawTimes.push_back(draw);
        }
    }
    // The soak player fells the bosses and places the player here, after the frame is traced.
    FrontKeysAfterFrame(frame, report);
    if (ExtraAfterFrame)
        ExtraAfterFrame(frame);
    if (Options.frames >= 0 && frame + 1 >= Options.frames)
        KitHostRequestQuit();
}

void PrintTimes(const char* what, std::vector<long long> times) {
    if (times.empty()) {
        printf("%s: no frames\n", what);
        return;
    }
    std::sort(times.begin(), times.end());
    size_t n = times.size();
    long long median = times[n / 2];
    long long p99 = times[std::min(n - 1, (size_t)std::ceil(n * 0.99) - 1)];
    printf("%s (us per frame): median %lld, p99 %lld, max %lld\n", what, median, p99, times.back());
}

void PrintBench() {
    printf("bench: %zu frames, drawn by the %s renderer\n", UpdateTimes.size(),
           KitHostRendererName());
    PrintTimes("update", UpdateTimes);
    PrintTimes("draw", DrawTimes);
    printf("of which %zu frames of play and boss fights:\n", PlayUpdateTimes.size());
    PrintTimes("play update", PlayUpdateTimes);
    PrintTimes("play draw", PlayDrawTimes);
    printf("start-up to the end of the first frame: %lld us\n", FirstFrameUs);
    printf("%zu frames over their slot of 16.7 ms%s", SlowFrames.size(),
           SlowFrames.empty() ? "\n" : " (frame, scene that ran, us):");
    for (const SlowFrame& slow : SlowFrames)
        printf(" %d:%d:%lld", slow.frame, slow.scene, slow.us);
    if (!SlowFrames.empty())
        printf("\n");
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    printf("peak resident memory: %ld KiB\n", usage.ru_maxrss);
}

// Without --frames the run still ends: a recording after the frames it holds, an input script
// in the frame after its last line, no input after one minute of game time; the players that play
// by themselves end when they are done.
constexpr int FramesWithoutInput = 3600;

long long FramesToRun(const GameOptions& options, const InputScript& script) {
    if (options.frames >= 0 || options.autopilot || options.soakCycles > 0)
        return options.frames;
    if (options.inputPath.empty())
        return FramesWithoutInput;
    if (script.recording && script.frames >= 0)
        return script.frames;
    return script.lastFrame + 2;
}

int Failed(const std::string& message) {
    fprintf(stderr, "pakuso-headless: %s\n", message.c_str());
    return ExitFailed;
}

// A screenshot is written when its frame comes: its folder must take a new file by then.
bool CanWriteLater(const std::string& path, std::string* error) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".")
                         : slash == 0               ? std::string("/")
                                                    : path.substr(0, slash);
    struct stat st;
    int problem = 0;
    if (stat(path.c_str(), &st) == 0)
        problem = S_ISDIR(st.st_mode) ? EISDIR : access(path.c_str(), W_OK) != 0 ? errno : 0;
    else if (stat(folder.c_str(), &st) != 0)
        problem = errno;
    else if (!S_ISDIR(st.st_mode))
        problem = ENOTDIR;
    else if (access(folder.c_str(), W_OK | X_OK) != 0)
        problem = errno;
    if (problem != 0)
        *error = "cannot write " + path + ": " + strerror(problem);
    return problem == 0;
}

} // namespace

const GameOptions& HeadlessOptions() {
    return Options;
}

int RunHeadless(int argc, char** argv, OptionProgram program, void (*afterFrame)(int frame)) {
    ExtraAfterFrame = afterFrame;
    ProgramStart = std::chrono::steady_clock::now();
    KitHostSetHeadless(1);
    int status = FrontStartUp(argc, argv, program, &Options, &Script);
    if (status >= 0)
        return status;
    std::string error;
    for (const ScreenshotRequest& shot : Options.shots)
        if (!CanWriteLater(shot.path, &error))
            return Failed(error);
    if (!Options.tracePath.empty()) {
        TraceFile = fopen(Options.tracePath.c_str(), "w");
        if (!TraceFile)
            return Failed("cannot write " + Options.tracePath + ": " + strerror(errno));
    }
    if (Options.bench && Options.frames > 0) {
        for (auto* times : {&UpdateTimes, &DrawTimes, &PlayUpdateTimes, &PlayDrawTimes})
            times->reserve((size_t)Options.frames);
    }
    // A frame log only where asked: tests and benchmarks run in folders of their own.
    SetFrameLogPath(Options.frameLogPath.c_str());
    Options.frames = FramesToRun(Options, Script);
    if (Options.soakCycles > 0) {
        StartSoak(Options.soakCycles, Options.soakShot);
        UseKeySource(&SoakKeySource);
    } else if (Options.autopilot) {
        StartAutopilot();
        UseKeySource(&AutopilotKeySource);
    } else if (!Options.inputPath.empty()) {
        UseKeySource(&PlaybackKeySource);
    }
    if (Options.frames == 0)
        KitHostRequestQuit();
    status = FrontRun(Options, AfterFrame);
    if (TraceFile && (fflush(TraceFile) != 0 || ferror(TraceFile))) {
        fprintf(stderr, "pakuso-headless: cannot write %s: %s\n", Options.tracePath.c_str(),
                strerror(errno));
        OutputFailed = true;
    }
    if (TraceFile)
        fclose(TraceFile);
    if (FramesSeen == 0 && Options.frames != 0)
        return ExitFailed; // the game could not start (said)
    for (const ScreenshotRequest& shot : Options.shots)
        if (shot.frame >= FramesSeen) { // the run ended before it
            fprintf(stderr,
                    "pakuso-headless: frame %d was never drawn (the run ended after %d "
                    "frames): %s not written\n",
                    shot.frame, FramesSeen, shot.path.c_str());
            OutputFailed = true;
        }
    if (Options.bench)
        PrintBench();
    if (Options.soakCycles > 0 && !SoakVerdict())
        return ExitVerdict;
    if (Options.autopilot && !AutopilotReport())
        return ExitVerdict;
    return status == ExitDone && !OutputFailed ? ExitDone : ExitFailed;
}
