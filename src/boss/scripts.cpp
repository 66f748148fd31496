// The ten boss movement scripts: timetables over the boss's frame, one row per line.
#include "boss/boss.h"
#include "effect/effect.h"
#include "game_state/angle.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "numbers/trig.h"

#include <cmath>

// clang-format off
namespace {

int t;            // the frame within the running script's cycle
bool warpStarted; // a warp began in this run (the warp counter waits a frame)


bool At(int frame) {
    return t == frame;
}
// Both ends count, so During(0, 29) covers 30 frames.
bool During(int first, int last) {
    return t >= first && t <= last;
}

// The timetables' words.
void Face() { BossState.facing = PlayerIsRightOfBoss(); }
void FaceRight() { BossState.facing = 1; }
void FaceLeft() { BossState.facing = 0; }
// Speed along the current facing, so Face has to come first in a row. Turning later leaves the
// speed as it was.
void Vx(double v) { BossState.vx = BossState.facing == 1 ? v : -v; }
// Only files a request: MoveBoss applies the speed when the boss touches a floor. Negative speeds
// go up.
void Jump(double speed) { BossState.jumpRequest = 1; BossState.jumpSpeed = speed; }
// With gravity off, a jump goes on at constant speed until a later row sets vy.
void Fly() { BossState.flying = 1; }
void Land() { BossState.flying = 0; }
void Pose(BossPose pose) { BossState.action = pose; }
void Stop() { BossState.vx = 0; }
void Halt() { BossState.vx = 0; BossState.vy = 0; }
// The order is dropped if an earlier pattern still runs.
void Pattern(int n) { StartBossPattern(n); }
void Melee(int kind) { StartBossMelee(kind); }
void Sound(int id) { SoundRequest[id] = 1; }
// Sets the counter to 1, and the flag keeps AdvanceWarp from raising it in this same frame, so the
// first picture is not cut short.
void Warp(BossPose pose) {
    BossState.action = pose;
    WarpAnimActive = 1;
    WarpAnimFrame = 1;
    warpStarted = true;
    Sound(SoundWarp);
}
void WarpIn() { Warp(PoseWarpIn); }
void WarpOut() { Warp(PoseWarpOut); }
// In each use step times n is a full turn. The angle follows the boss frame, not t, but the cycles
// of 750 and 900 divide evenly by the n used, so each spin starts at angle 0.
void Spin(double step, int n) { BossState.angle = (BossState.frame % n) * step; }
// Writes the position directly, without speed or terrain. The side depends on where the player
// looks, so Face is needed afterwards.
void Behind(double d) { BossState.x = PlayerState.facingRight ? PlayerState.x - d : PlayerState.x + d; }
void Ahead(double d) { BossState.x = PlayerState.facingRight ? PlayerState.x + d : PlayerState.x - d; }
// Moves to a place in a given time, facing where it goes.
void HeadFor(double x, double frames) { BossState.vx = (x - BossState.x) / frames; BossState.facing = BossState.vx >= 0 ? 1 : 0; }

// Must come first in a script, as At and During read t. MoveBoss adds 1 to the frame after each
// script call, so an At row fires once per cycle.
void Cycle(int length) { t = BossState.frame % length; }

// Dorvi, first phase: slashes, dashes at the player, leaps and slashes in the air.
void Script0() {
    Cycle(360);
    // Repeated each frame so that the boss keeps turning toward the player until the attack.
    if (During(0, 29)) { Face(); Pose(PoseStand); Stop(); }
    if (At(30)) { Pattern(0); Melee(0); }
    // No Face here: the dash keeps the direction set at t = 29. Setting the speed each frame
    // restores it after a wall has zeroed it.
    if (During(90, 119)) { Pose(PoseDash); Vx(10); }
    // The horizontal speed of the dash is kept, so the leap carries forward. At -14 the top comes
    // about 28 frames later, just before the slash at 150.
    if (At(120)) { Jump(-14); Sound(SoundJump); Pose(PoseJump); }
    if (At(150)) { Pattern(0); Melee(0); }
    if (At(180)) { Face(); }
    if (During(181, 239)) { Pose(PoseDash); Vx(10); }
    if (During(240, 269)) { Pose(PoseStand); Stop(); Face(); }
    if (At(300)) { Pattern(0); Melee(0); }
    if (At(330)) { Face(); }
    if (During(331, 359)) { Pose(PoseDash); Vx(10); }
}

// Dorvi, second phase: leaps from each end and slashes down with a shock wave.
void Script1() {
    Cycle(540);
    // Crosses to BossHomeX at an even speed; a boss already there, or to the right of it, takes
    // the standing pose.
    if (At(0)) { FaceRight(); BossState.vx = (BossHomeX - BossState.x) / 59; Pose(BossState.vx > 0 ? PoseDash : PoseStand); }
    // With -15 the boss rises for 30 frames and falls for about as long. It is still in the air
    // for the slash at 110, which therefore shows the downward pose, and lands near 120, when the
    // shock wave starts.
    if (At(60)) { Face(); Stop(); Jump(-15); Pose(PoseJump); Sound(SoundJump); }
    if (At(110)) { Melee(1); }
    if (At(120)) { Pattern(1); }
    if (During(120, 179)) { Pose(PoseStand); }
    if (At(180)) { Face(); Pose(PoseDash); Vx(10); }
    if (At(210)) { Face(); Pose(PoseStand); Stop(); }
    if (At(240)) { Jump(-7.5); Pose(PoseJump); Sound(SoundJump); Vx(5); }
    if (At(250)) { Pattern(0); Melee(0); }
    if (During(270, 299)) { Pose(PoseStand); Stop(); }
    if (At(300)) { FaceLeft(); BossState.vx = (19720 - BossState.x) / 59; Pose(BossState.vx < 0 ? PoseDash : PoseStand); }
    if (During(360, 389)) { Face(); Stop(); }
    if (At(390)) { Face(); Stop(); Jump(-15); Pose(PoseJump); Sound(SoundJump); }
    if (At(440)) { Melee(1); }
    if (At(450)) { Pattern(1); }
    if (At(510)) { Face(); Pose(PoseDash); Vx(10); }
}

// Runs to 100 pixels short of the player.
void DashShortOfPlayer() { double target = PlayerIsRightOfBoss() ? PlayerState.x - 100 : PlayerState.x + 100; BossState.vx = (target - BossState.x) / 30; Pose(PoseDash); BossState.facing = BossState.vx >= 0 ? 1 : 0; }

// Bixo, first phase: claws, leaps and spins in the air with a spiral of shots.
void Script2() {
    Cycle(750);
    if (During(0, 29)) { Face(); Pose(PoseStand); Stop(); }
    // The player's place is read once. From x = 1000 with the player at 1400 the target is 1300,
    // so the speed is 10 for 30 frames. If the player is nearer than 100 the boss backs off and
    // faces away, which Face at 60 corrects.
    if (At(30)) { DashShortOfPlayer(); }
    if (At(60)) { Stop(); Face(); Melee(0); }
    if (At(90)) { FaceRight(); Pose(PoseDash); BossState.vx = (BossHomeX - BossState.x) / 30; }
    if (At(120)) { Stop(); FaceLeft(); Pose(PoseStand); }
    if (At(150)) { BossState.vx = -9; Jump(-15); Sound(SoundJump); Pose(PoseJump); }
    // The jump from 150 has lost its upward speed by now, so the boss hangs near the top of the
    // arc. Halt is needed because a flying boss would keep any speed left. The spiral fires for
    // about as long as the 60 frames of spin.
    if (At(180)) { Fly(); Pattern(2); Halt(); Pose(PoseSpin); }
    if (During(180, 239)) { Spin(Degrees(36), 10); }
    // Gravity takes over again. The last spin frame left the angle at 324 degrees, so it must be
    // cleared before the next pose.
    if (At(240)) { Land(); BossState.angle = 0; Pose(PoseJump); BossState.vx = -9; }
    if (At(270)) { Pose(PoseStand); Stop(); }
    if (During(300, 329)) { Face(); Pose(PoseDash); Vx(6); }
    if (During(330, 359)) { Pose(PoseStand); Stop(); }
    // The attack ends only when its frame passes 10, so each restart ten frames later comes in
    // time and the three swings join into one.
    if (At(360) || At(370) || At(380)) { Melee(0); }
    if (At(420)) { FaceLeft(); Pose(PoseDash); BossState.vx = (ArenaWallX - BossState.x) / 30; }
    if (At(450)) { FaceRight(); Pose(PoseStand); Stop(); }
    if (At(480)) { Jump(-15); BossState.vx = 8; Sound(SoundJump); Pose(PoseJump); }
    if (At(540)) { FaceLeft(); Pose(PoseDash); BossState.vx = (ArenaWallX - BossState.x) / 30; }
    if (At(570)) { Stop(); Face(); Melee(0); }
    if (At(600)) { BossState.vx = 9; FaceRight(); Jump(-15); Sound(SoundJump); Pose(PoseJump); }
    if (At(630)) { Fly(); Pattern(2); Halt(); Pose(PoseSpin); }
    if (During(630, 689)) { Spin(Degrees(36), 10); }
    if (At(690)) { Land(); BossState.angle = 0; Pose(PoseJump); BossState.vx = 9; }
    if (At(720)) { Pose(PoseStand); Stop(); }
}

// Bixo's drop: up out of sight, then down on the player, spinning, with a blast on landing.
void LeapUp() { Jump(-15); Fly(); Pose(PoseJump); Sound(SoundJump); }
// The player's x is read once, at the start of the fall; the boss does not follow after that.
void DropOnPlayer() { Land(); BossState.vy = 0; Pose(PoseSpin); BossState.x = PlayerState.x; }
void BounceOff() { Jump(-7.5); Sound(SoundJump); Face(); Vx(3); }

// Bixo, second phase.
void Script3() {
    Cycle(900);
    if (During(0, 29)) { Face(); Pose(PoseStand); Stop(); }
    if (At(30)) { DashShortOfPlayer(); }
    if (At(60)) { Stop(); Face(); Melee(0); }
    if (At(90)) { FaceRight(); Pose(PoseDash); BossState.vx = (BossHomeX - BossState.x) / 30; }
    if (At(120)) { Stop(); FaceLeft(); Pose(PoseStand); }
    // Flying keeps the speed at -15, so the 60 frames until the drop lift the boss 900 pixels.
    if (At(150)) { LeapUp(); }
    if (At(210)) { DropOnPlayer(); }
    if (During(210, 305)) { Spin(Degrees(24), 15); }
    // Timed to the landing: the fall gains 0.5 a frame up to 20, which makes 410 pixels in 40
    // frames and passes the 900 of the leap 25 frames later, at 65 in all. Changing the leap or
    // gravity means moving this row.
    if (At(275)) { Pattern(3); SpawnBossPulse(); }
    // Comes one frame after the blast, so the ring is placed where the boss landed. The hop at
    // -7.5 lasts about 30 frames, until the row at 306.
    if (At(276)) { BounceOff(); }
    if (At(306)) { Pose(PoseStand); Stop(); BossState.angle = 0; }
    if (During(330, 359)) { Pose(PoseStand); Stop(); }
    if (At(360) || At(370) || At(380)) { Melee(0); }
    if (At(420)) { FaceLeft(); Pose(PoseDash); BossState.vx = (ArenaWallX - BossState.x) / 30; }
    if (At(450)) { FaceRight(); Stop(); Pose(PoseStand); }
    if (At(480)) { BossState.vx = 9; FaceRight(); Jump(-15); Sound(SoundJump); Pose(PoseJump); }
    if (At(510)) { Fly(); Pattern(2); Halt(); Pose(PoseSpin); }
    if (During(510, 569)) { Spin(Degrees(36), 10); }
    if (At(570)) { Land(); BossState.angle = 0; Pose(PoseJump); BossState.vx = 9; }
    if (At(600)) { Pose(PoseStand); Stop(); }
    if (At(630)) { Face(); Pose(PoseDash); Vx(7); }
    if (At(690)) { Stop(); Melee(0); }
    // The same drop again, with each row 570 frames later than the first; keep the two in step.
    if (At(720)) { LeapUp(); }
    if (At(780)) { DropOnPlayer(); }
    if (During(780, 875)) { Spin(Degrees(24), 15); }
    if (At(845)) { Pattern(3); SpawnBossPulse(); }
    if (At(846)) { BounceOff(); }
    if (At(876)) { Pose(PoseStand); Stop(); BossState.angle = 0; }
}

// Pim, first phase: floats, casts drifting fireballs, drifts, lands and walks.
void Script4() {
    Cycle(600);
    // Jump gives the lift-off and Fly keeps it even: 29 frames at -2 raise the boss 58 pixels
    // before the row at 30 stops it.
    if (At(1)) { Jump(-2); Fly(); Face(); Pose(PoseFloat); }
    if (At(30)) { BossState.vy = 0; }
    if (At(60)) { Pattern(4); Pose(PoseCast); }
    if (At(180)) { Pose(PoseFloat); BossState.vy = -1; }
    if (At(240)) { BossState.vy = 0; Face(); Pose(PoseFloat); Vx(5); }
    if (At(330)) { Stop(); }
    if (At(360)) { Halt(); Face(); }
    if (At(390)) { Land(); Pose(PoseStand); }
    if (At(480)) { Pose(PoseWalk); Face(); Vx(5); }
    if (At(540)) { Face(); Pose(PoseWalk); Vx(9); }
    if (During(570, 599)) { Pose(PoseStand); Stop(); }
}

// Pim, second phase: a thrown blade, a bloom of fireballs, then glides at the player.
void Script5() {
    Cycle(1110);
    if (At(1)) { Jump(-3); Fly(); Face(); Pose(PoseFloat); }
    if (At(60)) { BossState.vy = 0; }
    // The blade of this pattern waits 120 frames before it flies, so it leaves about when the boss
    // starts to glide at 300.
    if (At(180)) { Face(); Pattern(6); Pose(PoseCast); }
    if (At(300)) { BossState.vy = 0; Face(); Pose(PoseFloat); Vx(5); }
    if (At(420)) { Stop(); }
    if (At(450)) { Land(); Pose(PoseStand); Face(); }
    // The bloom spawns its last fireball 294 frames on, at about 774, just before the runs begin.
    if (At(480)) { Pattern(5); Pose(PoseDash); }
    if (At(780) || At(900) || At(1020)) { Face(); Pose(PoseWalk); Vx(12); }
    // Stop ends the run of 360 pixels, since Vx lasts until something changes it. The climb at -5
    // gains 150 pixels in 30 frames.
    if (At(810) || At(930) || At(1050)) { Stop(); Jump(-5); Fly(); Face(); Pose(PoseFloat); }
    if (At(840) || At(960)) { BossState.vy = 0; Face(); Pose(PoseFloat); Vx(12); }
    // Falling 150 pixels takes 24 frames, so over level ground the boss is down again before the
    // next run, 30 frames later.
    if (At(870) || At(990)) { Face(); Pose(PoseStand); Land(); Stop(); }
    if (At(1080)) { BossState.vy = 0; Face(); Pose(PoseFloat); Vx(12); }
}

// The rift walker's warp counter: nine pictures over 44 frames, after each run of her scripts.
void AdvanceWarp() {
    // A warp begun at t = 150 holds 1 in that frame and reaches 44 at 193. The counter then rests
    // at 44, on the last picture, until the next warp.
    if (warpStarted || WarpAnimActive != 1)
        return;
    WarpAnimFrame += 1;
    if (WarpAnimFrame >= 44)
        WarpAnimActive = 0;
}

// Mosenda, first phase: casts, steps through a rift to behind the player, casts again.
void Script6() {
    Cycle(870);
    // Cleared before the rows, since a warp among them sets it, and read by AdvanceWarp after
    // them.
    warpStarted = false;
    if (At(1)) { Face(); Vx(3); Pose(PoseWalk); }
    if (At(60)) { Pose(PoseStand); Stop(); }
    if (At(90)) { Pattern(8); Pose(PoseCast); }
    if (At(150)) { WarpIn(); }
    // Hidden is only a pose: the boss is not drawn, but its state is unchanged, so it can still be
    // hit.
    if (At(195)) { Pose(PoseHidden); }
    // Moves while hidden, so the jump itself is not seen. The player's place is taken now, ten
    // frames before the boss reappears.
    if (At(230)) { Behind(64); }
    if (At(240)) { Face(); WarpOut(); }
    if (At(285)) { Pose(PoseStand); }
    if (At(330)) { Pose(PoseStand); Stop(); }
    if (At(340)) { Pattern(7); Pose(PoseCast); }
    if (At(390)) { Face(); Pose(PoseWalk); Vx(5); }
    if (At(450)) { Pose(PoseWalk); BossState.vx = (19700 - BossState.x) / 59; BossState.facing = BossState.vx > 0 ? 1 : 0; }
    if (At(510)) { Pose(PoseStand); Stop(); Face(); Pattern(7); }
    if (At(600)) { Face(); Pattern(8); }
    if (At(630)) { WarpIn(); }
    if (At(675)) { Pose(PoseHidden); }
    // Second rift, with the rows of the first 480 frames later.
    if (At(710)) { Behind(64); }
    if (At(720)) { Face(); WarpOut(); }
    if (At(765)) { Pose(PoseStand); }
    if (At(810)) { Face(); Pattern(9); Pose(PoseCast); }
    AdvanceWarp();
}

// Mosenda, second phase: four rift jumps in a row with a pattern after three of them.
void Script7() {
    Cycle(1020);
    warpStarted = false;
    if (At(0)) { Face(); WarpIn(); }
    // Here the boss is hidden for a single frame, which is enough to change place; the next row
    // turns it to the player from the new spot.
    if (At(44)) { Pose(PoseHidden); Behind(64); }
    if (At(45)) { Face(); WarpOut(); }
    if (At(89)) { Pose(PoseStand); }
    if (At(90)) { Face(); Stop(); Pattern(10); Pose(PoseCast); }
    if (At(120)) { WarpIn(); }
    if (At(164)) { Pose(PoseHidden); BossState.x = 19700; }
    if (At(165)) { Face(); WarpOut(); }
    if (At(209)) { Pose(PoseStand); }
    if (At(210)) { Face(); Stop(); Pattern(9); Pose(PoseCast); }
    if (At(270)) { Face(); WarpIn(); }
    // First of two rifts with no pattern between them: the boss comes out behind the player, then
    // in front.
    if (At(314)) { Pose(PoseHidden); Behind(128); }
    if (At(315)) { Face(); WarpOut(); }
    if (At(359)) { Pose(PoseStand); }
    if (At(360)) { Face(); WarpIn(); }
    if (At(404)) { Pose(PoseHidden); Ahead(128); }
    if (At(405)) { Face(); WarpOut(); }
    if (At(449)) { Pose(PoseStand); }
    // The last row of the cycle: the boss keeps the casting pose for the remaining 570 frames,
    // while the storm spawns bullets for about 490 of them.
    if (At(450)) { Face(); Stop(); Pattern(11); Pose(PoseCast); }
    AdvanceWarp();
}

// Kelfia, first phase: floats, fires aimed shots, swoops, then bounces firing aimed rings.
void Script8() {
    Cycle(1080);
    if (At(1)) { Face(); Stop(); Pose(PoseStand); }
    if (At(30)) { Fly(); Jump(-3); Pose(PoseFloat); }
    if (At(60)) { Halt(); }
    if (At(120)) { Face(); Vx(5); }
    if (At(180)) { BossState.vy = -2; }
    if (At(240)) { Halt(); Face(); }
    if (At(300)) { Pattern(14); }
    if (At(600)) { Vx(10); }
    // The angle runs from 0 to 177 degrees, so the boss sinks for 30 frames and then climbs. The
    // steps nearly cancel: away from the floor it ends 10 pixels below its start.
    if (During(600, 659)) { BossState.vy = 10 * Cos((t % 60) * Degrees(3)); }
    // The swoop leaves an upward speed of almost 10, which would go on without this.
    if (At(660)) { Halt(); }
    if (At(690)) { BossState.vy = -2; }
    // Must stand before the next row, which fires in the same frame and turns -6 into 6, so the
    // first leg goes down.
    if (At(720)) { BossState.vx = 8; Pose(PoseCast); BossState.vy = -6; }
    // Each leg reverses the vertical speed and picks a side at random. The pattern order is
    // dropped while earlier bullets still fly; once none are left it starts the rings afresh.
    if (At(720) || At(780) || At(840) || At(900) || At(960)) { BossState.vx = KitRandom(1) == 1 ? -8 : 8; BossState.jumpRequest = 1; BossState.vy = -BossState.vy; Pattern(13); }
    if (At(1020)) { Land(); }
}

// Kelfia, second phase: gathers power, then a long storm of rings.
void Script9() {
    Cycle(1500);
    if (At(1)) { Face(); Stop(); Pose(PoseStand); }
    if (At(30)) { Fly(); Jump(-4); Pose(PoseFloat); }
    if (At(90)) { Halt(); }
    if (At(120)) { HeadFor(20000, 119); }
    if (At(240)) { Halt(); Face(); }
    if (During(300, 1079)) { Pose(PoseCast); }
    // One particle every fourth frame, 23 in all from 300 to 388.
    if (During(300, 388) && t % 4 == 0) { SpawnGatherParticle(); }
    if (At(360)) { Sound(SoundCharge); }
    // The storm spawns rings for 596 frames, until about t = 1016, inside the casting pose that
    // lasts to 1079.
    if (At(420)) { SpawnBossAura(); Pattern(15); }
    if (At(1080)) { Face(); Land(); Pose(PoseStand); }
    if (At(1140)) { Jump(3); Fly(); Pose(PoseFloat); }
    if (At(1200)) { BossState.vy = 0; Face(); Vx(5); }
    if (At(1260)) { Stop(); }
    // The five shots are 30 frames apart, so the last ones leave while the boss is already gliding
    // from 1380.
    if (At(1320)) { Face(); Pattern(14); }
    if (At(1380)) { Face(); Vx(5); }
    // Gravity is back on for the last 60 frames of the cycle, which gives the boss time to come
    // down before it starts over.
    if (At(1440)) { Land(); Stop(); Pose(PoseStand); }
}

} // namespace
// clang-format on

const BossScript BossScripts[10] = {Script0, Script1, Script2, Script3, Script4,
                                    Script5, Script6, Script7, Script8, Script9};
