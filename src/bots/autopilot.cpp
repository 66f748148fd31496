#include "bots/autopilot.h"

#include "bots/bot.h"
#include "game/game.h"
#include "game/screens.h"
#include "game_state/boss.h"
#include "game_state/enemy.h"
#include "game_state/input.h"
#include "game_state/player.h"
#include "game_state/shell.h"
#include "game_state/stage.h"
#include "input/input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// ---- What the autopilot wants to do in the next frame ----------------------------------------

struct Intent {
    int move = 0;        // -1 left, 0 none, 1 right
    bool jump = false;   // hold the jump button
    bool attack = false; // hold the attack button
    bool modeChange = false;
    bool bomb = false;
    bool confirm = false;
    bool up = false;
};

// ---- The fight: where the threats will be in the next frames ---------------------------------

constexpr int LookAhead = 36;       // frames of the future looked at
constexpr double ArenaLeft = 19910; // the arena's inner wall at 19840 plus the reach and a margin
constexpr double ArenaRight = 20400;
constexpr double Margin = 4;

// A way through the next frames: a direction held for some frames (0: all of them), the jump
// button held or not. Only the first frame of the chosen plan is played; the next frame looks
// again.
struct Plan {
    int move;
    bool jump;
    int moveFrames;
};
const Plan Plans[] = {
    {0, false, 0},  {-1, false, 0}, {1, false, 0},   {0, true, 0},   {-1, true, 0},  {1, true, 0},
    {-1, false, 8}, {1, false, 8},  {-1, false, 16}, {1, false, 16}, {-1, true, 10}, {1, true, 10},
};
constexpr int PlanCount = sizeof Plans / sizeof Plans[0];

struct Body {
    double x, y, vx, vy;
    int jumps;
};

double FloorY; // the character's y when it last stood on the ground
bool FloorKnown;
int JumpHeld;       // frames the jump button has been held
bool AttackHeld;    // the attack button was held in the last frame
int FramesSinceKey; // frames since a confirm or mode key was pressed

// One frame of the character's movement under a plan: walking, gravity and the two jumps.
void StepBody(Body* b, const Plan& plan, int t) {
    int move = plan.moveFrames == 0 || t <= plan.moveFrames ? plan.move : 0;
    if (move != 0)
        b->vx = 3.0 * move;
    else if (b->vx > 0)
        b->vx = std::max(0.0, b->vx - 0.5);
    else if (b->vx < 0)
        b->vx = std::min(0.0, b->vx + 0.5);
    bool standing = b->jumps == 0 && b->vy == 0 && b->y >= FloorY - 0.5;
    if (standing && plan.jump && t == 1) {
        b->vy = -10;
        b->jumps = 1;
    } else if (!standing) {
        b->vy = std::min(12.0, b->vy + 0.5);
        if (plan.jump && b->jumps == 1 && std::fabs(b->vy) < 8 && b->vy > 0) {
            b->vy = -10; // the second jump near the top
            b->jumps = 2;
        }
    }
    b->x = std::clamp(b->x + b->vx, ArenaLeft - 30, ArenaRight + 30);
    b->y += b->vy;
    if (FloorKnown && b->y >= FloorY && b->vy > 0) {
        b->y = FloorY;
        b->vy = 0;
        b->jumps = 0;
    }
}

double Squared(double v) {
    return v * v;
}

// Whether a circle comes within reach of the character's box (with a margin).
bool CircleHitsBox(double cx, double cy, double r, double x, double y) {
    double left = x - PlayerState.width / 2 - Margin, right = x + PlayerState.width / 2 + Margin;
    double top = y - PlayerState.height / 2 - Margin, bottom = y + PlayerState.height / 2 + Margin;
    double nx = std::clamp(cx, left, right), ny = std::clamp(cy, top, bottom);
    return Squared(cx - nx) + Squared(cy - ny) < r * r;
}

bool BoxHitsBox(const HitBox& box, double x, double y) {
    double w = PlayerState.width / 2 + Margin, h = PlayerState.height / 2 + Margin;
    return box.right > x - w && box.left < x + w && box.bottom > y - h && box.top < y + h;
}

// Frames from now during which nothing can hurt the character.
int SafeFrames() {
    if (SuperForm.active)
        return 1 << 20;
    if (PlayerState.state != PlayerInvincible)
        return 0;
    int left = PlayerState.counter < 180 ? 180 - PlayerState.counter : 1 << 20;
    if (BombState.active)
        left = std::min(left, 201 - BombState.timer);
    return left == (1 << 20) ? 0 : left;
}

// The boss's bullets in flight, each with its step per frame (taken as straight).
struct Flying {
    double x, y, stepX, stepY, radius;
    int damage, framesLeft;
};
Flying InFlight[BossBulletCapacity];
int InFlightCount;

void SeeBullets() {
    InFlightCount = 0;
    for (const BossBullet& b : BossBulletPool.bullets)
        if (b.alive == 1)
            InFlight[InFlightCount++] = {b.x,
                                         b.y,
                                         cos(b.direction) * b.speed + b.vx,
                                         sin(b.direction) * b.speed + b.vy,
                                         b.radius,
                                         b.damage,
                                         b.lifetime - b.age};
}

// The damage the character takes at future frame t standing at (x, y).
int ThreatAt(int t, double x, double y) {
    int damage = 0;
    for (int i = 0; i < InFlightCount; i++) {
        const Flying& b = InFlight[i];
        if (t > b.framesLeft)
            continue;
        if (CircleHitsBox(b.x + t * b.stepX, b.y + t * b.stepY, b.radius, x, y))
            damage += b.damage;
    }
    if (BossMelee.active == 1 && BossMelee.frame + t <= 11 &&
        (BoxHitsBox(BossMelee.upperBox, x, y) || BoxHitsBox(BossMelee.frontBox, x, y)))
        damage += BossMelee.damage;
    const BossRecord& boss = BossState;
    bool bodyHurts = boss.state == 1 || (boss.state == 2 && boss.hurtTimer + t > 61);
    if (bodyHurts) {
        double bx = boss.x + boss.vx * std::min(t, 8), by = boss.y + boss.vy * std::min(t, 8);
        HitBox box = {bx - boss.boxWidth / 2 - 6, by - boss.boxHeight / 2 - 6,
                      bx + boss.boxWidth / 2 + 6, by + boss.boxHeight / 2 + 6};
        if (BoxHitsBox(box, x, y))
            damage += 1;
    }
    return damage;
}

struct PlanOutcome {
    int firstHit; // frame of the first hit, LookAhead + 1 when none
    int damage;   // of that first hit
    double endX;
};

PlanOutcome Foresee(const Plan& plan) {
    const PlayerRecord& p = PlayerState;
    Body b = {p.x, p.y, p.vx, p.vy, p.jumps};
    int safe = SafeFrames();
    for (int t = 1; t <= LookAhead; t++) {
        StepBody(&b, plan, t);
        if (t <= safe)
            continue;
        int damage = ThreatAt(t + 1, b.x, b.y);
        if (damage > 0)
            return {t, damage, b.x};
    }
    return {LookAhead + 1, 0, b.x};
}

// ---- Fight behaviours ------------------------------------------------------------------------

int TowardBoss() {
    return BossState.x > PlayerState.x ? 1 : -1;
}

bool FacingBoss() {
    return (PlayerState.facingRight == 1) == (BossState.x > PlayerState.x);
}

// Where to stand: at a distance from the boss, on the side with more room.
double StandingPlace(double distance) {
    double left = BossState.x - distance, right = BossState.x + distance;
    bool leftFits = left >= ArenaLeft, rightFits = right <= ArenaRight;
    if (leftFits && rightFits)
        return std::fabs(left - PlayerState.x) < std::fabs(right - PlayerState.x) ? left : right;
    if (leftFits)
        return left;
    if (rightFits)
        return right;
    return BossState.x < (ArenaLeft + ArenaRight) / 2 ? ArenaRight : ArenaLeft;
}

int MoveTo(double target, double slack) {
    if (PlayerState.x < target - slack)
        return 1;
    if (PlayerState.x > target + slack)
        return -1;
    return 0;
}

// The super form cannot be hurt: stand by the boss and punch.
void Brawl(Intent* in) {
    in->move = MoveTo(StandingPlace(70), 12);
    if (in->move == 0 && !FacingBoss())
        in->move = TowardBoss();
    in->attack = !AttackHeld;
}

// Shot mode at a distance: every press fires a shot; a hold of more than 100 frames, let go
// while facing the boss and level with it, fires the charged shot. A boss hovering above is
// reached from the top of a double jump.
void Shoot(Intent* in) {
    const PlayerRecord& p = PlayerState;
    if (p.mode != ModeShot) {
        in->modeChange = FramesSinceKey > 1;
        return;
    }
    in->move = MoveTo(StandingPlace(240), 30);
    if (in->move == 0 && !FacingBoss())
        in->move = TowardBoss();
    double above = p.y - BossState.y;
    bool charged = p.charge > 100;
    bool level = std::fabs(above) < (charged ? 110 : 70);
    if (charged && FacingBoss() && above >= 110 && above < 300 && p.jumps < 2 + (p.vy < 0))
        in->jump = true;
    bool ready = charged && FacingBoss() && level;
    in->attack = AttackHeld ? !ready : true;
}

typedef void (*FightBehaviour)(Intent*);

struct FightRow {
    bool (*when)();
    FightBehaviour act;
};

bool InSuperForm() {
    return SuperForm.active == 1;
}
bool Always() {
    return true;
}

const FightRow FightTable[] = {
    {InSuperForm, Brawl},
    {Always, Shoot},
};

// Keeps out of what the next frames bring: the plan the behaviour wants when it is safe, else the
// safe plan nearest to it, else the one hit latest; a bomb when a heavy hit cannot be avoided.
void Dodge(Intent* in) {
    SeeBullets();
    int wanted = 0;
    for (int i = 0; i < 6; i++)
        if (Plans[i].move == in->move && Plans[i].jump == in->jump)
            wanted = i;
    PlanOutcome outcomes[PlanCount];
    for (int i = 0; i < PlanCount; i++)
        outcomes[i] = Foresee(Plans[i]);
    if (outcomes[wanted].firstHit > LookAhead)
        return;
    int best = wanted;
    for (int i = 0; i < PlanCount; i++) {
        const PlanOutcome& o = outcomes[i];
        const PlanOutcome& b = outcomes[best];
        bool stayOnGround = !Plans[i].jump && Plans[best].jump;
        if (o.firstHit > b.firstHit || (o.firstHit == b.firstHit && o.damage < b.damage) ||
            (o.firstHit == b.firstHit && o.damage == b.damage && stayOnGround))
            best = i;
    }
    in->move = Plans[best].move;
    in->jump = Plans[best].jump;
    const PlanOutcome& chosen = outcomes[best];
    bool heavy = chosen.damage > PlayerState.life || chosen.damage >= 7 ||
                 chosen.damage * 3 >= PlayerState.life;
    if (chosen.firstHit <= 4 && heavy && PlayerState.bombs > 0 && !BombState.active &&
        PlayerState.action != ActHurt)
        in->bomb = true;
}

void Fight(Intent* in) {
    for (const FightRow& row : FightTable) {
        if (row.when()) {
            row.act(in);
            break;
        }
    }
    if (!SuperForm.active)
        Dodge(in);
}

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
        in->modeChange = FramesSinceKey > 1;
        return;
    }
    in->move = 1;
    in->jump = Walker.Jump();
    // A swing whenever an enemy comes within the blade's reach.
    in->attack = !AttackHeld && EnemyAhead(-30, 140);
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
    in->confirm = FramesSinceKey > 1;
}

void Title(Intent* in) {
    if (FramesSinceKey <= 1)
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

std::vector<std::string> Journal;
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
    FloorKnown = false;
    JumpHeld = 0;
    AttackHeld = false;
    FramesSinceKey = 100;
    PlayFrames = 0;
    DashStep = 0;
    Walker = JumpBot();
}

void AutopilotAfterFrame(int) {
    int scene = FrameSceneRan;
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
        BossState.state != 0) {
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
        FloorY = PlayerState.y;
        FloorKnown = true;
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
    if (in.jump && JumpHeld > 0 && (standing || secondJumpDue) && GameScene != ScenePlay)
        in.jump = false;
    keys256[ScanX] = in.jump;
    keys256[ScanZ] = in.attack || in.confirm;
    keys256[ScanLeftCtrl] = in.modeChange;
    keys256[ScanLeftShift] = in.bomb;
    keys256[ScanUp] = in.up;
    AttackHeld = keys256[ScanZ];
    JumpHeld = in.jump ? JumpHeld + 1 : 0;
    FramesSinceKey = in.confirm || in.modeChange || in.up ? 0 : FramesSinceKey + 1;
}

bool AutopilotDone() {
    return Done;
}

const std::vector<std::string>& AutopilotJournal() {
    return Journal;
}

const std::vector<AutopilotSection>& AutopilotSections() {
    return Sections;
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
