// What every fuzz target shares: a data folder of its own that the game's file reading finds the
// input in, a fresh game for each input, and frames of play to run on what was loaded.
#pragma once

#include "fuzz_files.h"

#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "game/game.h"
#include "game/pacing.h"
#include "game/scenes.h"
#include "game/sound.h"
#include "game_state/sound.h"
#include "input/input.h"
#include "item/item.h"
#include "kit/fake_kit.h"
#include "player/player.h"
#include "story/story.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The fake kit cleared and silent, every game record at its start.
inline void FreshGame() {
    FuzzFolder();
    FakeKitReset();
    FakeKit.quiet = true;
    ResetGame();
}

// Holds the keys of frame f: the held ones, and the tapped one every other frame.
inline void HoldKeys(int f, std::initializer_list<int> held, int tap) {
    memset(FakeKit.keys, 0, sizeof FakeKit.keys);
    for (int k : held)
        FakeKit.keys[k] = 1;
    if (tap >= 0 && f % 2 == 0)
        FakeKit.keys[tap] = 1;
    UpdateKeyState();
    UpdatePadState();
}

// Frames of the given scene's work as the main loop runs them, with keys held; a key in tap is
// pressed every other frame.
inline void RunFrames(int frames, int scene, std::initializer_list<int> held = {}, int tap = -1) {
    for (int f = 0; f < frames; f++) {
        GameScene = scene;
        HoldKeys(f, held, tap);
        memset(SoundRequest, 0, sizeof SoundRequest);
        RunSceneWork();
        UpdateMusic();
        PlayRequestedSounds();
    }
}

// Frames of play or of a boss fight without their drawing (a target draws where its data reaches
// the drawing: drawing every frame was a third of a run).
inline void UpdateFrames(int frames, bool bossFight, std::initializer_list<int> held = {},
                         int tap = -1) {
    for (int f = 0; f < frames; f++) {
        HoldKeys(f, held, tap);
        if (bossFight)
            UpdateBossFight();
        else
            UpdatePlay();
    }
}
