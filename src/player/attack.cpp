// The blade swing, the shots and their charge, the bomb and the super form.
#include "effect/effect.h"
#include "game_state/flow.h"
#include "game_state/sound.h"
#include "game_state/stage.h"
#include "input/input.h"
#include "player/player.h"

#include <cstring>

namespace {

// StartBladeSwing sets the counter to 0 and UpdateBladeSwing counts it in the same frame, so a
// swing stays active through ten updates and ends in the eleventh, when the counter reads 11.
constexpr int SwingFrames = 10;
constexpr int MediumCharge = 61;   // held at least this long: a medium shot
constexpr int ChargedCharge = 100; // held longer than this: a charged shot
constexpr int BombLength = 200;
constexpr int BombPunchAt = 50;
constexpr int SuperFormLength = 1200;

// This sets a flag and does not count: two requests for one sound before the flag is read are the
// same as one.
void Request(int sound) {
    SoundRequest[sound] = 1;
}

HitBox Box(double left, double top, double right, double bottom) {
    return {left, top, right, bottom};
}

// The slot must come from FindFreeShot and be checked first, since -1 would write outside the
// array. Speed is kept without a sign; the facing is copied at firing, so turning round later does
// not turn the shot.
void Fire(int slot, int damage, int kind, double radius, double speed) {
    PlayerShot& s = PlayerShots[slot];
    s.active = 1;
    s.facingRight = PlayerState.facingRight;
    s.age = 0;
    s.damage = damage;
    s.kind = kind;
    s.x = PlayerState.x;
    s.y = PlayerState.y;
    s.radius = radius;
    s.speed = speed;
}

} // namespace

// While the player is hurt or in a state not listed, swings, charge and the bomb's timer stand
// still, but shots in flight go on moving. Starting comes before updating in each case, so a new
// swing counts its first frame at once and a new shot moves in the frame it is fired.
void UpdatePlayerAttacks() {
    bool able = PlayerState.action != ActHurt &&
                (PlayerState.state == PlayerNormal || PlayerState.state == PlayerInvincible ||
                 SuperForm.active);
    if (!able) {
        UpdatePlayerShots();
        return;
    }
    if (PlayerState.mode == ModeBlade) {
        StartBladeSwing();
        UpdateBladeSwing();
    } else if (PlayerState.mode == ModeShot) {
        if (RoleState(BtnAttack) > 0)
            PlayerState.charge += 1;
        if (PlayerState.charge > 10)
            UpdateChargeFeedback();
        FirePlayerShots();
    }
    UpdateBomb();
    UpdatePlayerShots();
}

// The boxes are placed once, in world coordinates, and UpdateBladeSwing does not move them. Facing
// right at (100, 200), the front box spans x 150 to 220 and y 150 to 240. A press during a swing
// starts it again from counter 0 with new boxes.
void StartBladeSwing() {
    if (RoleState(BtnAttack) != 1)
        return;
    BladeRecord& b = BladeAttack;
    double x = PlayerState.x, y = PlayerState.y;
    b.active = 1;
    b.counter = 0;
    if (SuperForm.active) {
        // The arc box is emptied because the record still holds the one from the last ordinary
        // swing; the front box alone, 120 by 170, does the work here.
        b.arcBox = Box(0, 0, 0, 0);
        b.frontBox = PlayerState.facingRight ? Box(x, y - 50, x + 120, y + 120)
                                             : Box(x - 120, y - 50, x, y + 120);
        Request(SoundPunch);
    } else if (PlayerState.facingRight) {
        b.arcBox = Box(x - 30, y - 70, x + 50, y - 50);
        b.frontBox = Box(x + 50, y - 50, x + 120, y + 40);
        Request(SoundSwing);
    } else {
        b.arcBox = Box(x - 50, y - 70, x + 30, y - 50);
        b.frontBox = Box(x - 120, y - 50, x - 50, y + 40);
        Request(SoundSwing);
    }
}

void UpdateBladeSwing() {
    BladeRecord& b = BladeAttack;
    if (b.active == 1) {
        b.counter += 1;
        // Set again in each frame of the swing, because walking and the terrain step write their
        // own pose over it.
        PlayerState.action = PlayerState.jumps != 0 ? ActAirSwing : ActSwing;
    }
    if (b.counter > SwingFrames) {
        PlayerState.action = ActStand;
        b.counter = 0;
        b.active = 0;
    }
}

// The player's frame counter spaces the particles, while the charge picks their size and times the
// sound, at 30, 60, 90 and so on. At exactly 100 the glow takes the particles' place.
void UpdateChargeFeedback() {
    if (PlayerState.state != PlayerNormal && PlayerState.state != PlayerInvincible)
        return;
    if (PlayerState.counter % 4 == 0) {
        if (PlayerState.charge < ChargedCharge)
            SpawnChargeParticle(100, 5, 2.4);
        else if (PlayerState.charge > ChargedCharge)
            SpawnChargeParticle(150, 10, 4.4);
    }
    if (PlayerState.charge == ChargedCharge)
        SpawnChargeGlow();
    if (PlayerState.charge % 30 == 0)
        Request(SoundCharging);
}

int FindFreeShot() {
    for (int i = 0; i < PlayerShotCount; i++)
        if (PlayerShots[i].active == 0)
            return i;
    return -1;
}

// A fresh press fires a weak shot at once and the charge builds behind it, so holding for 70
// frames from a charge of 0 gives damage 2 at the press and 5 at the release. With the slots full,
// the press's shot is dropped, while a release shot keeps its charge.
void FirePlayerShots() {
    int held = RoleState(BtnAttack);
    if (held == 1) {
        int slot = FindFreeShot();
        if (slot >= 0) {
            Fire(slot, 2, 0, 20.0, 15.0);
            Request(SoundShot);
        }
    }
    if (held != 0)
        return;
    // Released: the charge decides. A due shot waits for a free slot while the button stays up.
    if (PlayerState.charge >= MediumCharge && PlayerState.charge < ChargedCharge) {
        int slot = FindFreeShot();
        if (slot >= 0) {
            Fire(slot, 5, 0, 20.0, 15.0);
            Request(SoundShot);
            PlayerState.charge = 0;
        }
    } else if (PlayerState.charge > ChargedCharge) {
        int slot = FindFreeShot();
        if (slot >= 0) {
            Fire(slot, 20, 1, 60.0, 13.0);
            Request(SoundChargedShot);
            PlayerState.charge = 0;
        }
    } else {
        PlayerState.charge = 0; // too short, or exactly 100: nothing
    }
}

void UpdatePlayerShots() {
    for (PlayerShot& s : PlayerShots) {
        if (s.active != 1)
            continue;
        s.x += s.facingRight ? s.speed : -s.speed;
        double d = s.x - WorldView.CameraX;
        // Bounds are relative to the camera: with CameraX at 1000, a normal shot ends beyond x
        // 1690 or below 950. The charged one, of radius 60 instead of 20, gets a wider margin.
        if (s.kind == 0 ? (d > 690 || d < -50) : (d >= 740 || d < -100))
            s.active = 0;
        s.age += 1;
        // Damage below zero ends the shot; at exactly 0 it flies on.
        if (s.damage < 0)
            s.active = 0;
        if (s.age < 10) { // the shooting pose for a shot's first frames
            if (PlayerState.jumps == 0 && PlayerState.vx == 0)
                PlayerState.action = ActShoot;
            else if (PlayerState.jumps > 0)
                PlayerState.action = ActAirShoot;
        }
    }
}

void DrawPlayerShots() {
    const ImageHandle* images = PlayerShotImages();
    for (const PlayerShot& s : PlayerShots) {
        if (s.active != 1)
            continue;
        ImageHandle picture = s.kind == 1 ? images[1] : images[0];
        KitDrawRotated((float)(s.x - WorldView.CameraX), (float)(s.y - WorldView.CameraY), 1.0, 0,
                       picture, 1, s.facingRight);
    }
}

// The timer is tested before it is counted, and a bomb started here runs on into its first count.
// The punch therefore comes in the 51st call and the end in the 201st, which restores the
// brightness and the normal state.
void UpdateBomb() {
    if (BombState.active == 0) {
        if (SuperForm.active || PlayerState.bombs < 1 || RoleState(BtnBomb) != 1)
            return;
        Request(SoundBomb);
        StartBomb();
    }
    if (BombState.timer == BombPunchAt) {
        SpawnBombPunch();
        Request(SoundBombPunch);
    }
    BombState.timer += 1;
    if (BombState.timer > BombLength) {
        BombState.active = 0;
        ScreenBrightness = 255;
        PlayerState.state = PlayerNormal;
    }
}

// The stock is lowered without a test, so the caller must have checked that a bomb is left.
void StartBomb() {
    PlayerState.bombs -= 1;
    BombState.active = 1;
    BombState.timer = 0;
    ScreenBrightness = 225;
    PlayerState.state = PlayerInvincible;
    SpawnBombCutIn();
}

// Blade mode is forced here and UpdatePlayer refuses a mode change while the form is active, so it
// lasts throughout. The new size reaches the hit box at the next UpdateBox.
void StartSuperForm() {
    PlayerState.reach = 128.0;
    SuperForm.active = 1;
    SuperForm.timer = 0;
    PlayerState.width = 160.0;
    PlayerState.height = 256.0;
    PlayerState.state = PlayerBig;
    PlayerState.mode = ModeBlade;
    CueMusic(MusicSuperLoad);
}

// The timer is counted first, so the flicker starts at 1: normal at 1 and 2, big at 3 to 5, normal
// at 6 to 8. PlayerTakeHits tests SuperForm.active too, so the normal frames cannot be hit.
void UpdateSuperForm() {
    if (SuperForm.active != 1)
        return;
    SuperForm.timer += 1;
    int t = SuperForm.timer;
    if (t < 60) {
        PlayerState.state = t % 6 >= 3 ? PlayerBig : PlayerNormal; // normal and big every 3 frames
    } else if (t == 60) {
        PlayerState.state = PlayerBig;
    } else if (t > SuperFormLength) {
        // Reach, width and height go back to the values ResetPlayer sets; change them in both
        // places.
        SuperForm.active = 0;
        PlayerState.reach = 56.0;
        PlayerState.state = PlayerNormal;
        PlayerState.width = 60.0;
        PlayerState.height = 80.0;
    }
}

void ClearPlayerPowers() {
    BombState = {};
    SuperForm = {};
    memset(PlayerShots, 0, sizeof PlayerShots);
}
