#include "bots/soak.h"

#include "game/game.h"
#include "game/pause.h"
#include "game/practice.h"
#include "game/screens.h"
#include "game_state/boss.h"
#include "game_state/flow.h"
#include "input/input.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int ShortRoundsPerCycle = 15;
constexpr int PlayFramesOfAShortRound = 40;
constexpr long AllowedGrowthKiB = 20 * 1024;

// The soak under way: what was asked, where its rounds are, what its cycles measured.
struct SoakRecord {
    int cyclesWanted = 0;
    std::string shotPath;
    int round = 0;              // rounds begun; round 0 of each cycle is the whole route
    bool leftTheTitle = false;  // the current round has started its game
    int playFrames = 0;         // play frames in the current stage entry
    bool placedAtArena = false; // the whole route: the player stands at this stage's arena
    int stageEntries = 0;
    int sceneBefore = -1;
    std::vector<SoakReport> reports;
    int lateScenePercentDrawn = -1; // of the right half of the screen in the last short round
};
SoakRecord Soak;

bool WholeRoute() {
    return Soak.round % (ShortRoundsPerCycle + 1) == 0;
}

long ResidentKiB() {
    return (long)(KitResidentBytes() / 1024);
}

// What the game has allocated and not freed, in every arena of the allocator; 0 where the
// allocator does not say. Unlike resident memory it does not swing with pages touched, helper
// threads' stacks or the machine's load: it is what a leak raises.
long HeapKiB() {
    return (long)(KitHeapBytes() / 1024);
}

bool IsStory(int scene) {
    return scene == ScenePrologue || scene == SceneStageIntro || scene == SceneBossIntro ||
           scene == SceneBossOutro || scene == SceneEpilogue;
}

// The key a player presses now: every other frame, so that each press is a new one.
int KeyForScene(int frame) {
    if (frame % 2)
        return -1;
    switch (GameScene) {
    case SceneSplash:
    case SceneEnding:
    case SceneGameOver:
        return ScanZ;
    case SceneTitle:
        return TitleCursor == 0 ? ScanZ : ScanUp;
    case ScenePausePlay:
        return PlayPauseCursor == 1 ? ScanZ : ScanDown; // "back to the title"
    case ScenePlay:
        return !WholeRoute() && Soak.playFrames >= PlayFramesOfAShortRound ? ScanEsc : -1;
    default:
        return IsStory(GameScene) ? ScanZ : -1;
    }
}

void Report(int frame) {
    SoakReport r = {(int)Soak.reports.size() + 1,
                    frame,
                    Soak.stageEntries,
                    ResidentKiB(),
                    HeapKiB(),
                    KitHostLivePictures(),
                    KitHostLiveSounds()};
    Soak.reports.push_back(r);
    printf("soak: cycle %d ended at frame %d: %d stage entries, heap %ld KiB (resident %ld KiB), "
           "%d pictures, %d sounds\n",
           r.cycle, r.frame, r.stageEntries, r.heapKiB, r.residentKiB, r.pictures, r.sounds);
    fflush(stdout);
}

// The stage in the last short round: its background and tiles still fill the screen behind
// the character (the right half, away from the HUD and the character, has no black pixel).
void LookAtTheLateStage() {
    static unsigned pixels[640 * 480];
    if (!Soak.shotPath.empty() && KitHostSaveScreenshot(Soak.shotPath.c_str()) != 0)
        fprintf(stderr, "pakuso-headless: could not write the screenshot %s\n",
                Soak.shotPath.c_str());
    if (KitHostReadScreen(pixels) != 0)
        return;
    int drawn = 0, all = 0;
    for (int y = 0; y < 460; y++)
        for (int x = 320; x < 640; x++, all++)
            drawn += pixels[y * 640 + x] != 0;
    Soak.lateScenePercentDrawn = drawn * 100 / all;
}

} // namespace

void StartSoak(int cycles, const std::string& shotPath) {
    Soak = {};
    Soak.cyclesWanted = cycles;
    Soak.shotPath = shotPath;
}

void SoakKeysForFrame(int frame, char* keys256) {
    memset(keys256, 0, 256);
    if (GameScene == ScenePlay && !WholeRoute())
        keys256[ScanRight] = 1;
    int key = KeyForScene(frame);
    if (key >= 0)
        keys256[key] = 1;
}

void SoakAfterFrame(int frame, int sceneRan) {
    if (sceneRan == SceneStageLoad || sceneRan == SceneFinalBossLoad) {
        Soak.stageEntries++;
        Soak.playFrames = 0;
        Soak.placedAtArena = false;
    }
    if (sceneRan == ScenePlay) {
        Soak.playFrames++;
        if (WholeRoute() && !Soak.placedAtArena) {
            StandAtArenaEntrance();
            Soak.placedAtArena = true;
        }
        bool lastShortRound = (int)Soak.reports.size() == Soak.cyclesWanted - 1 &&
                              Soak.round % (ShortRoundsPerCycle + 1) == ShortRoundsPerCycle;
        if (lastShortRound && Soak.playFrames == PlayFramesOfAShortRound / 2)
            LookAtTheLateStage();
    }
    // Every boss falls in the first frame of its fight.
    if (SceneIsBossFight(GameScene) && !SceneIsBossFight(Soak.sceneBefore))
        GameSetBossLife(-1);
    Soak.sceneBefore = GameScene;
    if (GameScene != SceneTitle) {
        Soak.leftTheTitle = Soak.leftTheTitle || sceneRan == SceneTitle;
        return;
    }
    if (!Soak.leftTheTitle)
        return;
    // Back at the title: the round is over.
    Soak.leftTheTitle = false;
    Soak.round++;
    if (Soak.round % (ShortRoundsPerCycle + 1) == 0)
        Report(frame);
}

bool SoakDone() {
    return (int)Soak.reports.size() >= Soak.cyclesWanted;
}

bool MemoryStaysFlat(const std::vector<long>& usedKiB, long allowedKiB) {
    // At most 200 cycles, evenly apart, so that the pairs stay few in a long soak.
    std::vector<std::pair<double, double>> points;
    size_t n = usedKiB.size(), step = n / 200 + 1;
    for (size_t i = 0; i < n; i += step)
        points.push_back({(double)i, (double)usedKiB[i]});
    std::vector<double> slopes;
    for (size_t i = 0; i < points.size(); i++)
        for (size_t j = i + 1; j < points.size(); j++)
            slopes.push_back((points[j].second - points[i].second) /
                             (points[j].first - points[i].first));
    if (slopes.empty())
        return true;
    std::nth_element(slopes.begin(), slopes.begin() + (long)(slopes.size() / 2), slopes.end());
    return slopes[slopes.size() / 2] * (double)(n - 1) <= (double)allowedKiB;
}

bool SoakVerdict() {
    if (Soak.reports.empty()) {
        printf("soak: no cycle completed\n");
        return false;
    }
    const SoakReport& first = Soak.reports.front();
    bool flat = true;
    // The heap where the allocator tells it, else resident memory.
    bool heap = first.heapKiB > 0;
    std::vector<long> used;
    for (const SoakReport& r : Soak.reports) {
        if (r.pictures != first.pictures || r.sounds != first.sounds)
            flat = false;
        used.push_back(heap ? r.heapKiB : r.residentKiB);
    }
    flat = flat && MemoryStaysFlat(used, AllowedGrowthKiB);
    const SoakReport& last = Soak.reports.back();
    printf("soak: %d cycles, %d frames, %d stage entries; %s %ld KiB after cycle 1, %ld KiB after "
           "cycle %d; %s\n",
           last.cycle, last.frame + 1, last.stageEntries, heap ? "heap" : "resident", used.front(),
           used.back(), last.cycle, flat ? "flat" : "GREW");
    bool drawn = Soak.lateScenePercentDrawn == 100;
    printf("soak: the last stage entry draws %d%% of the scenery behind the character: %s\n",
           Soak.lateScenePercentDrawn, drawn ? "whole" : "MISSING");
    return flat && drawn;
}

const KeySource SoakKeySource = {[](int frame, char* keys256, int* padBits) {
                                     SoakKeysForFrame(frame, keys256);
                                     *padBits = 0;
                                     return true;
                                 },
                                 SoakAfterFrame, SoakDone};
