// A fresh game for each test: the fake kit cleared and every shell record at its start value.
#pragma once

#include "kit/fake_kit.h"
#include "shell/game.h"
#include "support/game_state_reset.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test in a fresh folder of its own: the frame log is written to the working folder.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::path dir = std::filesystem::path(PAKUSO_TEST_TMP) /
                                    (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir); // what an earlier run of the test left
        std::filesystem::create_directories(dir);
        if (chdir(dir.c_str()) != 0)
            FAIL() << "cannot enter " << dir;
        FakeKitReset();
        ResetGameState();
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
