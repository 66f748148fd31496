/*
 * Drives the player's blade, shots, bomb and super form one play frame at a time through simulated
 * keys, then checks the global state they leave behind. A test usually sets up the shared globals,
 * calls Frame with the keys held in that frame, and reads the shots, boxes, effects and sound
 * requests afterwards. Much of the checking is about exact frame counts and edge values, so a
 * change of one frame or half a pixel in the game code shows up here.
 */
#include "effect/effect.h"
#include "stage/terrain.h"
#include "support/game_fixture.h"

#include <vector>

class AttackTest : public GameTest {
  protected:
    // Also called again inside ChargeReleaseThresholds, so it has to bring back the full starting
    // state and not only prepare a fresh fixture.
    void SetUp() override {
        GameTest::SetUp();
        LayFlatFloor(1000, 20000);
        // The 700 is the horizontal camera position; ShotsLeaveAtTheirBounds writes its limits as
        // offsets from it, so the two must change together.
        WorldView = {20480, 1440, 700, 600, 320, 240};
        PlayerState.x = 1000;
        // Standing height on the floor: 1000 less the normal reach of 56 gives 944.
        PlayerState.y = 944;
        PlayerState.sinceRightPress = PlayerState.sinceLeftPress = 100;
        memset(PlayerShots, 0, sizeof PlayerShots);
        BladeAttack = {};
        ClearEffects();
        ForgetPlayerImages();
        LoadPlayerImages();
    }
    // One play frame: input, the character, the attacks, the effects.
    void Frame(std::initializer_list<int> keys = {}) {
        HoldKeys(keys);
        // Cleared before the step, so a request seen after Frame was made in that very frame.
        memset(SoundRequest, 0, sizeof SoundRequest);
        StepPlayer();
        UpdateEffects();
    }
    int ActiveShots() {
        int n = 0;
        for (const PlayerShot& s : PlayerShots)
            n += s.active == 1;
        return n;
    }
};

TEST_F(AttackTest, ChargeReleaseThresholds) {
    // Here held counts the frames with the key down, the press included. Up to 60 the release
    // fires nothing, 61 to 99 gives a stronger shot of the normal kind, and above 100 the big one.
    // Exactly 100 belongs to neither range and fires nothing.
    struct Case {
        int held;
        bool fires;
        int damage, kind, sound;
    } cases[] = {{60, false, 0, 0, 0},
                 {61, true, 5, 0, 0},
                 {99, true, 5, 0, 0},
                 {100, false, 0, 0, 0},
                 {101, true, 20, 1, 4}};
    for (const Case& c : cases) {
        SetUp();
        PlayerState.mode = ModeShot;
        Frame({ScanZ}); // the press fires a normal shot
        EXPECT_EQ(ActiveShots(), 1);
        EXPECT_EQ(PlayerShots[0].damage, 2);
        // Starts at 1 because the press above was already the first held frame: for held = 60 it
        // adds 59 more.
        for (int i = 1; i < c.held; i++)
            Frame({ScanZ});
        ASSERT_EQ(PlayerState.charge, c.held);
        // The press shot must be gone by now, or it would be counted as the release shot and be
        // read from slot 0 below.
        ASSERT_EQ(ActiveShots(), 0); // long gone past the screen's edge
        Frame();
        EXPECT_EQ(ActiveShots(), c.fires ? 1 : 0) << c.held;
        EXPECT_EQ(PlayerState.charge, 0) << c.held;
        if (c.fires) {
            const PlayerShot& s = PlayerShots[0];
            EXPECT_EQ(s.damage, c.damage) << c.held;
            EXPECT_EQ(s.kind, c.kind);
            EXPECT_EQ(s.radius, c.kind ? 60.0 : 20.0);
            EXPECT_EQ(SoundRequest[c.sound], 1) << c.held;
        }
    }
}

TEST_F(AttackTest, TwoShortHoldsFireOnlyTheirPresses) {
    PlayerState.mode = ModeShot;
    // Counts requests of sound 0, which a press and a release after 61 to 99 frames both make. If
    // the first hold's charge survived its release, the second would reach 80 and add a third.
    int fired = 0;
    for (int hold = 0; hold < 2; hold++) {
        for (int i = 0; i < 40; i++) {
            Frame({ScanZ});
            fired += SoundRequest[0];
        }
        Frame();
        fired += SoundRequest[0];
    }
    EXPECT_EQ(fired, 2);
}

TEST_F(AttackTest, ThreeShotsAtMostAndADueShotWaitsForASlot) {
    PlayerState.mode = ModeShot;
    // Each press needs a released frame after it, since holding the key does not fire again. The
    // fourth press finds three shots flying and adds none.
    for (int i = 0; i < 4; i++) {
        Frame({ScanZ});
        Frame();
    }
    EXPECT_EQ(ActiveShots(), 3);
    // A charged release while three shots fly: it waits, and leaves when a slot frees.
    for (PlayerShot& s : PlayerShots)
        s = {1, 1, 20, 2, 0, WorldView.CameraX + 300, 500, 20, 0};
    // Set by hand, with no key held in the next frame, so that frame counts as the release. The
    // three shots have a step of 0 and cannot leave by themselves.
    PlayerState.charge = 110;
    Frame();
    EXPECT_EQ(PlayerState.charge, 110);
    EXPECT_EQ(ActiveShots(), 3);
    // Only this slot is free, so the waiting shot must land in it and the charge is spent then.
    PlayerShots[1].active = 0;
    Frame();
    EXPECT_EQ(PlayerState.charge, 0);
    EXPECT_EQ(PlayerShots[1].kind, 1);
    EXPECT_EQ(PlayerShots[1].damage, 20);
}

TEST_F(AttackTest, ShotsLeaveAtTheirBounds) {
    // Each x has one step taken off, so the move lands on the limit or just beside it. Kind 0
    // going right from 1375 reaches 1390 and stays, while 1375.5 reaches 1390.5 and goes. For kind
    // 1 the right limit itself is already outside: 1427 reaches 1440 and goes.
    struct Case {
        int kind;
        bool right;
        double x;
        bool stays;
    } cases[] = {{0, true, 700 + 690 - 15, true},       {0, true, 700 + 690 - 15 + 0.5, false},
                 {0, false, 700 - 50 + 15, true},       {0, false, 700 - 50 + 15 - 0.5, false},
                 {1, true, 700 + 740 - 13 - 0.5, true}, {1, true, 700 + 740 - 13, false},
                 {1, false, 700 - 100 + 13, true},      {1, false, 700 - 100 + 13 - 0.5, false}};
    for (const Case& c : cases) {
        PlayerShots[0] = {1,  (unsigned char)c.right, 20, 2, c.kind, c.x, 500,
                          20, c.kind ? 13.0 : 15.0};
        UpdatePlayerShots();
        EXPECT_EQ(PlayerShots[0].active == 1, c.stays) << c.kind << " " << c.x;
    }
    // At x 1000 the shot is well within both limits, so only the -3 can remove it.
    PlayerShots[0] = {1, 1, 20, -3, 0, 1000, 500, 20, 15};
    UpdatePlayerShots();
    EXPECT_EQ(PlayerShots[0].active, 0); // spent
}

TEST_F(AttackTest, SwingBoxesStayWhereTheSwingBegan) {
    PlayerState.x = 1000;
    PlayerState.y = 500;
    // A floor at 556 lets the character stand at y 500, again 56 above it.
    TerrainTable[0] = MakeSegment(0, 556, 20000, 556);
    PlayerState.facingRight = 1;
    Frame({ScanZ});
    EXPECT_EQ(SoundRequest[18], 1);
    const HitBox f = BladeAttack.frontBox, a = BladeAttack.arcBox;
    EXPECT_EQ(f.left, 1050);
    EXPECT_EQ(f.top, 450);
    EXPECT_EQ(f.right, 1120);
    EXPECT_EQ(f.bottom, 540);
    EXPECT_EQ(a.left, 970);
    EXPECT_EQ(a.bottom, 450);
    EXPECT_EQ(BladeAttack.counter, 1);
    EXPECT_EQ(PlayerState.action, ActSwing);
    // Carried away (a knock-back, a fall), the character leaves the boxes where they were.
    for (int i = 2; i <= 10; i++) {
        // Boxes that followed the character would show at once: on frame 2 x is 1060, which would
        // put the front box's left edge at 1110 instead of 1050.
        PlayerState.x = 1000 + 30 * i;
        PlayerState.y = 500 - 20 * i;
        Frame();
        EXPECT_EQ(BladeAttack.counter, i);
        EXPECT_EQ(BladeAttack.frontBox.left, 1050) << "frame " << i;
        EXPECT_EQ(BladeAttack.frontBox.top, 450) << "frame " << i;
        EXPECT_EQ(BladeAttack.arcBox.left, 970) << "frame " << i;
        EXPECT_EQ(BladeAttack.arcBox.top, 430) << "frame " << i;
    }
    // The swing lasts ten frames; the eleventh ends it and returns the character to standing.
    Frame();
    EXPECT_EQ(BladeAttack.active, 0);
    EXPECT_EQ(PlayerState.action, ActStand);
    // The super form, standing still at (2000, 500) facing left: no head box, a front box from
    // the centre reaching 120 pixels ahead, 50 above and 120 below.
    SuperForm.active = 1;
    ResetPlayer();
    PlayerState.x = 2000;
    PlayerState.y = 500;
    PlayerState.facingRight = 0;
    Frame({ScanZ});
    EXPECT_EQ(BladeAttack.arcBox.right, 0);
    EXPECT_EQ(BladeAttack.frontBox.left, 1880);
    EXPECT_EQ(BladeAttack.frontBox.top, 450);
    EXPECT_EQ(BladeAttack.frontBox.right, 2000);
    EXPECT_EQ(BladeAttack.frontBox.bottom, 620);
    EXPECT_EQ(SoundRequest[17], 1);
    SuperForm.active = 0;
}

TEST_F(AttackTest, SwitchingToShotsCancelsTheSwing) {
    // No mode is set first: the starting mode is the blade, so this key swings instead of
    // shooting.
    Frame({ScanZ});
    ASSERT_EQ(BladeAttack.active, 1);
    Frame({ScanLeftCtrl});
    EXPECT_EQ(BladeAttack.active, 0);
    EXPECT_EQ(PlayerState.mode, ModeShot);
}

TEST_F(AttackTest, BombTimeline) {
    PlayerState.bombs = 1;
    Frame({ScanLeftShift});
    EXPECT_EQ(BombState.active, 1);
    EXPECT_EQ(BombState.timer, 1);
    EXPECT_EQ(PlayerState.bombs, 0);
    EXPECT_EQ(ScreenBrightness, 225);
    EXPECT_EQ(PlayerState.state, PlayerInvincible);
    EXPECT_EQ(SoundRequest[13], 1);
    int cutIns = 0, punches = 0;
    for (const EffectSlot& e : EffectPool) {
        cutIns += e.active && e.kind == EffectCutIn;
        punches += e.active && e.kind == EffectBombPunch;
    }
    EXPECT_EQ(cutIns, 1);
    EXPECT_EQ(punches, 0);
    // The press frame was timer 1, so t is the timer's value after each call. The punch effect and
    // its sound come at 51.
    for (int t = 2; t <= 51; t++)
        Frame();
    EXPECT_EQ(BombState.timer, 51);
    EXPECT_EQ(SoundRequest[28], 1);
    for (const EffectSlot& e : EffectPool)
        punches += e.active && e.kind == EffectBombPunch;
    EXPECT_EQ(punches, 1);
    // The bomb is still active at timer 200 and ends in the frame after it.
    for (int t = 52; t <= 200; t++)
        Frame();
    EXPECT_EQ(BombState.active, 1);
    Frame();
    EXPECT_EQ(BombState.active, 0);
    EXPECT_EQ(ScreenBrightness, 255);
    EXPECT_EQ(PlayerState.state, PlayerNormal);
    Frame();
    Frame({ScanLeftShift}); // no bombs left
    EXPECT_EQ(BombState.active, 0);
}

TEST_F(AttackTest, SuperFormAlternatesThenLastsThenEnds) {
    StartSuperForm();
    EXPECT_EQ(Music.cue, MusicSuperLoad);
    std::vector<int> states;
    for (int f = 1; f <= 9; f++) {
        Frame();
        states.push_back(PlayerState.state);
    }
    // The state changes on frames 3, 6 and 9, so the first run is two frames long and the later
    // ones three.
    EXPECT_EQ(states, (std::vector<int>{1, 1, 4, 4, 4, 1, 1, 1, 4}));
    for (int f = 10; f <= 1200; f++)
        Frame();
    EXPECT_EQ(PlayerState.state, PlayerBig);
    EXPECT_EQ(PlayerState.reach, 128.0);
    // Frame 1200 is the last one in the form; this one ends it and restores the normal size.
    Frame();
    EXPECT_EQ(SuperForm.active, 0);
    EXPECT_EQ(PlayerState.state, PlayerNormal);
    EXPECT_EQ(PlayerState.reach, 56.0);
    EXPECT_EQ(PlayerState.width, 60.0);
}

TEST_F(AttackTest, ANewGameStartsWithoutBombOrSuperForm) {
    BombState = {1, 80};
    SuperForm = {1, 300};
    GameScene = SceneReset;
    // Runs a whole game frame, because the reset is a scene and Frame only steps play.
    RunFrame();
    EXPECT_EQ(BombState.active, 0);
    EXPECT_EQ(SuperForm.active, 0);
}

TEST_F(AttackTest, ChargeSoundParticlesAndGlowKeepTheirTimes) {
    PlayerState.mode = ModeShot;
    PlayerState.counter = 0;
    std::vector<int> sounds, glows, smallParticles, bigParticles;
    // Effects stay active here, so without this mark a slot would be recorded again on every later
    // frame.
    bool seen[EffectCapacity] = {};
    // Held from frame 1: in frame n the charge and the character's counter are both n. The
    // effects are not updated, so that every particle stays where it can be counted.
    for (int n = 1; n <= 130; n++) {
        HoldKeys({ScanZ});
        memset(SoundRequest, 0, sizeof SoundRequest);
        StepPlayer();
        ASSERT_EQ(PlayerState.charge, n);
        if (SoundRequest[9])
            sounds.push_back(n);
        for (int i = 0; i < EffectCapacity; i++) {
            const EffectSlot& e = EffectPool[i];
            if (!e.active || seen[i])
                continue;
            seen[i] = true;
            if (e.kind == EffectChargeGlow)
                glows.push_back(n);
            else if (e.kind == EffectChargeParticle)
                (e.speed == 2.4 ? smallParticles : bigParticles).push_back(n);
        }
    }
    EXPECT_EQ(sounds, (std::vector<int>{30, 60, 90, 120}));
    EXPECT_EQ(glows, (std::vector<int>{100}));
    std::vector<int> small, big;
    // The first multiple of 4 above 10 is 12, and the last small particle comes at 96. Frame 100
    // brings the glow instead, and the big ones start at 104.
    for (int n = 12; n < 100; n += 4)
        small.push_back(n); // every fourth frame once the charge passes 10
    for (int n = 104; n <= 130; n += 4)
        big.push_back(n); // none at exactly 100
    EXPECT_EQ(smallParticles, small);
    EXPECT_EQ(bigParticles, big);
}
