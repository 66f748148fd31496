// Command-line options of the headless driver.
#pragma once

#include <string>
#include <vector>

struct ScreenshotRequest {
    int frame;
    std::string path;
};

struct HeadlessOptions {
    long long frames = -1; // -1: until the game quits
    std::string inputPath;
    unsigned seed = 20261213;
    std::string dataFolder;
    std::vector<ScreenshotRequest> shots;
    std::string tracePath;
    int startStage = -1;
    bool startAtBoss = false;
    int bossLife = -1; // when the boss fight begins, the boss's life (for benchmarks and tests)
    bool bench = false;
    int soakCycles = 0; // the soak player plays this many cycles, then the driver ends
    std::string soakShot;
};

// False with a message for a bad option.
bool ParseHeadlessOptions(int argc, char** argv, HeadlessOptions* options, std::string* error);
extern const char* HeadlessUsage;
