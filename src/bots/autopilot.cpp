#include "bots/autopilot.h"

#include "bots/autopilot_intent.h"
#include "bots/bot.h"
#include "game/game.h"
#include "game/screens.h"
#include "game_state/boss.h"
#include "game_state/enemy.h"
#include "game_state/flow.h"
#include "game_state/input.h"
#include "game_state/player.h"
#include "game_state/stage.h"
#include "input/input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- Stages: the walking player of the tests, swinging the blade now and then ---------------

JumpBot Walker;
int PlayFrames;
int DashStep; // 0 none; 1..3 the taps that start a dash

// An enemy alive within this stretch ahead of the character (or just behind it).
bool EnemyAhead(double from, double to) {
    const PlayerRecord& p = PlayerState;
    for (const EnemySlot& e : EnemyTable)
        if (e.state == EnemyAlive && e.x > p.x + from && e.x < p.x + to &&
            std::fabs(e.y - p.y) < 160)
            return true;
    return false;
}

// Open ground ahead: floor all the way, no wall and no enemy, so a dash is safe.
bool OpenGroundAhead(double distance) {
    const PlayerRecord& p = PlayerState;
    for (double dx = 60; dx <= distance; dx += 50)
        if (!JumpBot::FloorBelow(p.x + dx, p.y - 120, 360))
            return false;
    return !JumpBot::WallAhead(p.x, p.y, distance) && !EnemyAhead(-40, distance + 200);
}

void Walk(Intent* in) {
    const PlayerRecord& p = PlayerState;
    if (p.mode != ModeBlade && !SuperForm.active) {
        in->modeChange = Remembered.framesSinceKey > 1;
        return;
    }
    in->move = 1;
    in->jump = Walker.Jump();
    // A swing whenever an enemy comes within the blade's reach.
    in->attack = !Remembered.attackHeld && EnemyAhead(-30, 140);
    // A dash (two quick presses of right) over open ground: three times the walking speed.
    bool standing = p.jumps == 0 && p.vy == 0;
    if (DashStep == 0 && standing && !in->jump && p.dashRight == 0 && p.action != ActHurt &&
        !SuperForm.active && OpenGroundAhead(480))
        DashStep = 1;
    if (DashStep > 0) {
        in->move = DashStep == 1 || DashStep == 3 ? 0 : 1; // up, press, up, press and hold
        DashStep = DashStep == 4 ? 0 : DashStep + 1;
        in->jump = false;
        in->attack = false;
    }
}

// ---- Scenes ----------------------------------------------------------------------------------

void Confirm(Intent* in) {
    in->confirm = Remembered.framesSinceKey > 1;
}

void Title(Intent* in) {
    if (Remembered.framesSinceKey <= 1)
        return;
    if (TitleCursor == 0)
        in->confirm = true;
    else
        in->up = true;
}

void Fighting(Intent* in) {
    Fight(in);
}

void Idle(Intent*) {}

typedef void (*SceneBehaviour)(Intent*);
SceneBehaviour SceneBehaviours[SceneCount];

void FillSceneTable() {
    for (SceneBehaviour& b : SceneBehaviours)
        b = Idle;
    for (int s : {SceneSplash, ScenePrologue, SceneStageIntro, SceneBossIntro, SceneBossOutro,
                  SceneEpilogue, SceneEnding, SceneGameOver})
        SceneBehaviours[s] = Confirm;
    SceneBehaviours[SceneTitle] = Title;
    SceneBehaviours[ScenePlay] = Walk;
    SceneBehaviours[SceneBossFight] = Fighting;
    SceneBehaviours[SceneFinalBossFight] = Fighting;
}

// ---- The route's bookkeeping -----------------------------------------------------------------

const char* const BossNames[5] = {"dorvi", "bixo", "pim", "mosenda", "kelfia"};

// What the run reached (AutopilotReport).
std::vector<std::string> Journal;

// One part of the route: a stage (walked to its arena) or a boss fight.
struct AutopilotSection {
    std::string name; // "stage 1" .. "stage 4", "boss 1 dorvi" .. "boss 5 kelfia"
    int frames = 0;   // frames played in it, retries included
    int tries = 0;    // times it was entered
    int livesLost = 0;
    int bombsUsed = 0;
    int hits = 0;   // times the character was hurt
    int damage = 0; // life points lost to hits and falls
    bool cleared = false;
};

std::vector<AutopilotSection> Sections;
int SectionNow = -1; // the section played in this frame, -1 outside play and fights
int SceneBefore = -1;
int PhaseSeen; // the highest boss phase seen in the current fight
int BombsBefore, StateBefore, LifeBefore, ActionBefore;
bool EndingReached, Done;

void Note(const std::string& milestone) {
    if (milestone != "game over" &&
        std::find(Journal.begin(), Journal.end(), milestone) != Journal.end())
        return;
    Journal.push_back(milestone);
}

std::string StageName(int stage) {
    return "stage " + std::to_string(stage + 1);
}

std::string BossName(int stage) {
    return "boss " + std::to_string(stage + 1);
}

// Sections 0..3 are the stages, 4..8 the bosses; the final stage's walk to its arena after a
// lost life belongs to the last boss.
int SectionOf(int scene, int stage) {
    if (scene == ScenePlay && stage >= 0 && stage < 4)
        return stage;
    if ((scene == ScenePlay || SceneIsBossFight(scene)) && stage >= 0 && stage <= 4)
        return 4 + stage;
    return -1;
}

void NoteScene(int scene) {
    int stage = StageIndex;
    switch (scene) {
    case ScenePrologue:
        Note("prologue");
        break;
    case ScenePlay:
        if (stage < 4)
            Note(StageName(stage));
        break;
    case SceneBossIntro: // the final boss has one only when its fight is tried again
        if (stage < 4)
            Note(BossName(stage) + " intro");
        break;
    case SceneBossFight:
    case SceneFinalBossFight:
        Note(BossName(stage) + " phase 1");
        break;
    case SceneBossOutro:
        Note(BossName(stage) + " outro");
        break;
    case SceneEpilogue:
        Note("epilogue");
        break;
    case SceneEnding:
        Note("ending");
        EndingReached = true;
        break;
    case SceneGameOver:
        Note("game over");
        break;
    case SceneTitle:
        if (EndingReached) {
            Note("title");
            Done = true;
        }
        break;
    default:
        break;
    }
}

} // namespace

void StartAutopilot() {
    FillSceneTable();
    Journal.clear();
    Sections.clear();
    for (int s = 0; s < 4; s++)
        Sections.push_back({StageName(s)});
    for (int s = 0; s < 5; s++)
        Sections.push_back({BossName(s) + " " + BossNames[s]});
    SectionNow = -1;
    SceneBefore = -1;
    EndingReached = Done = false;
    Remembered.floorKnown = false;
    Remembered.jumpHeld = 0;
    Remembered.attackHeld = false;
    Remembered.framesSinceKey = 100;
    PlayFrames = 0;
    DashStep = 0;
    Walker = JumpBot();
}

void AutopilotAfterFrame(int, int scene) {
    int section = SectionOf(scene, StageIndex);
    if (section >= 0) {
        AutopilotSection& s = Sections[section];
        if (section != SectionNow) {
            s.tries++;
            BombsBefore = PlayerState.bombs;
            LifeBefore = PlayerState.life;
            PhaseSeen = 0;
        }
        s.frames++;
        if (PlayerState.state == PlayerDead && StateBefore != PlayerDead)
            s.livesLost++;
        if (PlayerState.bombs < BombsBefore)
            s.bombsUsed += BombsBefore - PlayerState.bombs;
        BombsBefore = PlayerState.bombs;
        if (PlayerState.action == ActHurt && ActionBefore != ActHurt)
            s.hits++;
        if (PlayerState.life < LifeBefore)
            s.damage += LifeBefore - PlayerState.life;
    }
    LifeBefore = PlayerState.life;
    ActionBefore = PlayerState.action;
    StateBefore = PlayerState.state;

    if (SceneIsBossFight(scene) && BossState.script == 2 * StageIndex + 1 && PhaseSeen < 2 &&
        BossState.state != BossAbsent) {
        Note(BossName(StageIndex) + " phase 2");
        PhaseSeen = 2;
    }
    if (scene == SceneBossOutroLoad && SectionNow >= 4)
        Sections[SectionNow].cleared = true;
    if (scene == SceneBossScroll && SectionNow >= 0 && SectionNow < 4)
        Sections[SectionNow].cleared = true;
    if (section >= 0 || scene == SceneBossOutroLoad || scene == SceneBossScroll ||
        scene == SceneStageLoad || scene == SceneReset)
        SectionNow = section;
    if (scene != SceneBefore)
        NoteScene(scene);
    SceneBefore = scene;
    if (scene == ScenePlay)
        PlayFrames++;
    else
        PlayFrames = 0;
    if (PlayerState.jumps == 0 && PlayerState.vy == 0 && PlayerState.state != PlayerDead) {
        Remembered.floorY = PlayerState.y;
        Remembered.floorKnown = true;
    }
}

void AutopilotKeys(char* keys256) {
    memset(keys256, 0, 256);
    Intent in;
    int scene = GameScene;
    if (scene >= 0 && scene < SceneCount)
        SceneBehaviours[scene](&in);
    if (in.move < 0)
        keys256[ScanLeft] = 1;
    if (in.move > 0)
        keys256[ScanRight] = 1;
    // A jump starts only on a fresh press: let go for a frame where one is wanted.
    const PlayerRecord& p = PlayerState;
    bool standing = p.jumps == 0 && p.vy == 0;
    bool secondJumpDue = p.jumps == 1 && p.vy > 0 && p.vy < 8;
    if (in.jump && Remembered.jumpHeld > 0 && (standing || secondJumpDue) && GameScene != ScenePlay)
        in.jump = false;
    keys256[ScanX] = in.jump;
    keys256[ScanZ] = in.attack || in.confirm;
    keys256[ScanLeftCtrl] = in.modeChange;
    keys256[ScanLeftShift] = in.bomb;
    keys256[ScanUp] = in.up;
    Remembered.attackHeld = keys256[ScanZ];
    Remembered.jumpHeld = in.jump ? Remembered.jumpHeld + 1 : 0;
    Remembered.framesSinceKey =
        in.confirm || in.modeChange || in.up ? 0 : Remembered.framesSinceKey + 1;
}

bool AutopilotDone() {
    return Done;
}

bool AutopilotReport() {
    printf("autopilot: route:");
    for (const std::string& m : Journal)
        printf(" [%s]", m.c_str());
    printf("\n");
    for (const AutopilotSection& s : Sections)
        printf("autopilot: %-16s %6d frames, %d tries, %d lives lost, %d bombs used, %d hits "
               "taken, %d life lost%s\n",
               s.name.c_str(), s.frames, s.tries, s.livesLost, s.bombsUsed, s.hits, s.damage,
               s.cleared ? "" : ", not cleared");
    printf("autopilot: %s\n",
           EndingReached ? "the ending was reached" : "the ending was NOT reached");
    fflush(stdout);
    return EndingReached;
}

const KeySource AutopilotKeySource = {[](int, char* keys256, int* padBits) {
                                          AutopilotKeys(keys256);
                                          *padBits = 0;
                                          return true;
                                      },
                                      AutopilotAfterFrame, AutopilotDone};
