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

// The walk through a stage.
struct WalkRecord {
    JumpBot walker;
    int dashStep = 0; // 0 none; 1..4 the taps that start a dash
};
WalkRecord Walking;

// An enemy alive within this stretch ahead of the character (or just behind it).
bool EnemyAhead(double from, double to) {
    // A negative from reaches behind the character: with (-30, 140) and the player at x 1000, an
    // enemy counts between 970 and 1140, both ends excluded.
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
    // For 480 this probes nine columns, 60 to 460 ahead, each searched from 120 above the
    // character's y to 200 below it, so gentle steps pass and a single missing floor rules the
    // dash out.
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
    in->jump = Walking.walker.Jump();
    // A swing whenever an enemy comes within the blade's reach.
    in->attack = !Remembered.attackHeld && EnemyAhead(-30, 140);
    // A dash (two quick presses of right) over open ground: three times the walking speed.
    bool standing = p.jumps == 0 && p.vy == 0;
    if (Walking.dashStep == 0 && standing && !in->jump && p.dashRight == 0 && p.action != ActHurt &&
        !SuperForm.active && OpenGroundAhead(480))
        Walking.dashStep = 1;
    if (Walking.dashStep > 0) {
        in->move =
            Walking.dashStep == 1 || Walking.dashStep == 3 ? 0 : 1; // up, press, up, press and hold
        Walking.dashStep = Walking.dashStep == 4 ? 0 : Walking.dashStep + 1;
        in->jump = false;
        in->attack = false;
    }
}

// ---- Scenes ----------------------------------------------------------------------------------

void Confirm(Intent* in) {
    // A press resets the count to 0, and the next two frames see 0 and 1, so the key is down for
    // one frame and up for two. Each press is thus a new one.
    in->confirm = Remembered.framesSinceKey > 1;
}

void Title(Intent* in) {
    if (Remembered.framesSinceKey <= 1)
        return;
    // Moves the cursor up one press at a time until it is on entry 0, then confirms.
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
    // Every scene gets a callable entry first, so one not named below simply releases all keys.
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

// The route's bookkeeping: what the run reached and how each section of it went.
struct RouteRecord {
    std::vector<std::string> journal; // what the run reached, in order (AutopilotReport)
    std::vector<AutopilotSection> sections;
    int sectionNow = -1; // the section played in this frame, -1 outside play and fights
    int sceneBefore = -1;
    int phaseSeen = 0; // the highest boss phase seen in the current fight
    // The character after the frame before.
    int bombsBefore = 0, stateBefore = 0, lifeBefore = 0, actionBefore = 0;
    bool endingReached = false, done = false;
};
RouteRecord Route;

void Note(const std::string& milestone) {
    if (milestone != "game over" &&
        std::find(Route.journal.begin(), Route.journal.end(), milestone) != Route.journal.end())
        return;
    Route.journal.push_back(milestone);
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
    // Stages 0 to 3 in ScenePlay have already returned, so a walk gets here only for stage 4 and
    // yields 8. A boss fight at stage index 2 yields 6, "boss 3 pim".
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
        Route.endingReached = true;
        break;
    case SceneGameOver:
        Note("game over");
        break;
    case SceneTitle:
        if (Route.endingReached) {
            Note("title");
            Route.done = true;
        }
        break;
    default:
        break;
    }
}

} // namespace

void StartAutopilot() {
    FillSceneTable();
    Route = {};
    for (int s = 0; s < 4; s++)
        Route.sections.push_back({StageName(s)});
    for (int s = 0; s < 5; s++)
        Route.sections.push_back({BossName(s) + " " + BossNames[s]});
    Remembered.floorKnown = false;
    Remembered.jumpHeld = 0;
    Remembered.attackHeld = false;
    Remembered.framesSinceKey = 100;
    Walking = {};
}

void AutopilotAfterFrame(int, int scene) {
    int section = SectionOf(scene, StageIndex);
    if (section >= 0) {
        AutopilotSection& s = Route.sections[section];
        if (section != Route.sectionNow) {
            s.tries++;
            Route.bombsBefore = PlayerState.bombs;
            Route.lifeBefore = PlayerState.life;
            Route.phaseSeen = 0;
        }
        s.frames++;
        if (PlayerState.state == PlayerDead && Route.stateBefore != PlayerDead)
            s.livesLost++;
        if (PlayerState.bombs < Route.bombsBefore)
            s.bombsUsed += Route.bombsBefore - PlayerState.bombs;
        Route.bombsBefore = PlayerState.bombs;
        if (PlayerState.action == ActHurt && Route.actionBefore != ActHurt)
            s.hits++;
        if (PlayerState.life < Route.lifeBefore)
            s.damage += Route.lifeBefore - PlayerState.life;
    }
    Route.lifeBefore = PlayerState.life;
    Route.actionBefore = PlayerState.action;
    Route.stateBefore = PlayerState.state;

    if (SceneIsBossFight(scene) && BossState.script == 2 * StageIndex + 1 && Route.phaseSeen < 2 &&
        BossState.state != BossAbsent) {
        Note(BossName(StageIndex) + " phase 2");
        Route.phaseSeen = 2;
    }
    if (scene == SceneBossOutroLoad && Route.sectionNow >= 4)
        Route.sections[Route.sectionNow].cleared = true;
    if (scene == SceneBossScroll && Route.sectionNow >= 0 && Route.sectionNow < 4)
        Route.sections[Route.sectionNow].cleared = true;
    if (section >= 0 || scene == SceneBossOutroLoad || scene == SceneBossScroll ||
        scene == SceneStageLoad || scene == SceneReset)
        Route.sectionNow = section;
    if (scene != Route.sceneBefore)
        NoteScene(scene);
    Route.sceneBefore = scene;
    if (PlayerState.jumps == 0 && PlayerState.vy == 0 && PlayerState.state != PlayerDead) {
        Remembered.floorY = PlayerState.y;
        Remembered.floorKnown = true;
    }
}

void AutopilotKeys(char* keys256) {
    memset(keys256, 0, 256);
    Intent in;
    int scene = GameScene;
    // A scene number outside the table leaves the Intent at its defaults, so no key is pressed.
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
    // Dropping the jump resets jumpHeld to 0, so the next frame's press goes through as a new one.
    // ScenePlay is left out because the walker already lets go at the top of its first jump.
    if (in.jump && Remembered.jumpHeld > 0 && (standing || secondJumpDue) && GameScene != ScenePlay)
        in.jump = false;
    keys256[ScanX] = in.jump;
    keys256[ScanZ] = in.attack || in.confirm;
    keys256[ScanLeftCtrl] = in.modeChange;
    keys256[ScanLeftShift] = in.bomb;
    keys256[ScanUp] = in.up;
    // Read back from the key, since attack and confirm share Z: a confirm in the last frame also
    // counts as a held attack.
    Remembered.attackHeld = keys256[ScanZ];
    Remembered.jumpHeld = in.jump ? Remembered.jumpHeld + 1 : 0;
    Remembered.framesSinceKey =
        in.confirm || in.modeChange || in.up ? 0 : Remembered.framesSinceKey + 1;
}

bool AutopilotDone() {
    return Route.done;
}

bool AutopilotReport() {
    printf("autopilot: route:");
    for (const std::string& m : Route.journal)
        printf(" [%s]", m.c_str());
    printf("\n");
    for (const AutopilotSection& s : Route.sections)
        printf("autopilot: %-16s %6d frames, %d tries, %d lives lost, %d bombs used, %d hits "
               "taken, %d life lost%s\n",
               s.name.c_str(), s.frames, s.tries, s.livesLost, s.bombsUsed, s.hits, s.damage,
               s.cleared ? "" : ", not cleared");
    printf("autopilot: %s\n",
           Route.endingReached ? "the ending was reached" : "the ending was NOT reached");
    fflush(stdout);
    return Route.endingReached;
}

// The frame number is ignored and the pad reported idle: the keys follow from the game's records
// and the autopilot's own memory.
const KeySource AutopilotKeySource = {[](int, char* keys256, int* padBits) {
                                          AutopilotKeys(keys256);
                                          *padBits = 0;
                                          return true;
                                      },
                                      AutopilotAfterFrame, AutopilotDone};
