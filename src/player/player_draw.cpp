// The character's pictures, drawn by action, facing and blink, and the HUD.
#include "game_state/stage.h"
#include "player/player.h"

namespace {

// The array lengths match the cell counts passed in LoadPlayerImages; changing a sheet's cells
// means changing both, and the divisors in the drawing code.
struct PlayerImages {
    ImageHandle stop[2], run[6], dash[4], jump, shot, swing[4], jumpShot, airSwing[4], damage;
    ImageHandle shots[2]; // normal and charged shot
    ImageHandle hpBox, hpSlice, bladeIcon, shotIcon, bombIcon;
    ImageHandle bigStop[2], bigRun[6], bigJump, bigPunch, bigJumpAttack;
};

PlayerImages Img;
bool ImagesLoaded;

const unsigned HudColour = 0x28EBFF; // (40, 235, 255)

// Plays the cells from last to first, two counts each: counter 0 and 1 give cell 3, 2 and 3 cell
// 2, 4 and 5 cell 1, and from 6 on cell 0 stays.
int SwingCell() {
    int c = BladeAttack.counter;
    return c < 8 ? 3 - (c % 8) / 2 : 0;
}

bool Visible() {
    const PlayerRecord& p = PlayerState;
    // Relies on the order of the states: PlayerDead and whatever is numbered below it are not
    // drawn.
    if (p.state <= PlayerDead)
        return false;
    if (p.state == PlayerInvincible)
        return p.counter % 2 == 1; // a blink at 30 Hz
    return true;
}

// Turns world into screen position. A positive forward shifts the picture to the side the player
// faces. The swings pass 32, half of the 64 pixels by which their 192-wide cells exceed the
// 128-wide ones.
void DrawAt(ImageHandle picture, double forward) {
    const PlayerRecord& p = PlayerState;
    double x = p.x - WorldView.CameraX + (p.facingRight ? forward : -forward);
    double y = p.y - WorldView.CameraY;
    KitDrawRotated((float)x, (float)y, 1.0, 0, picture, 1, p.facingRight);
}

} // namespace

// Points into Img itself, so the handles are of use only after LoadPlayerImages has run.
const ImageHandle* PlayerShotImages() {
    return Img.shots;
}

void LoadPlayerImages() {
    // Loaded at start-up and asked for again by the first frame: once is enough.
    if (ImagesLoaded)
        return;
    // Set before the loading, so a picture that fails is not tried again until ForgetPlayerImages
    // clears the flag.
    ImagesLoaded = true;
    KitLoadImageCells("dat/img/char/pakuso_stop.png", 2, 2, 1, 128, 128, Img.stop);
    KitLoadImageCells("dat/img/char/pakuso_run.png", 6, 6, 1, 128, 128, Img.run);
    KitLoadImageCells("dat/img/char/pakuso_dash.png", 4, 4, 1, 128, 128, Img.dash);
    Img.jump = KitLoadImage("dat/img/char/pakuso_jump.png");
    Img.shot = KitLoadImage("dat/img/char/pakuso_shot.png");
    KitLoadImageCells("dat/img/char/pakuso_shot2.png", 4, 4, 1, 192, 128, Img.swing);
    Img.jumpShot = KitLoadImage("dat/img/char/pakuso_jumpshot.png");
    KitLoadImageCells("dat/img/char/pakuso_jumpshot2.png", 4, 4, 1, 192, 128, Img.airSwing);
    Img.damage = KitLoadImage("dat/img/char/pakuso_damage.png");
    Img.shots[0] = KitLoadImage("dat/img/char/pakuso_bullet.png");
    Img.shots[1] = KitLoadImage("dat/img/char/pakuso_tame_bullet.png");
    Img.hpBox = KitLoadImage("dat/img/char/pakuso_hp_box.png");
    Img.hpSlice = KitLoadImage("dat/img/char/pakuso_hp.png");
    Img.bladeIcon = KitLoadImage("dat/img/char/job_blade.png");
    Img.shotIcon = KitLoadImage("dat/img/char/job_shot.png");
    Img.bombIcon = KitLoadImage("dat/img/char/job_9.png");
    KitLoadImageCells("dat/img/char/big_pakuso_stop.png", 2, 2, 1, 256, 256, Img.bigStop);
    KitLoadImageCells("dat/img/char/big_pakuso_run.png", 6, 6, 1, 256, 256, Img.bigRun);
    Img.bigJump = KitLoadImage("dat/img/char/big_pakuso_jump.png");
    Img.bigPunch = KitLoadImage("dat/img/char/big_pakuso_punch.png");
    Img.bigJumpAttack = KitLoadImage("dat/img/char/big_pakuso_jump_attack.png");
}

// Clears only the flag: the old handles stay in Img until the next load overwrites them.
void ForgetPlayerImages() {
    ImagesLoaded = false;
}

void DrawHud() {
    const PlayerRecord& p = PlayerState;
    KitDrawImage(30, 20, Img.hpBox, 1);
    // Guards the division below against a record without a maximum.
    if (p.maxLife > 0) {
        // The bar is stacked upward from y 145, one slice for each point of life. With a maximum
        // of 30 a slice is 4 high: the first spans 141 to 145, the thirtieth 25 to 29. Zero or
        // negative life draws no slice.
        double step = 120.0 / p.maxLife;
        for (int i = 0; i < p.life; i++) {
            float t = (float)(145 - (i + 1) * step), b = (float)(145 - i * step);
            KitDrawQuad(35, t, 55, t, 55, b, 35, b, Img.hpSlice, 1);
        }
    }
    if (p.mode == ModeBlade)
        KitDrawImage(15, 180, Img.bladeIcon, 1);
    else if (p.mode == ModeShot)
        KitDrawImage(15, 180, Img.shotIcon, 1);
    KitDrawImage(15, 260, Img.bombIcon, 1);
    KitDrawText(60, 150, HudColour, "×%d", p.lives);
    KitDrawText(80, 290, HudColour, "×%d", p.bombs);
}

void DrawPlayer() {
    // Drawn before the visibility test, so the HUD stays on screen while the character blinks or
    // is dead.
    DrawHud();
    if (!Visible())
        return;
    const PlayerRecord& p = PlayerState;
    switch (p.action) {
    case ActRun:
        // Six cells of five frames each: counter 12 shows cell 2, and the run repeats after 30.
        DrawAt(Img.run[(p.counter % 30) / 5], 0);
        break;
    case ActDash:
        DrawAt(Img.dash[(p.counter % 20) / 5], 0);
        break;
    case ActAir:
        DrawAt(Img.jump, 0);
        break;
    case ActShoot:
        DrawAt(Img.shot, 0);
        break;
    case ActSwing:
        DrawAt(Img.swing[SwingCell()], 32);
        break;
    case ActAirShoot:
        DrawAt(Img.jumpShot, 0);
        break;
    case ActAirSwing:
        DrawAt(Img.airSwing[SwingCell()], 32);
        break;
    case ActHurt:
        DrawAt(Img.damage, 0);
        break;
    default:
        DrawAt(Img.stop[(p.counter % 40) / 20], 0);
        break;
    }
}

// Draws the HUD itself, as DrawPlayer does, so a frame needs only one of the two.
void DrawBigPlayer() {
    DrawHud();
    if (!Visible())
        return;
    const PlayerRecord& p = PlayerState;
    switch (p.action) {
    case ActStand:
        DrawAt(Img.bigStop[(p.counter % 40) / 20], 0);
        break;
    case ActRun:
        DrawAt(Img.bigRun[(p.counter % 30) / 5], 0);
        break;
    case ActAir:
        DrawAt(Img.bigJump, 0);
        break;
    case ActSwing:
        DrawAt(Img.bigPunch, 32);
        break;
    case ActAirSwing:
        DrawAt(Img.bigJumpAttack, 32);
        break;
    // Poses without a big picture, such as ActHurt or ActDash, show the small standing cells.
    default:
        DrawAt(Img.stop[(p.counter % 40) / 20], 0);
        break;
    }
}
