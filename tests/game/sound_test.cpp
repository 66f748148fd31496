#include "game/screens.h"
#include "game/sound.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

class SoundTest : public GameTest {};

TEST_F(SoundTest, EffectsLoadWithTheirVolumes) {
    LoadSoundEffects();
    EXPECT_EQ(FakeKit.loadedSounds.size(), 27u); // 32 ids, 5 without a file
    EXPECT_EQ(SoundHandles[14], KitInvalidHandle);
    EXPECT_EQ(SoundHandles[31], KitInvalidHandle);
    EXPECT_EQ(FakeKit.loadedSounds[SoundHandles[18]], "dat/se/ch_zan (3).wav");
    auto volumeOf = [](int id) {
        int volume = -1;
        for (const FakeSoundCall& c : FakeKit.sounds)
            if (c.op == "volume" && c.sound == SoundHandles[id])
                volume = c.value;
        return volume;
    };
    EXPECT_EQ(volumeOf(0), 8);
    EXPECT_EQ(volumeOf(2), 2);
    EXPECT_EQ(volumeOf(4), 128);
    EXPECT_EQ(volumeOf(16), -1); // never set: full volume
    EXPECT_EQ(volumeOf(17), -1);
    EXPECT_EQ(volumeOf(28), 128);
}

// The player's loudness goes on top of the game's volumes, down to the mixer's calls.
TEST_F(SoundTest, ThePlayersVolumesScaleWhatTheGameSets) {
    SetVolumePercents(50, 25);
    LoadSoundEffects();
    LoadMusic(TrackStage, 1);
    auto volumeOf = [](SoundHandle handle) {
        int volume = -1;
        for (const FakeSoundCall& c : FakeKit.sounds)
            if (c.op == "volume" && c.sound == handle)
                volume = c.value;
        return volume;
    };
    EXPECT_EQ(volumeOf(SoundHandles[SoundShot]), 2);         // 8 at 25 %
    EXPECT_EQ(volumeOf(SoundHandles[SoundChargedShot]), 32); // 128
    EXPECT_EQ(volumeOf(SoundHandles[SoundDash]), 1);         // 2: quieter, never silenced
    EXPECT_EQ(volumeOf(SoundHandles[SoundBossShot]), 64);    // full volume at 25 %
    EXPECT_EQ(volumeOf(Music.handle), 5);                    // 10 at 50 %
    EXPECT_EQ(Music.volume, 10);                             // the game's own figure is unchanged
    FakeKit.sounds.clear();
    SetVolumePercents(0, 100);
    LoadMusic(TrackStage, 1);
    EXPECT_EQ(volumeOf(Music.handle), 0);
}

TEST_F(SoundTest, RequestedEffectsRestartExceptTheEnemyBulletSound) {
    LoadSoundEffects();
    FakeKit.sounds.clear();
    FakeKit.playingSounds = {SoundHandles[7], SoundHandles[8]};
    SoundRequest[6] = 1;
    SoundRequest[6] = 1; // asked twice in a frame: one sound
    SoundRequest[7] = 1;
    SoundRequest[8] = 1;
    PlayRequestedSounds();
    std::vector<std::string> calls;
    for (const FakeSoundCall& c : FakeKit.sounds)
        calls.push_back(c.op + " " + FakeKit.loadedSounds[c.sound].substr(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"play e_damage.wav", "stop e_death.wav",
                                               "play e_death.wav"}));
    EXPECT_EQ(SoundsStartedCount, 2);
    EXPECT_EQ(SoundsStarted[0], 6);
    EXPECT_EQ(SoundsStarted[1], 7);
}

// The director, frame by frame: the scene of each frame and what the frame did, written as the
// loads ("load NAME"), loop starts ("start") and the state after the frame ("-> S"). Every track
// loaded after the first frame was named to the kit in an earlier frame, to be decoded ahead,
// and each hint is given once.
struct DirectorCase {
    const char* name;
    int state, stage, superActive;
    std::vector<int> scenes;
    int superEndsAt; // frame from which the super form is over (-1: never)
    std::vector<std::string> frames;
};

class DirectorTest : public GameTest, public ::testing::WithParamInterface<DirectorCase> {};

TEST_P(DirectorTest, PlaysTheTracksOfTheScenes) {
    const DirectorCase& c = GetParam();
    Music.state = c.state;
    StageIndex = c.stage;
    SuperForm.active = c.superActive;
    std::vector<std::string> frames;
    for (size_t i = 0; i < c.scenes.size(); i++) {
        if ((int)i == c.superEndsAt)
            SuperForm.active = 0;
        GameScene = c.scenes[i];
        size_t before = FakeKit.sounds.size();
        // The hints in force: named, and not let go since.
        std::vector<std::string> hinted;
        for (const std::string& event : FakeKit.hintEvents) {
            std::string path = event.substr(1);
            hinted.erase(std::remove(hinted.begin(), hinted.end(), path), hinted.end());
            if (event[0] == '+')
                hinted.push_back(path);
        }
        UpdateMusic();
        std::string frame;
        for (size_t k = before; k < FakeKit.sounds.size(); k++) {
            const FakeSoundCall& call = FakeKit.sounds[k];
            if (call.op == "load") {
                std::string path = FakeKit.loadedSounds[call.sound];
                frame += "load " + path.substr(8, path.size() - 12) + " ";
                if (i > 0) {
                    EXPECT_NE(std::find(hinted.begin(), hinted.end(), path), hinted.end())
                        << path << " loaded at frame " << i << " without a hint in force";
                }
            } else if (call.op == "play" && call.value == KitPlayLoop) {
                frame += "start ";
            }
        }
        frames.push_back(frame + "-> " + std::to_string(Music.state));
    }
    EXPECT_EQ(frames, c.frames);
    for (size_t k = 1; k < FakeKit.prefetched.size(); k++)
        EXPECT_NE(FakeKit.prefetched[k], FakeKit.prefetched[k - 1]);
    SuperForm.active = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DirectorTest,
    ::testing::Values(
        DirectorCase{"SplashLoadsTitleStarts",
                     0,
                     0,
                     0,
                     {1, 2, 2, 3, 3},
                     -1,
                     {"-> 0", "load ttl_0 -> 1", "-> 1", "start -> 2", "-> 2"}},
        DirectorCase{
            "StageTrackStartsWithTheIntro",
            2,
            0,
            0,
            {3, 7, 8, 4, 9, 10, 5, 6},
            -1,
            {"-> 2", "load stg_0 -> 3", "-> 3", "-> 3", "-> 3", "start -> 4", "-> 4", "-> 4"}},
        DirectorCase{"BossTrackThenNextStage",
                     4,
                     1,
                     0,
                     {6, 17, 17, 12, 18, 18, 13, 22, 21, 4, 9},
                     -1,
                     {"-> 4", "load boss_1 -> 5", "-> 5", "-> 5", "start -> 8", "-> 8", "-> 8",
                      "-> 8", "-> 2", "-> 2", "load stg_1 -> 3"}},
        DirectorCase{"FinalBossThenEnding",
                     5,
                     3,
                     0,
                     {18, 14, 19, 20, 13, 14, 22, 21, 15, 16, 23},
                     -1,
                     {"start -> 10", "-> 10", "load boss_4 -> 11", "start -> 13", "-> 13", "-> 13",
                      "-> 13", "-> 13", "load ed_0 -> 14", "start -> 0", "-> 0"}},
        DirectorCase{"RetriedFinalFightAfterTheStageReset",
                     10,
                     4,
                     0,
                     {5, 6, 17, 12, 18, 18, 13, 15, 16},
                     -1,
                     {"-> 10", "load boss_4 start -> 13", "-> 13", "-> 13", "-> 13", "-> 13",
                      "-> 13", "load ed_0 -> 14", "start -> 0"}},
        DirectorCase{"SuperFormReplacesTheStageTrack",
                     6,
                     0,
                     1,
                     {6, 6, 6, 6},
                     2,
                     {"load muteki_0 start -> 2", "-> 2", "load stg_0 start -> 4", "-> 4"}},
        DirectorCase{"SuperFormInABossFightIsSilentUntilPlay",
                     6,
                     1,
                     1,
                     {18, 18, 5, 6},
                     2,
                     {"load muteki_0 -> 7", "-> 7", "-> 7", "start -> 2"}},
        DirectorCase{"PauseTitleEntryRestartsTheDirector",
                     0,
                     2,
                     0,
                     {26, 1, 2, 3},
                     -1,
                     {"-> 0", "-> 0", "load ttl_0 -> 1", "start -> 2"}},
        DirectorCase{"LostLifeReloadsTheStageTrack",
                     2,
                     2,
                     0,
                     {5, 6, 6},
                     -1,
                     {"load stg_2 -> 3", "start -> 4", "-> 4"}},
        DirectorCase{"StatesWithoutARowDoNothing",
                     9,
                     0,
                     0,
                     {2, 3, 6, 17, 18, 21},
                     -1,
                     {"-> 9", "-> 9", "-> 9", "-> 9", "-> 9", "-> 9"}}),
    [](const ::testing::TestParamInfo<DirectorCase>& info) { return info.param.name; });

TEST_F(SoundTest, SwitchingFreesThePreviousTrackAndLoopsFromTheTop) {
    Music.state = MusicTitleLoad;
    GameScene = SceneSplash;
    UpdateMusic();
    SoundHandle first = Music.handle;
    Music.state = MusicStageLoad;
    GameScene = SceneStageRestart;
    UpdateMusic();
    std::vector<std::string> calls;
    for (const FakeSoundCall& c : FakeKit.sounds)
        calls.push_back(c.op + " " + std::to_string(c.sound) + " " + std::to_string(c.value));
    SoundHandle second = Music.handle;
    std::vector<std::string> expected = {
        "stop -1 0",   "delete -1 0", "load 0 0",
        "volume 0 10", "looppos 0 0", "stop " + std::to_string(first) + " 0",
        "delete 0 0",  "load 1 0",    "volume 1 10",
        "looppos 1 0",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Music.volume, 10);
    EXPECT_STREQ(MusicTrackName, "stg");
}

TEST_F(SoundTest, ACueIsTakenAtTheDirectorsNextStepAndOnlyOnce) {
    Music.state = MusicBossLoad; // in a stage, waiting for the boss scroll
    GameScene = ScenePlay;
    CueMusic(MusicSuperLoad);
    EXPECT_EQ(Music.state, MusicBossLoad); // nobody but the director moves its state
    UpdateMusic();
    EXPECT_EQ(FakeKit.loadedSounds.back(), "dat/bgm/muteki_0.ogg");
    EXPECT_EQ(Music.state, MusicStageLoad); // loaded and started in the same step
    EXPECT_EQ(Music.cue, MusicNoCue);
    SuperForm.active = 1; // the stage track waits for the super form's end
    size_t loads = FakeKit.loadedSounds.size();
    UpdateMusic();
    EXPECT_EQ(FakeKit.loadedSounds.size(), loads);
    SuperForm.active = 0;
}

TEST_F(SoundTest, SplashEndsIntoTheTitleWithItsTrackPlaying) {
    ASSERT_EQ(GameStartUp(ScreenModeAsk), 0);
    RunFrame(); // load
    RunFrame(); // reset
    int splashFrames = 0;
    while (GameScene == SceneSplash && splashFrames < 600) {
        RunFrame();
        splashFrames++;
    }
    EXPECT_EQ(splashFrames, 500);
    EXPECT_EQ(GameScene, SceneTitle);
    EXPECT_EQ(ScreenBrightness, 255);
    EXPECT_EQ(Music.state, MusicStageLoad);
    ASSERT_FALSE(FakeKit.sounds.empty());
    EXPECT_EQ(FakeKit.sounds.back().op, "play"); // started in the splash's last frame
    EXPECT_EQ(FakeKit.loadedSounds[FakeKit.sounds.back().sound], "dat/bgm/ttl_0.ogg");
}

// The super form may begin at any moment of play: its track is named to the kit once play or a
// boss fight is under way, not again while it waits, and again once it was loaded and the form
// is over, so the kit has it decoded whenever it is asked for.
TEST_F(SoundTest, TheSuperFormsTrackIsNamedAheadEachTimeItMayBeNeeded) {
    auto supers = [] {
        return std::count(FakeKit.prefetched.begin(), FakeKit.prefetched.end(),
                          std::string("dat/bgm/muteki_0.ogg"));
    };
    StageIndex = 1;
    Music.state = MusicStageStart;
    GameScene = SceneStageIntro;
    UpdateMusic();
    EXPECT_EQ(supers(), 0); // the story before the stage: no super form there
    for (int f = 0; f < 5; f++) {
        GameScene = ScenePlay;
        UpdateMusic();
    }
    EXPECT_EQ(supers(), 1);
    SuperForm.active = 1;
    CueMusic(MusicSuperLoad);
    UpdateMusic();
    EXPECT_EQ(MusicTrackName, std::string("muteki"));
    for (int f = 0; f < 5; f++)
        UpdateMusic();
    EXPECT_EQ(supers(), 1); // in the form: not named again
    SuperForm.active = 0;
    for (int f = 0; f < 5; f++)
        UpdateMusic();
    EXPECT_EQ(MusicTrackName, std::string("stg"));
    EXPECT_EQ(supers(), 2);
    GameScene = SceneBossFight;
    UpdateMusic();
    EXPECT_EQ(supers(), 2);
}

// A next track named and then not the next after all (the stage is another by the time it
// loads) is let go, so that the kit does not keep it decoded; the super form's never is.
TEST_F(SoundTest, ANextTrackNamedAndThenNotWantedIsLetGo) {
    Music.state = MusicStageLoad;
    GameScene = SceneStageIntro;
    StageIndex = 0;
    HintMusic();
    ASSERT_FALSE(FakeKit.prefetched.empty());
    std::string first = FakeKit.prefetched.back();
    StageIndex = 1;
    HintMusic();
    std::string second = FakeKit.prefetched.back();
    ASSERT_NE(first, second);
    EXPECT_EQ(FakeKit.forgotten, std::vector<std::string>{first});
    HintMusic(); // named already: nothing more
    EXPECT_EQ(FakeKit.forgotten.size(), 1u);
    for (const std::string& path : FakeKit.forgotten)
        EXPECT_EQ(path.find("muteki"), std::string::npos);
}
