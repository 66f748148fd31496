// A fresh game for each test: the fake kit cleared and every shell record at its start value.
#pragma once

#include "game_state/player.h"
#include "game_state/shell.h"
#include "game_state/sound.h"
#include "game_state/stage.h"
#include "kit/fake_kit.h"
#include "player/player.h"
#include "shell/game.h"
#include "shell/input.h"
#include "shell/pacing.h"
#include "shell/scenes.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test in a folder of its own: the frame log is written to the working folder.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::path dir = std::filesystem::path(PAKUSO_TEST_TMP) /
                                    (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::create_directories(dir);
        if (chdir(dir.c_str()) != 0)
            FAIL() << "cannot enter " << dir;
        FakeKitReset();
        ResetShellState();
        ResetPacing();
        ResetInputState();
        ResetPlayer();
        SetDefaultButtonMap();
        memset(TerrainTable, 0, sizeof TerrainTable);
        TerrainCount = 0;
        WorldView = {20480, 5760, 0.0, 0.0, 320, 240};
        Music = {0, KitInvalidHandle, 10};
        BombState = {0, 0};
        SuperForm = {0, 0};
        FrameEndHook = nullptr;
    }
    void TearDown() override {
        FrameEndHook = nullptr;
        ResetPacing();
    }

    // Runs one frame whose work takes workMs on the fake clock.
    void RunFrame(int workMs = 1) {
        FakeKit.nowMs += workMs;
        ASSERT_EQ(GameRunFrame(), 1);
    }
};
