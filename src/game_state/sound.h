// Sound requests and the music director's record.
#pragma once

#include "kit/kit.h"

constexpr int SoundIdCount = 32;

// The sound effects, named after what requests them (the files are in game/sound.cpp's table).
enum SoundId {
    SoundShot = 0, // a shot
    SoundJump = 1, // the player's and the bosses' jumps
    SoundDash = 2,
    SoundHit = 3, // the player hurt
    SoundChargedShot = 4,
    SoundDeath = 5,    // the player's death, a boss's defeat
    SoundEnemyHit = 6, // an enemy or a boss hurt
    SoundEnemyDeath = 7,
    SoundEnemyShot = 8, // never cut and restarted while it sounds
    SoundCharging = 9,
    SoundModeChange = 10,
    SoundConfirm = 11, // title menu
    SoundCursor = 12,  // title menu
    SoundBomb = 13,
    SoundBossShot = 16,
    SoundPunch = 17,
    SoundSwing = 18,
    SoundBladeHit = 19, // blade hits on enemies and bosses, the bosses' slashes
    SoundPunchHit = 20,
    SoundWarp = 22,
    SoundLife = 23, // the items
    SoundExtraLife = 24,
    SoundSuper = 25,
    SoundBombItem = 26,
    SoundCharge = 27,    // the final boss charging
    SoundBombPunch = 28, // the bomb's blast
};

// A part asks for effect k in this frame by setting SoundRequest[k] = 1.
extern int SoundRequest[SoundIdCount];
extern KitHandles<SoundIdCount> SoundHandles;

// The music director's states: each loads a track or starts it once its scenes come.
enum MusicState {
    MusicTitleLoad = 0, // at the splash: the title track
    MusicTitleStart = 1,
    MusicStageLoad = 2, // the stage's own track (not while the super form lasts)
    MusicStageStart = 3,
    MusicBossLoad = 4, // at the boss scroll
    MusicBossStart = 5,
    MusicSuperLoad = 6, // the super form's track, at once
    MusicSuperStart = 7,
    MusicAfterBoss = 8, // waits for the next stage
    MusicFinalLoad = 10,
    MusicFinalStart = 11,
    MusicEpilogueLoad = 13,
    MusicEpilogueStart = 14,
};
constexpr int MusicNoCue = -1;

struct MusicRecord {
    int state;          // the director's state (a MusicState), MusicTitleLoad at start
    SoundHandle handle; // the current track
    int volume;
    int cue; // a state the game asks for; the director moves to it at its next step
};
extern MusicRecord Music;
constexpr MusicRecord MusicAtStart = {MusicTitleLoad, KitInvalidHandle, 10, MusicNoCue};

// The game asks the director to go to a state (a new stage, the super form, back to the
// title); only the director writes its state, at its next step in the same frame.
inline void CueMusic(MusicState state) {
    Music.cue = state;
}
