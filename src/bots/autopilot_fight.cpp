// The autopilot in a boss fight: it foresees where the boss's bullets and body will be over the
// next frames under each of a few plans of movement, takes the plan that stays clear longest,
// and attacks as the fight's table says.
#include "bots/autopilot_intent.h"
#include "game_state/boss.h"
#include "game_state/flow.h"
#include "game_state/player.h"
#include "game_state/stage.h"
#include "numbers/trig.h"

#include <algorithm>
#include <cmath>

AutopilotMemory Remembered;

namespace {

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

// One frame of the character's movement under a plan: walking, gravity and the two jumps.
void StepBody(Body* b, const Plan& plan, int t) {
    int move = plan.moveFrames == 0 || t <= plan.moveFrames ? plan.move : 0;
    if (move != 0)
        b->vx = 3.0 * move;
    else if (b->vx > 0)
        b->vx = std::max(0.0, b->vx - 0.5);
    else if (b->vx < 0)
        b->vx = std::min(0.0, b->vx + 0.5);
    bool standing = b->jumps == 0 && b->vy == 0 && b->y >= Remembered.floorY - 0.5;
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
    if (Remembered.floorKnown && b->y >= Remembered.floorY && b->vy > 0) {
        b->y = Remembered.floorY;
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
    for (const BossBullet& b : BossBulletsInUse())
        if (b.alive == 1)
            InFlight[InFlightCount++] = {b.x,
                                         b.y,
                                         Cos(b.direction) * b.speed + b.vx,
                                         Sin(b.direction) * b.speed + b.vy,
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
    bool bodyHurts =
        boss.state == BossFighting || (boss.state == BossHurt && boss.hurtTimer + t > 61);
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
    in->attack = !Remembered.attackHeld;
}

// Shot mode at a distance: every press fires a shot; a hold of more than 100 frames, let go
// while facing the boss and level with it, fires the charged shot. A boss hovering above is
// reached from the top of a double jump.
void Shoot(Intent* in) {
    const PlayerRecord& p = PlayerState;
    if (p.mode != ModeShot) {
        in->modeChange = Remembered.framesSinceKey > 1;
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
    in->attack = Remembered.attackHeld ? !ready : true;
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

} // namespace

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
