// The headless run: the game on SDL's dummy drivers with the CPU renderer, a virtual clock, a
// fixed seed and scripted input or a player of src/bots. Writes screenshots, a per-frame trace
// and timings.
#include "front/headless/run.h"
#include "bots/autopilot.h"
#include "bots/soak.h"
#include "front/data_check.h"
#include "front/frame_costs.h"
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
#include "kit/kit_machine.h"
#include "numbers/spread.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// The run: its options and input, and where its outputs go.
struct HeadlessRecord {
    GameOptions options;
    InputScript script;
    void (*extraAfterFrame)(int frame) = nullptr; // what the program adds after each frame
    FILE* trace = nullptr;
    bool outputFailed = false; // a screenshot or the trace could not be written
    int framesSeen = 0;
};
HeadlessRecord Run;

// --bench: each frame's update and drawing times.
struct BenchRecord {
    std::vector<long long> updateTimes, drawTimes;
    std::vector<long long> playUpdateTimes, playDrawTimes; // the frames of play and boss fights
    // The frames whose work took longer than their slot of 1/60 s (loads, mostly), and how long
    // the program took from its start to the end of its first frame.
    struct SlowFrame {
        int frame, scene;
        long long us;
    };
    std::vector<SlowFrame> slowFrames;
    std::chrono::steady_clock::time_point programStart;
    long long firstFrameUs = -1;
    // The resident memory after each frame at its most, and what the kit held then.
    long long peakResident = 0;
    int peakFrame = -1;
    KitHostMemory atPeak = {};
};
BenchRecord Bench;
constexpr long long SlotUs = 16667;

void TimeFrame(int frame, const FrameReport& report) {
    long long draw = KitHostTakeDrawMicros();
    long long update = report.workUs > draw ? report.workUs - draw : 0;
    Bench.updateTimes.push_back(update);
    Bench.drawTimes.push_back(draw);
    if (report.workUs > SlotUs && Bench.slowFrames.size() < 100000)
        Bench.slowFrames.push_back({frame, report.sceneRan, report.workUs});
    if (Bench.firstFrameUs < 0)
        Bench.firstFrameUs = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - Bench.programStart)
                                 .count();
    if (report.sceneRan == ScenePlay || report.sceneRan == SceneBossFight ||
        report.sceneRan == SceneFinalBossFight) {
        Bench.playUpdateTimes.push_back(update);
        Bench.playDrawTimes.push_back(draw);
    }
    long long resident = KitResidentBytes();
    if (resident > Bench.peakResident) {
        Bench.peakResident = resident;
        Bench.peakFrame = frame;
        KitHostMemoryInUse(&Bench.atPeak);
    }
}

// Where the memory is at the frame it was most: the kit's parts, and the rest (the program, its
// libraries and their own, the tables, the stacks).
void PrintMemory() {
    const KitHostMemory& m = Bench.atPeak;
    auto mb = [](long long bytes) { return bytes / 1048576.0; };
    long long kit = m.pictures + m.sounds + m.soundsAhead + m.texts + m.turned;
    printf("resident memory at its most after a frame: %.1f MB, after frame %d: pictures %.1f "
           "(of which their stored colours %.1f), sounds %.1f and %.1f decoded ahead, texts "
           "%.1f, turned pictures %.1f; the rest %.1f\n",
           mb(Bench.peakResident), Bench.peakFrame, mb(m.pictures), mb(m.storedColours),
           mb(m.sounds), mb(m.soundsAhead), mb(m.texts), mb(m.turned),
           mb(Bench.peakResident - kit));
}

// The frame's outputs: screenshots, the trace (the frame as the game left it, before the soak
// player changes the records), timings.
void Outputs(int frame, const FrameReport& report) {
    Run.framesSeen++;
    for (const ScreenshotRequest& shot : Run.options.shots)
        if (shot.frame == frame && KitHostSaveScreenshot(shot.path.c_str()) != 0) {
            fprintf(stderr, "pakuso-headless: cannot write %s\n", shot.path.c_str());
            Run.outputFailed = true;
        }
    if (Run.trace)
        WriteTraceFrame(Run.trace, frame, report.sceneRan);
    KitHostClearFrameDebugLines();
    if (Run.options.bench) {
        TimeFrame(frame, report);
        NoteFrameCost(report);
    }
}

// After the key source: the program's own step, and the end of a run of so many frames.
void Last(int frame) {
    if (Run.extraAfterFrame)
        Run.extraAfterFrame(frame);
    if (Run.options.frames >= 0 && frame + 1 >= Run.options.frames)
        KitHostRequestQuit();
}

void PrintTimes(const char* what, std::vector<long long> times) {
    if (times.empty()) {
        printf("%s: no frames\n", what);
        return;
    }
    Spread<long long> s = SpreadOf(times);
    printf("%s (us per frame): median %lld, p99 %lld, max %lld\n", what, s.median, s.p99, s.most);
}

void PrintBench() {
    printf("bench: %zu frames, drawn by the %s renderer\n", Bench.updateTimes.size(),
           KitHostRendererName());
    PrintTimes("update", Bench.updateTimes);
    PrintTimes("draw", Bench.drawTimes);
    printf("of which %zu frames of play and boss fights:\n", Bench.playUpdateTimes.size());
    PrintTimes("play update", Bench.playUpdateTimes);
    PrintTimes("play draw", Bench.playDrawTimes);
    PrintFrameCosts();
    printf("start-up to the end of the first frame: %lld us\n", Bench.firstFrameUs);
    printf("%zu frames over their slot of 16.7 ms%s", Bench.slowFrames.size(),
           Bench.slowFrames.empty() ? "\n" : " (frame, scene that ran, us):");
    for (const BenchRecord::SlowFrame& slow : Bench.slowFrames)
        printf(" %d:%d:%lld", slow.frame, slow.scene, slow.us);
    if (!Bench.slowFrames.empty())
        printf("\n");
    KitHostTurnedStats turned;
    KitHostTurnedPictures(&turned);
    long long asked = turned.hits + turned.misses + turned.skipped;
    printf("turned pictures: %lld draws, %.1f%% drawn from a picture turned before, %lld turned "
           "anew, %lld without (no room); at most %d held, %.1f MB\n",
           asked, asked ? 100.0 * turned.hits / asked : 0.0, turned.misses, turned.skipped,
           turned.heldMost, turned.bytesMost / 1048576.0);
    PrintMemory();
    printf("peak resident memory: %lld KiB\n", KitPeakResidentBytes() / 1024);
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
    // Up to its last separator ("\\" too on Windows).
    size_t slash = std::string::npos;
    for (size_t i = 0; i < path.size(); i++)
        if (KitIsPathSeparator(path[i]))
            slash = i;
    std::string folder = slash == std::string::npos ? std::string(".")
                         : slash == 0               ? path.substr(0, 1)
                                                    : path.substr(0, slash);
    int problem = 0;
    KitPathKind there = KitKindOfPath(path.c_str());
    KitPathKind folderKind = KitKindOfPath(folder.c_str());
    if (there == KitPathFolder)
        problem = EISDIR;
    else if (there != KitPathMissing)
        problem = KitCanWriteFile(path.c_str()) ? 0 : EACCES;
    else if (folderKind == KitPathMissing)
        problem = ENOENT;
    else if (folderKind != KitPathFolder)
        problem = ENOTDIR;
    else if (!KitCanWriteIn(folder.c_str()))
        problem = EACCES;
    if (problem != 0)
        *error = "cannot write " + path + ": " + strerror(problem);
    return problem == 0;
}

} // namespace

const GameOptions& HeadlessOptions() {
    return Run.options;
}

int RunHeadless(int argc, char** argv, OptionProgram program, void (*afterFrame)(int frame)) {
    Run.extraAfterFrame = afterFrame;
    Bench.programStart = std::chrono::steady_clock::now();
    KitHostSetHeadless(1);
    int status = FrontStartUp(argc, argv, program, &Run.options, &Run.script);
    if (status >= 0)
        return status;
    std::string error;
    for (const ScreenshotRequest& shot : Run.options.shots)
        if (!CanWriteLater(shot.path, &error))
            return Failed(error);
    if (!Run.options.tracePath.empty()) {
        Run.trace = KitOpenFile(Run.options.tracePath.c_str(), "wb");
        if (!Run.trace)
            return Failed("cannot write " + Run.options.tracePath + ": " + strerror(errno));
    }
    if (Run.options.bench && Run.options.frames > 0) {
        for (auto* times :
             {&Bench.updateTimes, &Bench.drawTimes, &Bench.playUpdateTimes, &Bench.playDrawTimes})
            times->reserve((size_t)Run.options.frames);
    }
    // A frame log only where asked: tests and benchmarks run in folders of their own.
    SetFrameLogPath(Run.options.frameLogPath.c_str());
    Run.options.frames = FramesToRun(Run.options, Run.script);
    if (Run.options.soakCycles > 0) {
        StartSoak(Run.options.soakCycles, Run.options.soakShot);
        UseKeySource(&SoakKeySource);
    } else if (Run.options.autopilot) {
        StartAutopilot();
        UseKeySource(&AutopilotKeySource);
    } else if (!Run.options.inputPath.empty()) {
        UseKeySource(&PlaybackKeySource);
    }
    if (Run.options.frames == 0)
        KitHostRequestQuit();
    status = FrontRun(Run.options, FrameHooks{Outputs, Last});
    if (Run.trace && (fflush(Run.trace) != 0 || ferror(Run.trace))) {
        fprintf(stderr, "pakuso-headless: cannot write %s: %s\n", Run.options.tracePath.c_str(),
                strerror(errno));
        Run.outputFailed = true;
    }
    if (Run.trace)
        fclose(Run.trace);
    if (Run.framesSeen == 0 && Run.options.frames != 0)
        return ExitFailed; // the game could not start (said)
    for (const ScreenshotRequest& shot : Run.options.shots)
        if (shot.frame >= Run.framesSeen) { // the run ended before it
            fprintf(stderr,
                    "pakuso-headless: frame %d was never drawn (the run ended after %d "
                    "frames): %s not written\n",
                    shot.frame, Run.framesSeen, shot.path.c_str());
            Run.outputFailed = true;
        }
    if (Run.options.bench)
        PrintBench();
    if (Run.options.soakCycles > 0 && !SoakVerdict())
        return ExitVerdict;
    if (Run.options.autopilot && !AutopilotReport())
        return ExitVerdict;
    return status == ExitDone && !Run.outputFailed ? ExitDone : ExitFailed;
}
