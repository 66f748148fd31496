#include "game/practice.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "game_state/stage.h"
#include "numbers/trig.h"
#include "support/game_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

class ScenesTest : public GameTest {
  protected:
    // Starts the game and runs frames until the loop is at the given scene.
    void StartUp() {
        // No frame runs here: GameScene is left at SceneLoad and the caller runs the frames.
        ASSERT_EQ(GameStartUp(ScreenModeAsk), 0);
    }

    int TextDrawsWith(const std::string& prefix) {
        int n = 0;
        // rfind with position 0 can match only at the start of the text, so this tests for a
        // prefix.
        for (const FakeDraw& d : FakeKit.draws)
            if (d.op == "text" && d.text.rfind(prefix, 0) == 0)
                n++;
        return n;
    }
};

TEST_F(ScenesTest, FirstFramesLoadThenResetThenShowTheSplash) {
    StartUp();
    std::vector<int> ran, next;
    for (int i = 0; i < 4; i++) {
        ran.push_back(RunFrame());
        next.push_back(GameScene);
    }
    // A frame reports the scene it began in, even if it changes GameScene: the first ran 0 and
    // left 1.
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(next, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(StageIndex, 0);
    EXPECT_EQ(ColourWhite, 0xFFFFFFu);
    EXPECT_EQ(ColourRed, 0xFF0000u);
}

TEST_F(ScenesTest, FramesPerSecondTextAppearsFromTheSixtyFirstFrame) {
    StartUp();
    for (int frame = 1; frame <= 60; frame++) {
        RunFrame(2);
        ASSERT_EQ(TextDrawsWith("["), 0) << "frame " << frame;
    }
    RunFrame(2);
    ASSERT_EQ(TextDrawsWith("["), 1);
    // The frame rate is the last thing drawn, so it lies on top of the scene.
    const FakeDraw& fps = FakeKit.draws.back();
    EXPECT_EQ(fps.x, 0);
    EXPECT_EQ(fps.y, 464);
    EXPECT_EQ(fps.colour, 0u);
    EXPECT_EQ(fps.text, "[60.0]");
}

TEST_F(ScenesTest, QuitSceneEndsTheLoop) {
    ASSERT_EQ(GameStartUp(ScreenModeAsk), 0);
    int frames = 0;
    FrameReport report;
    // The scene is set after the third frame, the fourth runs it and still returns true, and the
    // fifth call returns false without being counted.
    while (GameRunFrame(&report))
        if (++frames == 3)
            GameScene = SceneQuit;
    GameEnd();
    EXPECT_EQ(frames, 4); // the quit frame still completes
    EXPECT_EQ(report.sceneRan, SceneQuit);
    EXPECT_EQ(FakeKit.ended, 2); // once by the scene, once after the loop
}

TEST_F(ScenesTest, NoToTheScreenQuestionStillStarts) {
    // Yes (1) runs full screen; No (0) asks for a window before the kit starts.
    for (int answer : {1, 0}) {
        // Clears the count of window requests, so each answer is judged by its own start.
        FakeKitReset();
        FakeKit.yesNoAnswer = answer;
        EXPECT_EQ(GameStartUp(ScreenModeAsk), 0);
        EXPECT_EQ(GameScene, SceneLoad);
        EXPECT_EQ(FakeKit.windowedAsked, answer == 0 ? 1 : 0) << "answer " << answer;
    }
}

TEST_F(ScenesTest, FadeOutLastsThreeHundredAndTwoFrames) {
    GameScene = SceneFadeOut;
    ScreenBrightness = 255;
    SceneTimer = 0;
    int frames = 0;
    while (GameScene == SceneFadeOut && frames < 1000) {
        RunFrame();
        frames++;
    }
    EXPECT_EQ(frames, 302);
    // One step down per frame: 255 - 302 = -47. The value runs on below zero and is clamped only
    // when passed to the kit.
    EXPECT_EQ(ScreenBrightness, -47);
    EXPECT_EQ(GameScene, SceneNextStage);
}

TEST_F(ScenesTest, PlayHandsOverToTheBossScrollAtTheTriggerX) {
    GameScene = ScenePlay;
    // A tenth short of 19880 must not trigger; the second frame then lands exactly on 19880 and
    // must.
    PlayerState.x = 19879.9;
    PlayerState.vx = 0;
    RunFrame();
    EXPECT_EQ(GameScene, ScenePlay);
    // Friction takes 0.5 off the 4.0: this frame's update ends exactly on 19880.
    PlayerState.x = 19876.5;
    PlayerState.vx = 4;
    RunFrame();
    EXPECT_EQ(PlayerState.x, 19880.0);
    EXPECT_EQ(GameScene, SceneBossScroll);
    // The hand-over stops the player, who would otherwise keep the 3.5 left after friction.
    EXPECT_EQ(PlayerState.vx, 0.0);
}

struct ScrollCase {
    double startCamera;
    double firstStep; // camera after the first frame
    int frames;       // frames until the boss intro (SceneBossIntro)
};

class BossScrollTest : public GameTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(BossScrollTest, CameraSlidesToTheArenaAndClosesIt) {
    const ScrollCase& c = GetParam();
    GameScene = SceneBossScroll;
    TerrainCount = 7;
    TerrainTable[0] = {0, 100, 500, 100, 0};
    WorldView.CameraX = c.startCamera;
    RunFrame();
    EXPECT_DOUBLE_EQ(WorldView.CameraX, c.firstStep);
    int frames = 1;
    while (GameScene == SceneBossScroll && frames < 1000) {
        RunFrame();
        frames++;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(GameScene, SceneBossIntro);
    EXPECT_EQ(WorldView.CameraX, 19800.0);
    EXPECT_EQ(WorldView.CameraAnchorY, 300);
    EXPECT_EQ(TerrainCount, 7);
    const TerrainSegment& wall = TerrainTable[0];
    EXPECT_EQ(wall.x1, 19520);
    EXPECT_EQ(wall.y1, 0);
    EXPECT_EQ(wall.x2, 19520);
    EXPECT_EQ(wall.y2, 5760);
    EXPECT_DOUBLE_EQ(wall.angle, Atan2(5760.0, 0.0));
}

static std::string ScrollName(const ::testing::TestParamInfo<ScrollCase>& info) {
    // Test names may hold only letters, digits and underscores, so the cast drops the decimal
    // point. Cameras that differ only after the point would get the same name.
    return "From" + std::to_string((int)info.param.startCamera);
}

// The camera moves 3 per frame. From 19562 it reaches 19802 after 80 frames, and frame 81 sets it
// to 19800. A frame that begins at 19801 still steps, while one that begins at 19802 or 19840 is
// set at once. A camera far behind is first brought up to 19550, hence 19553 after one frame.
INSTANTIATE_TEST_SUITE_P(Cameras, BossScrollTest,
                         ::testing::Values(ScrollCase{19562, 19565, 81}, // ..19802, then 19800
                                           ScrollCase{19550, 19553, 85}, // the lowest usual start
                                           ScrollCase{19000, 19553, 85}, // far behind: as 19550
                                           ScrollCase{19801, 19804, 2},  // last step, then set
                                           ScrollCase{19840, 19800, 1}), // beyond: set at once
                         ScrollName);

TEST_F(ScenesTest, NextStageFollowsTheStageIndex) {
    // The index is raised first and the scene chosen by the new value: 4 becomes 5 and leads to
    // the epilogue, 5 becomes 6 and leads to the ending.
    struct Case {
        int stageBefore, sceneAfter;
    } cases[] = {
        {0, SceneStageLoad}, {2, SceneStageLoad}, {4, SceneEpilogueLoad}, {5, SceneEnding}};
    for (const Case& c : cases) {
        GameScene = SceneNextStage;
        StageIndex = c.stageBefore;
        RunFrame();
        EXPECT_EQ(StageIndex, c.stageBefore + 1);
        EXPECT_EQ(GameScene, c.sceneAfter) << c.stageBefore;
    }
}

TEST_F(ScenesTest, FinalBossLoadMovesToStageFourAndTheFight) {
    GameScene = SceneFinalBossLoad;
    StageIndex = 3;
    RunFrame();
    EXPECT_EQ(StageIndex, 4);
    EXPECT_EQ(GameScene, SceneFinalBossFight);
    EXPECT_EQ(WorldView.CameraAnchorY, 300);
}

TEST_F(ScenesTest, StageViewClampsTheBrightnessItPasses) {
    GameScene = SceneFadeOut;
    ScreenBrightness = -20;
    SceneTimer = 0;
    RunFrame();
    EXPECT_EQ(FakeKit.bright[0], 0);
    ScreenBrightness = 300;
    DrawStageView();
    EXPECT_EQ(FakeKit.bright[0], 255);
}

// The game-wide reset is complete: a practice start played for some frames, the game reset, and
// the same frames played again give the same run, frame by frame.
TEST_F(ScenesTest, AResetGameRunsTheSameAgain) {
    auto play = [](int stage, bool atBoss) {
        std::vector<std::string> run;
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(GameStartUp(ScreenModeAsk), 0);
        for (int f = 0; f < 90; f++) {
            memset(FakeKit.keys, 0, sizeof FakeKit.keys);
            FakeKit.keys[ScanRight] = f > 10;
            // X is down for single frames (15, 35, 55 and 75), which makes four separate presses.
            FakeKit.keys[ScanX] = f % 20 == 15;
            FakeKit.nowMs += 16;
            FrameReport report;
            EXPECT_TRUE(GameRunFrame(&report));
            PracticeAfterFrame(report.sceneRan, stage, atBoss);
            char line[200];
            // The draw count also catches a difference in what is shown when positions and scene
            // agree.
            snprintf(line, sizeof line, "%d %d %d %.3f %.3f %.3f %d %d %d", f, GameScene,
                     StageIndex, PlayerState.x, PlayerState.y, WorldView.CameraX, Music.state,
                     ScreenBrightness, (int)FakeKit.draws.size());
            run.push_back(line);
        }
        return run;
    };
    for (bool atBoss : {false, true}) {
        std::vector<std::string> first = play(2, atBoss);
        // The clock, keys and recorded calls belong to the fake kit and the rest to the game, so
        // both must go back to their start before the second run.
        FakeKitReset();
        ResetGame();
        std::vector<std::string> again = play(2, atBoss);
        EXPECT_EQ(first, again) << atBoss;
        FakeKitReset();
        ResetGame();
    }
}

// Practising a boss, a lost life starts again at the arena (its boss comes again, at full life,
// after the scroll); practising a stage, and in a game begun from the title, it starts the stage
// again from its beginning.
TEST_F(ScenesTest, APracticeAtTheBossStartsAgainAtTheArena) {
    const struct {
        bool atBoss;
        bool backAtTitle; // the player went back to the title and began a new game there
        bool atArena;     // where the restart puts the player
    } cases[] = {
        {true, false, true},
        {false, false, false},
        {true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.atBoss << c.backAtTitle);
        FakeKitReset();
        ResetGame();
        StartUp();
        const int stage = c.backAtTitle ? 0 : 1;
        auto frame = [&] {
            FrameReport report;
            ASSERT_TRUE(GameRunFrame(&report));
            PracticeAfterFrame(report.sceneRan, stage, c.atBoss);
        };
        frame(); // the loads, then the practice start
        frame(); // the stage's restart
        ASSERT_EQ(StageIndex, stage);
        EXPECT_EQ(PlayerState.x == ArenaEntranceX, c.atBoss);
        if (c.backAtTitle) {
            GameScene = SceneReset;
            frame();
            StageIndex = stage; // as the title's new game reaches its first stage
        }
        PlayerState.x = 5000; // somewhere on the way, then the life is lost
        BossState.life = 1;
        GameScene = SceneStageRestart;
        frame();
        EXPECT_EQ(GameScene, ScenePlay);
        EXPECT_EQ(PlayerState.x == ArenaEntranceX, c.atArena) << PlayerState.x;
        frame(); // play: at the arena, the boss scroll begins
        frame();
        if (c.atArena) {
            EXPECT_EQ(GameScene, SceneBossScroll);
            EXPECT_EQ(BossState.life, BossState.lifeMax);
            EXPECT_GT(BossState.life, 1);
        }
    }
}

// Where frames are shown soon (the latency setting, with a real clock), each frame is flipped as
// soon as it is drawn and waits for its slot after: the waits and the play are the same as in the
// original order (wait, then flip), frame by frame; under the virtual clock the order stays.
TEST_F(ScenesTest, FramesShownSoonPlayTheSameAndWaitAfterTheFlip) {
    auto play = [](bool realClock, bool soon) {
        FakeKitReset();
        ResetGame();
        FakeKit.realClock = realClock;
        ShowFramesSoon(soon);
        std::vector<std::string> run;
        EXPECT_EQ(GameStartUp(ScreenModeWindow), 0);
        for (int f = 0; f < 400; f++) {
            memset(FakeKit.keys, 0, sizeof FakeKit.keys);
            FakeKit.keys[ScanZ] = f % 40 == 5; // through the title, into the prologue
            FakeKit.keys[ScanRight] = f > 200;
            FakeKit.nowMs += 3;
            FrameReport report;
            EXPECT_TRUE(GameRunFrame(&report));
            char line[160];
            snprintf(line, sizeof line, "%d %d %d %.3f %.3f %d", f, GameScene, StageIndex,
                     PlayerState.x, PlayerState.y, (int)FakeKit.draws.size());
            run.push_back(line);
        }
        return run;
    };
    std::vector<std::string> original = play(true, false);
    std::vector<int> originalSleeps = FakeKit.sleeps, originalFlips = FakeKit.flipsAtSleep;
    std::vector<std::string> soon = play(true, true);
    EXPECT_EQ(soon, original);
    EXPECT_EQ(FakeKit.sleeps, originalSleeps);
    ASSERT_FALSE(originalFlips.empty());
    for (size_t i = 0; i < FakeKit.flipsAtSleep.size(); i++)
        EXPECT_EQ(FakeKit.flipsAtSleep[i], originalFlips[i] + 1) << "sleep " << i;
    play(false, true); // the virtual clock: the wait before the flip, as the driver has it
    EXPECT_EQ(FakeKit.flipsAtSleep, originalFlips);
}
