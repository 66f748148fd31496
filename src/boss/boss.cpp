// The boss: its record, movement over the terrain, damage, defeat, melee attack and drawing.
#include "boss/boss.h"

#include "effect/effect.h"
#include "game_state/flow.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "stage/terrain.h"

#include <cstring>


namespace {

// A hit sets hurtTimer to 0 and the same call raises it to 1, so the test for more than 60 first
// passes 61 calls after the last hit.
constexpr int HurtFrames = 60;
constexpr int BombStrikeFrame = 150;

// Must hold nothing but ImageHandle members, because LoadBossImages fills it as one flat array
// starting at stand[0].
struct BossImages {
    ImageHandle stand[2], walk[6], dash[4], jump, floating[4], warpIn[9], warpOut[9], cast;
    ImageHandle melee[4], spin, airSlash[4], downSlash[4], gaugeFrame, gauge;
};

BossImages Img;
bool ImagesInvalidated; // Img holds no handle of an earlier run (all are set invalid first)

void Invalidate(ImageHandle* h, int n) {
    for (int i = 0; i < n; i++)
        h[i] = KitInvalidHandle;
}

struct BossStart {
    double x, y, reach;
    int life;
};

const BossStart Starts[StageCount] = {
    {BossHomeX, 915, 60, 240},  {BossHomeX, 1235, 55, 240}, {BossHomeX, 1235, 60, 240},
    {BossHomeX, 1235, 60, 240}, {BossHomeX, 1235, 60, 240},
};

// Sets only the fields named here; the speeds, angle and flying flag keep what they held until
// ClearBossState zeroes them. UpdateBoss picks the script after moving, so the first move runs
// script 1 for each boss; at frame 0 and BossHomeX that gives zero speed and the standing pose.
void InitBoss(int stage) {
    BossRecord& b = BossState;
    b.x = Starts[stage].x;
    b.y = Starts[stage].y;
    b.reach = Starts[stage].reach;
    b.life = b.lifeMax = Starts[stage].life;
    b.state = BossFighting;
    b.facing = 0;
    b.boxWidth = 80;
    b.boxHeight = 100;
    b.script = 1;
    b.action = PoseStand;
    b.frame = 0;
}

void InitDorvi() {
    InitBoss(0);
}
void InitBixo() {
    InitBoss(1);
}
// Stages 2, 3 and 4 share one initialiser: it reads the stage.
void InitLater() {
    if (StageIndex >= 2 && StageIndex < StageCount)
        InitBoss(StageIndex);
}

// Each boss's script is chosen by its life: the second phase from 100 down.
void SelectScript(int base) {
    // Life 101 still runs base, 100 runs base + 1. The boss frame is not reset at the change: for
    // Dorvi, frame 400 is t = 40 in the first script's cycle of 360 but t = 400 in the second's
    // cycle of 540.
    BossState.script = BossState.life > 100 ? base : base + 1;
}
void SelectDorvi() {
    SelectScript(0);
}
void SelectBixo() {
    SelectScript(2);
}
void SelectPim() {
    SelectScript(4);
}
void SelectMosenda() {
    SelectScript(6);
}
void SelectKelfia() {
    SelectScript(8);
}

const StageOperation BossPhaseSelectors[StageCount] = {SelectDorvi, SelectBixo, SelectPim,
                                                       SelectMosenda, SelectKelfia};

void SetBox() {
    BossRecord& b = BossState;
    b.box = CentredBox(b.x, b.y, b.boxWidth, b.boxHeight);
}

// A positive offset shifts the picture toward the side the boss faces. The attack cells are 192
// wide against 128 for the others, and half of that difference is the 32 their callers pass.
void DrawPose(ImageHandle picture, double offset) {
    const BossRecord& b = BossState;
    double x = b.x - WorldView.CameraX + (b.facing ? offset : -offset);
    KitDrawRotated((float)x, (float)(b.y - WorldView.CameraY), 1.0, b.angle, picture, 1, b.facing);
}

// The strip plays backwards, two frames a cell: frames 0 and 1 give cell 3, frames 6 and 7 give
// cell 0. From frame 8 the formula would go negative and index before the array, so cell 0 is
// held.
int MeleeCell() {
    return BossMelee.frame < 8 ? 3 - BossMelee.frame / 2 : 0;
}

} // namespace

StageOperation BossInits[StageCount] = {InitDorvi, InitBixo, InitLater, InitLater, InitLater};

// Fills only the slots the given stage uses; the others keep the handles of earlier stages. Stages
// 1 to 3 load no gauge pictures and so draw with those of stage 0.
void LoadBossImages(int stage) {
    if (!ImagesInvalidated) {
        ImagesInvalidated = true;
        Invalidate(&Img.stand[0], sizeof Img / sizeof(ImageHandle));
    }
    auto cells = [](const char* path, int n, int w, ImageHandle* out) {
        KitLoadImageCells(path, n, n, 1, w, 128, out);
    };
    switch (stage) {
    case 0:
        cells("dat/img/stage1/dorvi_stop.png", 2, 128, Img.stand);
        cells("dat/img/stage1/dorvi_dash.png", 4, 128, Img.dash);
        Img.jump = KitLoadImage("dat/img/stage1/dorvi_huriage_jump.png");
        cells("dat/img/stage1/dorvi_attack.png", 4, 192, Img.melee);
        cells("dat/img/stage1/dorvi_jump_kiri.png", 4, 192, Img.airSlash);
        cells("dat/img/stage1/dorvi_hurioroshi.png", 4, 192, Img.downSlash);
        Img.gaugeFrame = KitLoadImage("dat/img/stage1/boss_hp_box.png");
        Img.gauge = KitLoadImage("dat/img/stage1/boss_hp.png");
        break;
    case 1:
        cells("dat/img/stage2/bixo_stop.png", 2, 128, Img.stand);
        cells("dat/img/stage2/bixo_dash.png", 4, 128, Img.dash);
        Img.jump = KitLoadImage("dat/img/stage2/bixo_jump.png");
        cells("dat/img/stage2/bixo_tsume.png", 4, 192, Img.melee);
        Img.spin = KitLoadImage("dat/img/stage2/bixo_kaiten.png");
        break;
    case 2:
        cells("dat/img/stage3/pim_stop.png", 2, 128, Img.stand);
        cells("dat/img/stage3/pim_aruki.png", 6, 128, Img.walk);
        cells("dat/img/stage3/pim_saiyajin.png", 4, 128, Img.dash);
        Img.jump = KitLoadImage("dat/img/stage3/bixo_jump.png");
        cells("dat/img/stage3/pim_huyuu.png", 4, 128, Img.floating);
        Img.cast = KitLoadImage("dat/img/stage3/pim_te_mae.png");
        break;
    case 3:
        cells("dat/img/stage4/mosenda_stop.png", 2, 128, Img.stand);
        cells("dat/img/stage4/mosenda_aruki.png", 6, 128, Img.walk);
        cells("dat/img/stage4/mosenda_sakeme_in.png", 9, 192, Img.warpIn);
        cells("dat/img/stage4/mosenda_sakeme_out.png", 9, 192, Img.warpOut);
        Img.cast = KitLoadImage("dat/img/stage4/mosenda_kasa.png");
        break;
    case 4:
        cells("dat/img/stage4/kelfia_stop.png", 2, 128, Img.stand);
        cells("dat/img/stage4/kelfia_huyuu.png", 4, 128, Img.floating);
        Img.cast = KitLoadImage("dat/img/stage4/kelfia_ryoute.png");
        Img.spin = KitLoadImage("dat/img/stage4/kelfia_stop_shot.png");
        Img.gaugeFrame = KitLoadImage("dat/img/stage1/boss_hp_box.png");
        Img.gauge = KitLoadImage("dat/img/stage1/boss_hp.png");
        break;
    default:
        break;
    }
    LoadBossBulletImages(stage);
}

void ClearBossState() {
    memset(&BossState, 0, sizeof BossState);
}

unsigned char PlayerIsRightOfBoss() {
    return PlayerState.x - BossState.x > 0 ? 1 : 0;
}

// The order matters: the box is built from the new position, damage is tested against that box,
// and the script is chosen from the life that is left, to take effect in the next move.
void UpdateBoss() {
    MoveBoss();
    SetBox();
    DamageBoss();
    if (StageIndex >= 0 && StageIndex < StageCount)
        BossPhaseSelectors[StageIndex]();
    // Life must fall below 0: from 240, eighty blade hits of 3 leave exactly 0 and the boss fights
    // on. The state test lets this run once, so the frame restarts at 0 as the clock of the
    // defeat.
    if ((BossState.state == BossFighting || BossState.state == BossHurt) && BossState.life < 0) {
        BossState.state = BossDefeated;
        BossState.frame = 0;
    }
    UpdateBossDefeat();
}

void MoveBoss() {
    BossRecord& b = BossState;
    if (b.state != BossFighting && b.state != BossHurt)
        return;
    TerrainSegment *floor = nullptr, *wall = nullptr;
    // Terrain is read before the script runs, so a jump the script asks for can start in the same
    // frame if the boss already touches a floor.
    int result = QueryTerrain(b.x, b.y, b.reach, &floor, &wall, nullptr);
    if (b.script >= 0 && b.script < 10)
        BossScripts[b.script]();
    if (result == 1) {
        if (floor) {
            // Only a falling boss counts as landing. While it rises the request stays set, which
            // is also how UpdateBossMelee tells an air attack from one on the ground.
            if (b.vy > 0) {
                b.vy = 0;
                b.jumpRequest = 0;
            }
            SettleOnFloor(*floor, b.x, &b.y, b.reach, &b.vx, &b.vy);
        }
        if (wall) {
            double nx, ny;
            SegmentNormal(*wall, &nx, &ny);
            b.x += 1.5 * nx;
            b.vx = 0;
        }
        // Must follow the landing code, which would otherwise wipe out the new upward speed.
        if (floor && b.jumpRequest > 0)
            b.vy = b.jumpSpeed;
    }
    // Gravity adds 0.5 a frame, so a jump at -14 stops rising after 28 frames clear of the floor.
    // A flying boss keeps the vertical speed its script gave it.
    if (!floor && b.flying == 0) {
        b.vy += 0.5;
        if (b.vy > 20)
            b.vy = 20;
    }
    b.frame += 1;
    b.x += b.vx;
    b.y += b.vy;
}

// Blade and shots also hit a boss that is already hurt, and each hit restarts the hurt time. The
// bomb counts only against a fighting boss and does not put it into the hurt state.
void DamageBoss() {
    BossRecord& b = BossState;
    if (b.state != BossFighting && b.state != BossHurt)
        return;
    if (BladeAttack.active == 1 &&
        (BoxesOverlap(b.box, BladeAttack.arcBox) || BoxesOverlap(b.box, BladeAttack.frontBox))) {
        b.life -= 3;
        b.state = BossHurt;
        BladeAttack.arcBox = {0, 0, 0, 0}; // one hit per swing
        BladeAttack.frontBox = {0, 0, 0, 0};
        SpawnBossHitEffect(0);
        b.hurtTimer = 0;
        SoundRequest[SoundBladeHit] = 1;
    }
    for (PlayerShot& s : PlayerShots) {
        if (s.active != 1)
            continue;
        // Circle test on squared distances, which needs no square root; circles that just touch
        // count as a hit.
        double dx = s.x - b.x, dy = s.y - b.y, r = b.reach + s.radius;
        if (r * r < dx * dx + dy * dy)
            continue;
        // Each side loses what the other had before the hit: life 240 against damage 5 leaves the
        // boss 235 and the shot -235.
        int old = b.life;
        b.life = old - s.damage;
        s.damage -= old;
        b.state = BossHurt;
        SpawnBossHitEffect(2);
        b.hurtTimer = 0;
        SoundRequest[SoundEnemyHit] = 1;
    }
    if (BombState.active == 1 && BombState.timer == BombStrikeFrame && b.state == BossFighting) {
        b.life -= 20;
        SpawnBossHitEffect(2);
        SoundRequest[SoundEnemyHit] = 1;
    }
    if (b.state == BossHurt) {
        if (b.hurtTimer > HurtFrames)
            b.state = BossFighting;
        b.hurtTimer += 1;
    }
}

// MoveBoss stands still in this state, so the frame is advanced here alone. Bursts come at frames
// 0, 15, 30, 45, 60 and 75, and the scene changes once the frame reaches 301.
void UpdateBossDefeat() {
    BossRecord& b = BossState;
    if (b.state != BossDefeated)
        return;
    if (b.frame == 1) {
        SoundRequest[SoundDeath] = 1;
        b.frame = 2;
        return;
    }
    if (b.frame % 15 == 0 && b.frame < 90)
        SpawnStarBurst(b.x, b.y);
    if (b.frame > 300)
        GameScene = SceneBossOutroLoad;
    b.frame += 1;
}

// The boxes are placed once, from where the boss stands now, and do not follow it afterwards.
// Starting again during an attack sets the frame back to 0 and so prolongs it.
void StartBossMelee(int kind) {
    BossMeleeRecord& m = BossMelee;
    m.active = 1;
    m.frame = 0;
    m.damage = 10;
    m.kind = kind;
    double X = BossState.x, Y = BossState.y;
    if (BossState.facing == 1) {
        m.upperBox = {X - 30, Y - 70, X + 50, Y - 50};
        m.frontBox = {X + 50, Y - 50, X + 120, Y + 40};
    } else {
        m.upperBox = {X - 50, Y - 70, X + 30, Y - 50};
        m.frontBox = {X - 120, Y - 50, X - 50, Y + 40};
    }
}

// Sets the pose anew on each update, so landing in mid-swing changes the picture. An attack ends
// on its 11th update, when the frame passes 10, and the boss is put back to standing.
void UpdateBossMelee() {
    BossMeleeRecord& m = BossMelee;
    if (m.active == 1) {
        BossState.action = BossState.jumpRequest == 0 ? PoseMelee
                           : m.kind == 0              ? PoseAirSlash
                                                      : PoseDownSlash;
        m.frame += 1;
    }
    if (m.frame > 10) {
        BossState.action = PoseStand;
        m.frame = 0;
        m.active = 0;
    }
}

void DrawBossGauge() {
    const BossRecord& b = BossState;
    if (b.state == BossAbsent)
        return;
    KitDrawImage(600, 40, Img.gaugeFrame, 1);
    if (b.lifeMax <= 0)
        return;
    // One slice per point of life, stacked upward from y = 165 over 120 pixels. With lifeMax 240 a
    // slice is half a pixel high, so life 120 reaches up to y = 105.
    double step = 120.0 / b.lifeMax;
    for (int i = 0; i < b.life; i++) {
        float t = (float)(165 - step * (i + 1)), bottom = (float)(165 - step * i);
        KitDrawQuad(605, t, 625, t, 625, bottom, 605, bottom, Img.gauge, 1);
    }
}

void DrawBoss() {
    DrawBossGauge();
    const BossRecord& b = BossState;
    // Skipping even frames makes a hurt boss flicker; the gauge is drawn before this and stays
    // steady.
    if (b.state == BossHurt && b.frame % 2 == 0)
        return;
    if (b.state != BossFighting && b.state != BossHurt)
        return;
    switch (b.action) {
    case PoseStand:
        DrawPose(Img.stand[(b.frame % 40) / 20], 0);
        break;
    case PoseWalk:
        DrawPose(Img.walk[5 - (b.frame % 60) / 10], 0);
        break;
    case PoseDash:
        DrawPose(Img.dash[3 - (b.frame % 20) / 5], 0);
        break;
    case PoseJump:
        DrawPose(Img.jump, 0);
        break;
    case PoseFloat:
        DrawPose(Img.floating[3 - (b.frame % 40) / 10], 0);
        break;
    case PoseWarpIn:
        // The warp pictures follow the warp counter, not the boss frame: counter 1 shows cell 8
        // and counter 44 shows cell 0.
        DrawPose(Img.warpIn[8 - (WarpAnimFrame % 45) / 5], 0);
        break;
    case PoseWarpOut:
        DrawPose(Img.warpOut[8 - (WarpAnimFrame % 45) / 5], 0);
        break;
    case PoseCast:
        DrawPose(Img.cast, 0);
        break;
    case PoseMelee:
        DrawPose(Img.melee[MeleeCell()], 32);
        break;
    case PoseSpin:
        DrawPose(Img.spin, 0);
        break;
    case PoseAirSlash:
        DrawPose(Img.airSlash[MeleeCell()], 32);
        break;
    case PoseDownSlash:
        DrawPose(Img.downSlash[MeleeCell()], 32);
        break;
    default:
        break; // any other: hidden
    }
}

void ResetBossState() {
    ClearBossState();
    // Also ends a running pattern, which would otherwise make StartBossPattern drop the first
    // order of the next run.
    ClearBossBullets();
    BossMelee = {};
    WarpAnimActive = WarpAnimFrame = 0;
    ImagesInvalidated = false; // the next load forgets the pictures of the last run
    ResetBossPatternImages();
}
