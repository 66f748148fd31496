// What every fuzz target shares: a data folder of its own that the game's file reading finds the
// input in, a fresh game for each input, and frames of play to run on what was loaded.
#pragma once

#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "kit/fake_kit.h"
#include "player/player.h"
#include "shell/scenes.h"
#include "support/game_state_reset.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A private folder holding dat/ and its sub-folders, made once per process. The process stays in
// its working folder: libFuzzer reads and writes the corpus there.
inline const std::string& FuzzFolder() {
    static std::string folder;
    if (!folder.empty())
        return folder;
    char name[] = "/tmp/pakuso-fuzz-XXXXXX";
    if (!mkdtemp(name))
        abort();
    folder = name;
    for (const char* sub :
         {"/dat", "/dat/csv", "/dat/mapdat", "/dat/blockmat", "/dat/img", "/dat/se", "/dat/bgm"})
        mkdir((folder + sub).c_str(), 0700);
    KitSetDataFolder((folder + "/dat").c_str());
    return folder;
}

// Writes the input as a data file ("dat/..." as the game names it).
inline void WriteDataFile(const char* path, const uint8_t* data, size_t size) {
    std::string full = FuzzFolder() + "/" + path;
    FILE* f = fopen(full.c_str(), "wb");
    if (!f)
        abort();
    if (size > 0 && fwrite(data, 1, size, f) != size)
        abort();
    fclose(f);
}

// The fake kit cleared and silent, every game record at its start.
inline void FreshGame() {
    FuzzFolder();
    FakeKitReset();
    FakeKit.quiet = true;
    ResetGameState();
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

// Frames of play or of a boss fight without their drawing (the scene's updates in the order the
// scene runs them), then one frame drawn: for targets whose tables are used by the updates.
inline void UpdateFrames(int frames, bool bossFight, std::initializer_list<int> held = {},
                         int tap = -1) {
    for (int f = 0; f < frames; f++) {
        HoldKeys(f, held, tap);
        UpdatePlayer();
        UpdatePlayerAttacks();
        if (bossFight) {
            UpdateBoss();
            UpdateBossBullets();
        } else {
            ActivateEnemies();
            UpdateEnemies();
            DespawnEnemies();
            UpdateEnemyBoxes();
            CheckEnemyHits();
            CheckEnemyDeaths();
            UpdateEnemyBullets();
        }
        UpdateEffects();
    }
    DrawStageView();
}
