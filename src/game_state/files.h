// The files the game reads by number, in one table each: its story scripts and its music
// tracks. The scenes, the music director, the data check and the tests all read them from here.
#pragma once

// A story script is "dat/csv/STAGE_PART.csv", read for StageIndex. The epilogue is stage 5's
// opening.
enum StoryPart {
    StoryPrologue = 0,
    StoryOpening = 1,
    StoryBossOpening = 2,
    StoryBossClosing = 3,
};
struct StoryScriptFile {
    int stage;
    StoryPart part;
};
constexpr StoryScriptFile StoryScripts[] = {
    {0, StoryPrologue},    {0, StoryOpening},     {1, StoryOpening},     {2, StoryOpening},
    {3, StoryOpening},     {0, StoryBossOpening}, {1, StoryBossOpening}, {2, StoryBossOpening},
    {3, StoryBossOpening}, {4, StoryBossOpening}, {0, StoryBossClosing}, {1, StoryBossClosing},
    {2, StoryBossClosing}, {3, StoryBossClosing}, {4, StoryBossClosing}, {5, StoryOpening},
};

// A music track is "dat/bgm/NAME_NUMBER.ogg", numbered from 0: the stages' and the bosses' by
// stage (the final boss's is boss 4), the others alone.
enum MusicTrack { TrackTitle, TrackStage, TrackBoss, TrackSuper, TrackEnding, MusicTrackCount };
struct MusicTrackFiles {
    const char* name;
    int count;
};
constexpr MusicTrackFiles MusicTracks[MusicTrackCount] = {
    {"ttl", 1}, {"stg", 5}, {"boss", 5}, {"muteki", 1}, {"ed", 1},
};
