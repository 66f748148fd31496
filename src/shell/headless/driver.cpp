// The headless driver: the game on SDL's dummy drivers with a software renderer, a virtual
// clock, a fixed seed and scripted input. Writes screenshots, a per-frame trace and timings.
#include "game_state/boss.h"
#include "game_state/player.h"
#include "game_state/shell.h"
#include "game_state/sound.h"
#include "game_state/stage.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "shell/data_check.h"
#include "shell/front_end.h"
#include "shell/game.h"
#include "shell/headless/soak.h"
#include "shell/headless/trace.h"
#include "shell/options.h"
#include "tools/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

GameOptions Options;
InputScript Script;
FILE* TraceFile;
// UpdateTimes and DrawTimes grow together, one entry each per frame, and the two play lists do the
// same for their frames.
std::vector<long long> UpdateTimes;
std::vector<long long> DrawTimes;
std::vector<long long> PlayUpdateTimes; // the frames of play and boss fights only
std::vector<long long> PlayDrawTimes;
int SceneBefore = -1; // GameScene after the previous frame
int FramesDone;       // frames completed; the kit stops counting once the game has ended it

bool InBossFight(int scene) {
    return scene == SceneBossFight || scene == SceneFinalBossFight || scene == ScenePauseBoss;
}

void DrawBenchAfterFrame(int frame);

// Hooked in by main and run once at the end of a frame. The index is that of the frame just
// finished, counted from 0, so the keys set in here are meant for frame + 1.
void OnFrameEnd() {
    int frame = FramesDone++;
    FrontEndAfterFrame(frame, Options);
    // Every boss fight that begins gets the chosen life, also one paused in its very first
    // frame; a fight resumed from the pause menu goes on with the life it has.
    if (Options.bossLife >= 0 && InBossFight(GameScene) && !InBossFight(SceneBefore))
        BossState.life = Options.bossLife;
    SceneBefore = GameScene;
    for (const ScreenshotRequest& shot : Options.shots)
        if (shot.frame == frame && KitHostSaveScreenshot(shot.path.c_str()) != 0)
            fprintf(stderr, "pakuso-headless: could not write the screenshot %s\n",
                    shot.path.c_str());
    if (TraceFile)
        WriteTraceFrame(TraceFile, frame);
    KitHostClearFrameDebugLines();
    if (Options.bench) {
        long long draw = KitHostTakeDrawMicros();
        // FrameWorkUs contains the drawing: 5000 us of work with 3000 us of drawing leaves 2000 us
        // of update. A drawing time larger than the work gives 0 rather than a negative time.
        long long update = FrameWorkUs > draw ? FrameWorkUs - draw : 0;
        UpdateTimes.push_back(update);
        DrawTimes.push_back(draw);
        if (FrameSceneRan == ScenePlay || FrameSceneRan == SceneBossFight ||
            FrameSceneRan == SceneFinalBossFight) {
            PlayUpdateTimes.push_back(update);
            PlayDrawTimes.push_back(draw);
        }
    }
    // Keys for the next frame are set here; main has set those of frame 0 before the loop began.
    if (Options.soakCycles > 0) {
        SoakAfterFrame(frame);
        if (SoakDone())
            KitHostRequestQuit();
        char keys[256];
        SoakKeysForFrame(frame + 1, keys);
        KitHostSetKeys(keys);
    }
    DrawBenchAfterFrame(frame);
    if (Options.autopilot) {
        // The autopilot sees the finished frame first, and only then is it asked for its next
        // keys.
        AutopilotAfterFrame(frame);
        if (AutopilotDone())
            KitHostRequestQuit();
        char keys[256];
        AutopilotKeys(keys);
        KitHostSetKeys(keys);
    }
    // With --frames 600 the quit is asked for at the end of frame 599, the 600th. A negative count
    // means no limit.
    if (Options.frames >= 0 && frame + 1 >= Options.frames)
        KitHostRequestQuit();
}

bool WantsDrawBench(int frame) {
    for (int f : Options.drawBenchFrames)
        if (f == frame)
            return true;
    return false;
}

// Keeps the draw calls of the frames asked for and races the renderers on them.
void DrawBenchAfterFrame(int frame) {
    // Replays the calls kept during this frame. It has to run before the switch at the end of the
    // function, which sets recording for the next frame.
    if (WantsDrawBench(frame)) {
        KitDrawBenchResult r;
        if (KitHostDrawBench(200, &r) != 0) {
            printf("draw bench frame %d: nothing to replay (it needs the CPU renderer)\n", frame);
        } else {
            // The ratios are SDL time over CPU time, so 2.0x means the CPU renderer took half as
            // long.
            printf("draw bench frame %d: %d draw calls, 200 rounds each; cpu median %.0f us, p99 "
                   "%.0f us; sdl median %.0f us, p99 %.0f us; sdl/cpu %.1fx median, %.1fx p99; "
                   "pictures differ by %.2f per channel, %.2f%% of pixels by more than 8\n",
                   frame, r.calls, r.cpuMedianUs, r.cpuP99Us, r.sdlMedianUs, r.sdlP99Us,
                   r.sdlMedianUs / r.cpuMedianUs, r.sdlP99Us / r.cpuP99Us, r.meanDifference,
                   100.0 * r.differingShare);
        }
        fflush(stdout);
    }
    // Recording must be on before a frame is drawn, hence the look at frame + 1. In other frames
    // it is switched off, which spares them the cost of keeping draw calls.
    KitHostRecordDraws(WantsDrawBench(frame + 1) ? 1 : 0);
}

// Takes the list by value because it sorts it; the caller's list stays in frame order.
void PrintTimes(const char* what, std::vector<long long> times) {
    if (times.empty()) {
        printf("%s: no frames\n", what);
        return;
    }
    std::sort(times.begin(), times.end());
    size_t n = times.size();
    long long median = times[n / 2];
    // The smallest time that at least 99% of the frames do not exceed: for 150 frames, ceil(148.5)
    // - 1 gives index 148. For a single frame it gives index 0.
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
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    printf("peak resident memory: %ld KiB\n", usage.ru_maxrss);
}

// Prints the usage after the message, for faults in what the user asked for, and returns the exit
// code for main to pass on.
int Fail(const std::string& message) {
    fprintf(stderr, "pakuso-headless: %s\n%s", message.c_str(),
            OptionsUsage(ProgramHeadless).c_str());
    return 2;
}

} // namespace

// Exit codes: 0 for success, 1 when the recording or the game cannot start, 2 for bad options or
// no data folder, 3 when the soak or autopilot run fails its verdict. A data check returns its own
// result.
int main(int argc, char** argv) {
    std::string error;
    if (!ParseOptions(argc, argv, ProgramHeadless, &Options, &error))
        return Fail(error);
    if (AnswerHelpOrVersion(Options, ProgramHeadless) == 0)
        return 0;
    // Chosen before anything that reads the data folder, including the digest taken while loading
    // a recording.
    if (!Options.dataFolder.empty() && !ChooseDataFolder(Options.dataFolder, &error))
        return Fail(error);
    if (Options.checkData)
        return CheckDataFolder(Options.checkFolder, "pakuso-headless");
    if (!DataFolderThere("pakuso-headless", false))
        return 2;
    TellLoadFailures("pakuso-headless");
    if (!Options.inputPath.empty() &&
        !LoadPlayback(Options.inputPath, "pakuso-headless", &Options, &Script, &error))
        return Fail(error);
    if (!Options.tracePath.empty()) {
        TraceFile = fopen(Options.tracePath.c_str(), "w");
        if (!TraceFile)
            return Fail("cannot write the trace " + Options.tracePath);
    }
    // Room is made up front so that the lists need not be reallocated in the middle of a measured
    // run.
    if (Options.bench && Options.frames > 0) {
        for (auto* times : {&UpdateTimes, &DrawTimes, &PlayUpdateTimes, &PlayDrawTimes})
            times->reserve((size_t)Options.frames);
    }
    KitHostSetRenderer(Options.renderer);
    KitHostSetHeadless(1);
    // Comes after LoadPlayback, which may have replaced the seed with the recorded one.
    KitSeedRandom(Options.seed);
    if (!StartRecordingRun(Options, &error)) {
        fprintf(stderr, "pakuso-headless: %s\n", error.c_str());
        return 1;
    }
    // Only one source of input is started: soak before autopilot before script. Each sets the keys
    // of frame 0 here, since OnFrameEnd first runs when that frame is already over.
    if (Options.soakCycles > 0) {
        StartSoak(Options.soakCycles, Options.soakShot);
        char keys[256];
        SoakKeysForFrame(0, keys);
        KitHostSetKeys(keys);
    } else if (Options.autopilot) {
        StartAutopilot();
        char keys[256];
        AutopilotKeys(keys);
        KitHostSetKeys(keys);
    } else if (!Options.inputPath.empty()) {
        BeginPlayback(&Script);
    }
    // OnFrameEnd tests the limit only after a frame, so a limit of 0 has to be asked for before
    // the game starts.
    if (Options.frames == 0)
        KitHostRequestQuit();
    FrameEndHook = OnFrameEnd;
    int result = GameMain();
    // Done before the result is looked at, so the recording and the trace are also closed when the
    // game could not start.
    EndFrontEnd();
    if (TraceFile)
        fclose(TraceFile);
    if (result != 0) {
        fprintf(stderr, "pakuso-headless: the game could not start\n");
        return 1;
    }
    if (Options.bench)
        PrintBench();
    if (Options.soakCycles > 0 && !SoakVerdict())
        return 3;
    if (Options.autopilot && !AutopilotReport())
        return 3;
    return 0;
}
