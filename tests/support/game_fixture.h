// A fresh game for each test: the fake kit cleared and the whole game reset (ResetGame), in a
// folder of its own. Includes the game's modules most tests use.
#pragma once

#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "game/game.h"
#include "game/pacing.h"
#include "game/pause.h"
#include "game/scenes.h"
#include "game/screens.h"
#include "game/sound.h"
#include "game_state/boss.h"
#include "game_state/flow.h"
#include "game_state/item.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "game_state/stage.h"
#include "game_state/texts.h"
#include "input/bindings.h"
#include "input/input.h"
#include "item/item.h"
#include "kit/fake_kit.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "player/player.h"
#include "story/story.h"
#include "support/world.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <string>

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test in a fresh folder of its own: the frame log is written to the working folder.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::path dir = std::filesystem::path(PAKUSO_TEST_TMP) /
                                    (std::string(info->test_suite_name()) + "." + info->name());
        // Out of the folder first (a test may set up again): Windows removes no working folder.
        std::filesystem::create_directories(PAKUSO_TEST_TMP);
        std::filesystem::current_path(PAKUSO_TEST_TMP);
        std::filesystem::remove_all(dir); // what an earlier run of the test left
        std::filesystem::create_directories(dir);
        std::error_code entered;
        std::filesystem::current_path(dir, entered);
        if (entered)
            FAIL() << "cannot enter " << dir;
        FakeKitReset();
        ResetGame();
        LanguageInForce = LanguageJapanese; // the game's own, as a run starts without --language
        KitSetDataLayers(nullptr, 0);
    }

    void TearDown() override {
        KitSetDataFolder(nullptr);
        ResetPacing();
    }

    // A data folder of the test's own ("dat" in the test's folder) with these folders in it; the
    // kit reads from it until the test ends.
    std::filesystem::path dat;
    void UsePrivateData(std::initializer_list<const char*> folders) {
        dat = std::filesystem::current_path() / "dat";
        for (const char* folder : folders)
            std::filesystem::create_directories(dat / folder);
        KitSetDataFolder(dat.string().c_str());
    }

    // Reads a frame's input (key and pad hold counters) with exactly these keys down.
    void HoldKeys(std::initializer_list<int> keys = {}) {
        memset(FakeKit.keys, 0, sizeof FakeKit.keys);
        for (int k : keys)
            FakeKit.keys[k] = 1;
        UpdateKeyState();
        UpdatePadState();
    }

    // One frame with these keys and pad buttons held.
    void Step(std::initializer_list<int> keys = {}, int padBits = 0) {
        memset(FakeKit.keys, 0, sizeof FakeKit.keys);
        for (int k : keys)
            FakeKit.keys[k] = 1;
        FakeKit.padBits = padBits;
        GameStepFrame();
    }

    // Presses and lets go, a frame each, word by word: a key's name ("z", "down", "f1") or a pad
    // button ("pad:a", "pad:down"); the game's whole frame runs (GameStepFrame).
    void Play(const std::string& words) {
        std::stringstream in(words);
        for (std::string word; in >> word;) {
            if (word.rfind("pad:", 0) == 0) {
                std::string name = word.substr(4);
                const char* directions[4] = {"down", "left", "right", "up"}; // bits 0 to 3
                int bit = PadButtonOfName(name);
                for (int d = 0; d < 4; d++)
                    if (name == directions[d])
                        bit = d;
                ASSERT_GE(bit, 0) << word;
                Step({}, 1 << bit);
            } else {
                int key = ScanCodeOfName(word.c_str());
                ASSERT_GE(key, 0) << word;
                Step({key});
            }
            Step();
        }
    }

    // Runs one frame whose work takes workMs on the fake clock; the scene whose work ran.
    int RunFrame(int workMs = 1) {
        FakeKit.nowMs += workMs;
        FrameReport report = {-1, 0, 0, 0};
        EXPECT_TRUE(GameRunFrame(&report));
        return report.sceneRan;
    }
};
