#include "game/sound.h"

#include "game_state/flow.h"
#include "game_state/player.h"

#include <cstdio>
#include <cstring>

int SoundsStarted[SoundIdCount];
int SoundsStartedCount;
char MusicTrackName[16];
int MusicTrackNumber;

namespace {

// The player's loudness of music and effects, in percent of what the game sets.
int MusicPercent = 100;
int EffectsPercent = 100;

// A volume of the game's (0 to 255) at the player's percent; never silenced by rounding alone.
int AtPercent(int volume, int percent) {
    if (percent >= 100)
        return volume;
    if (percent <= 0 || volume <= 0)
        return 0;
    int scaled = (volume * percent + 50) / 100;
    return scaled > 0 ? scaled : 1;
}

constexpr int VolumeNotSet = -1;
constexpr int MusicVolume = 10;
constexpr int UncutSound = 8; // the enemy bullet sound is never cut and restarted

struct SoundFile {
    const char* path; // null: no effect with this id
    int volume;
};

const SoundFile SoundFiles[SoundIdCount] = {
    {"dat/se/pakuso_shot.wav", 8},       // 0 player shot
    {"dat/se/ch_jump.wav", 32},          // 1 jumps
    {"dat/se/ch_dash.wav", 2},           // 2 dash
    {"dat/se/ch_damage.wav", 32},        // 3 player hit
    {"dat/se/pakuso_tameshot.wav", 128}, // 4 charged shot
    {"dat/se/ch_death.wav", 32},         // 5 player death, boss defeat
    {"dat/se/e_damage.wav", 128},        // 6 enemy and boss hit
    {"dat/se/e_death.wav", 32},          // 7 enemy death
    {"dat/se/e_atack.wav", 32},          // 8 enemy bullets
    {"dat/se/tame.wav", 2},              // 9 charging
    {"dat/se/mode_change.wav", 48},      // 10 attack mode change
    {"dat/se/button_kettei.wav", 32},    // 11 menu confirm
    {"dat/se/button_sentaku.wav", 32},   // 12 menu cursor
    {"dat/se/ch_bomb.wav", 128},         // 13 bomb
    {nullptr, 0},
    {nullptr, 0},
    {"dat/se/boss_shot.wav", VolumeNotSet}, // 16 boss bullet patterns
    {"dat/se/ch_punch.wav", VolumeNotSet},  // 17 player punch
    {"dat/se/ch_zan (3).wav", 16},          // 18 blade swing
    {"dat/se/damage_kiri.wav", 16},         // 19 blade hits
    {"dat/se/e_damage_punch.wav", 16},      // 20 punch hits
    {"dat/se/b_zan.wav", 16},               // 21 loaded, never asked for
    {"dat/se/mosend_warp.wav", 16},         // 22 boss warp
    {"dat/se/get_hp_up.wav", 32},           // 23 items
    {"dat/se/get_1up.wav", 32},             // 24
    {"dat/se/get_super.wav", 32},           // 25
    {"dat/se/get_bom_up.wav", 32},          // 26
    {"dat/se/kelf_tame.wav", 32},           // 27 final boss charge
    {"dat/se/bomb.wav", 128},               // 28 bomb
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
};

// --- The music director: one row per state, in MusicState order -------------------------

bool SuperTrackHinted; // named to the kit since its track was last loaded

bool SceneIs(int a, int b = -1, int c = -1, int d = -1) {
    return GameScene == a || GameScene == b || GameScene == c || GameScene == d;
}

enum { ThenReturn = 0, ThenTest = 1 };
constexpr int NoTrack = -1;

// A state's row: when it acts, the track it loads (or NoTrack) with its number for a stage,
// what else it does, the state it goes to, and whether the next state's row is tried at once.
struct MusicRow {
    bool (*when)();
    int track;
    int (*number)(int stage);
    void (*act)();
    int (*next)();
    int then;
};

#define ROW(condition, loads, numberForStage, action, nextState, then)                             \
    {                                                                                              \
        [] { return (bool)(condition); }, loads,                                                   \
            []([[maybe_unused]] int stage) { return (int)(numberForStage); }, [] { action; },      \
            [] { return (int)(nextState); }, then                                                  \
    }

void StartTrack() {
    KitPlaySound(Music.handle, KitPlayLoop, 1);
}

const MusicRow MusicRows[] = {
    /* 0 */ ROW(SceneIs(SceneSplash), TrackTitle, 0, (void)0, MusicTitleStart, ThenTest),
    /* 1 */ ROW(SceneIs(SceneTitle), NoTrack, 0, StartTrack(), MusicStageLoad, ThenTest),
    /* 2 */
    ROW(SceneIs(SceneStageRestart, ScenePlay, ScenePrologueLoad, SceneStageIntroLoad) &&
            SuperForm.active == 0,
        TrackStage, stage, (void)0, MusicStageStart, ThenTest),
    /* 3 */
    ROW(SceneIs(SceneStageIntro, ScenePlay), NoTrack, 0, StartTrack(), MusicBossLoad, ThenTest),
    /* 4 */ ROW(SceneIs(SceneBossScroll), TrackBoss, stage, (void)0, MusicBossStart, ThenTest),
    /* 5 */
    ROW(SceneIs(SceneBossFight), NoTrack, 0, StartTrack(),
        StageIndex < 3 ? MusicAfterBoss : MusicFinalLoad, ThenTest),
    /* 6 */ ROW(true, TrackSuper, 0, SuperTrackHinted = false, MusicSuperStart, ThenTest),
    /* 7 */
    ROW(SceneIs(SceneStageIntro, ScenePlay), NoTrack, 0, StartTrack(), MusicStageLoad, ThenReturn),
    /* 8 */ ROW(SceneIs(SceneNextStage), NoTrack, 0, (void)0, MusicStageLoad, ThenReturn),
    /* 9 */ {nullptr, NoTrack, nullptr, nullptr, nullptr, ThenReturn},
    // 10: the final fight. Retried after a lost life, the fight comes back at once through
    // play and the boss scroll instead of the final fight's own load and entry scenes: its
    // track starts there, from the top, as the first fight's track starts the moment that
    // fight begins.
    /* 10 */
    ROW(SceneIs(SceneFinalBossLoad) || (SceneIs(ScenePlay) && StageIndex == 4), TrackBoss, 4,
        SceneIs(ScenePlay) ? StartTrack() : (void)0,
        SceneIs(ScenePlay) ? MusicEpilogueLoad : MusicFinalStart, ThenTest),
    /* 11 */
    ROW(SceneIs(SceneFinalBossFight), NoTrack, 0, StartTrack(), MusicEpilogueLoad, ThenTest),
    /* 12 */ {nullptr, NoTrack, nullptr, nullptr, nullptr, ThenReturn},
    /* 13 */ ROW(SceneIs(SceneEpilogueLoad), TrackEnding, 0, (void)0, MusicEpilogueStart, ThenTest),
    /* 14 */ ROW(SceneIs(SceneEpilogue), NoTrack, 0, StartTrack(), MusicTitleLoad, ThenReturn),
};

#undef ROW

constexpr int MusicRowCount = (int)(sizeof MusicRows / sizeof MusicRows[0]);

const MusicRow* RowOf(int state) {
    return state >= 0 && state < MusicRowCount && MusicRows[state].when ? &MusicRows[state]
                                                                        : nullptr;
}

// A row's work: the track it loads, then whatever else it does.
void RunRow(const MusicRow& row) {
    if (row.track != NoTrack) {
        KitStopSound(Music.handle);
        KitDeleteSound(Music.handle);
        LoadMusic((MusicTrack)row.track, row.number(StageIndex));
        KitSoundLoopPos(0, Music.handle);
    }
    row.act();
}

// The track the director loads next on its course from its state, told to the kit as soon as
// the state is reached, so that it can decode it ahead (a track takes about 0.1 s to decode, a
// whole frame's slot six times over). The course is the rows' own, followed from the state to
// the first row that loads; the stage is the next one from the boss fight until the game moves
// there. Where the game may still go another way (the super form before a boss) it is the likely
// one; a wrong guess costs nothing but the work.
int HintedTrack = NoTrack; // the track last named to the kit
int HintedNumber;

void HintNextTrack() {
    int state = Music.state;
    bool nextStage = GameScene == SceneNextStage; // its work moves to the next stage
    const MusicRow* row = RowOf(state);
    for (int step = 0; row && row->track == NoTrack && step < MusicRowCount; step++) {
        nextStage = nextStage || state == MusicAfterBoss;
        state = row->next();
        row = RowOf(state);
    }
    if (!row || row->track == NoTrack)
        return;
    int number = row->number(StageIndex + (nextStage ? 1 : 0));
    if (row->track == HintedTrack && number == HintedNumber)
        return;
    char path[64];
    // The track named before will not be the next after all (a lost game goes back to the
    // title's, say): what the kit decoded of it is let go, unless it is the super form's, which
    // has its own hint.
    if (HintedTrack != NoTrack && HintedTrack != TrackSuper) {
        snprintf(path, sizeof path, "dat/bgm/%s_%d.ogg", MusicTracks[HintedTrack].name,
                 HintedNumber);
        KitForgetPrefetch(path);
    }
    HintedTrack = row->track;
    HintedNumber = number;
    snprintf(path, sizeof path, "dat/bgm/%s_%d.ogg", MusicTracks[row->track].name, number);
    KitPrefetchSound(path);
}

// The super form may begin at any moment of play or of a boss fight: its track is named too, once
// each time it may be needed again, so the kit keeps it decoded beside the next track.
void HintSuperTrack() {
    bool mayBegin = (GameScene == ScenePlay || SceneIsBossFight(GameScene)) &&
                    SuperForm.active == 0 && Music.state != MusicSuperLoad &&
                    Music.state != MusicSuperStart;
    if (!mayBegin || SuperTrackHinted)
        return;
    SuperTrackHinted = true;
    char path[64];
    snprintf(path, sizeof path, "dat/bgm/%s_0.ogg", MusicTracks[TrackSuper].name);
    KitPrefetchSound(path);
}

// An effect without a volume of its own plays at full volume, the player's percent of it (set
// only below 100 when it is loaded, or when the player changes it).
void SetEffectVolume(int k, bool always) {
    if (SoundFiles[k].volume != VolumeNotSet)
        KitSoundVolume(AtPercent(SoundFiles[k].volume, EffectsPercent), SoundHandles[k]);
    else if (EffectsPercent < 100 || always)
        KitSoundVolume(AtPercent(255, EffectsPercent), SoundHandles[k]);
}

} // namespace

void LoadSoundEffects() {
    for (int k = 0; k < SoundIdCount; k++) {
        if (!SoundFiles[k].path)
            continue;
        SoundHandles[k] = KitLoadSound(SoundFiles[k].path, 3);
        SetEffectVolume(k, false);
    }
}

void PlayRequestedSounds() {
    SoundsStartedCount = 0;
    for (int k = 0; k < SoundIdCount; k++) {
        if (SoundRequest[k] != 1)
            continue;
        if (KitSoundPlaying(SoundHandles[k])) {
            if (k == UncutSound)
                continue;
            KitStopSound(SoundHandles[k]);
        }
        KitPlaySound(SoundHandles[k], KitPlayOnce, 1);
        SoundsStarted[SoundsStartedCount++] = k;
    }
}

void LoadMusic(MusicTrack track, int number) {
    Music = {MusicTitleLoad, KitInvalidHandle, 0, MusicNoCue};
    const char* name = MusicTracks[track].name;
    char path[64];
    snprintf(path, sizeof path, "dat/bgm/%s_%d.ogg", name, number);
    Music.handle = KitLoadSound(path, 3);
    Music.volume = MusicVolume;
    KitSoundVolume(AtPercent(Music.volume, MusicPercent), Music.handle);
    snprintf(MusicTrackName, sizeof MusicTrackName, "%s", name);
    MusicTrackNumber = number;
}

void UpdateMusic() {
    if (Music.cue != MusicNoCue) {
        Music.state = Music.cue;
        Music.cue = MusicNoCue;
    }
    for (;;) {
        const MusicRow* row = RowOf(Music.state);
        if (!row || !row->when())
            break;
        int next = row->next(); // read before the action: a switch clears the record
        RunRow(*row);
        Music.state = next;
        if (row->then == ThenReturn)
            break;
    }
    HintMusic();
}

void HintMusic() {
    HintNextTrack();
    HintSuperTrack();
}

void SetVolumePercents(int music, int effects) {
    MusicPercent = music;
    EffectsPercent = effects;
}

void ChangeVolumePercents(int music, int effects) {
    bool musicChanged = music != MusicPercent, effectsChanged = effects != EffectsPercent;
    SetVolumePercents(music, effects);
    if (musicChanged && Music.handle != KitInvalidHandle)
        KitSoundVolume(AtPercent(Music.volume, MusicPercent), Music.handle);
    for (int k = 0; k < SoundIdCount && effectsChanged; k++)
        if (SoundFiles[k].path && SoundHandles[k] != KitInvalidHandle)
            SetEffectVolume(k, true);
}

int MusicVolumePercent() {
    return MusicPercent;
}

int EffectsVolumePercent() {
    return EffectsPercent;
}

void ResetSoundState() {
    MusicPercent = EffectsPercent = 100;
    memset(SoundRequest, 0, sizeof SoundRequest);
    for (SoundHandle& h : SoundHandles)
        h = KitInvalidHandle;
    memset(SoundsStarted, 0, sizeof SoundsStarted);
    SoundsStartedCount = 0;
    Music = MusicAtStart;
    MusicTrackName[0] = 0;
    MusicTrackNumber = 0;
    HintedTrack = NoTrack;
    HintedNumber = 0;
    SuperTrackHinted = false;
}
