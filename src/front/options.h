// The command line of the game (pakuso) and of the headless driver (pakuso-headless): one table
// of options and one parser; each program takes the options that mean something to it.
#pragma once

#include "game/game.h"
#include "kit/kit_host.h"

#include <string>
#include <vector>

// The game, the headless driver, the renderer race (the driver's options and --draw-bench), and
// the game in a web page (its options come from the page's address).
enum OptionProgram { ProgramGame = 1, ProgramHeadless = 2, ProgramDrawBench = 4, ProgramWeb = 8 };

struct ScreenshotRequest {
    int frame;
    std::string path;
};

struct GameOptions {
    OptionProgram program = ProgramGame; // the program whose command line this is
    // Both programs.
    std::string dataFolder;
    std::vector<std::string> mods; // --mod, highest first: laid over the data folder
    std::string language;          // --language: auto, ja or en ("" not given)
    int startStage = -1;           // practice: straight into this stage
    bool startAtBoss = false;      // ... at its boss
    bool checkData = false; // check the data folder (checkFolder, else the usual one) and end
    std::string checkFolder;
    bool help = false, version = false;
    bool numbersDigest = false; // --numbers-digest
    // The game.
    int renderer = KitHostRendererAuto; // who draws (kit_host.h)
    int drawThreads = 0;                // the CPU renderer's threads; 0 as the machine has
    ScreenMode screenMode = ScreenModeAsk;
    std::string recordPath;
    std::string replayPath;
    bool desktop = false; // started from the desktop entry: the frame log goes to the state folder
    std::string frameLogPath;   // --frame-log: where the frame log goes ("" its usual place)
    bool showSettings = false;  // print the settings file's path and values, and end
    bool resetSettings = false; // write the default settings file, and end
    // The headless driver.
    long long frames = -1; // -1: until the game quits
    std::string inputPath; // an input script or a recording
    unsigned seed = 20261213;
    bool seedGiven = false;
    std::vector<ScreenshotRequest> shots;
    std::string tracePath;
    int bossLife = -1;    // when a boss fight begins, the boss's life (for benchmarks and tests)
    bool devView = false; // the developer view on from the start
    bool watch = false;   // the stage read again when one of its files changes
    bool bench = false;
    std::vector<int> drawBenchFrames; // frames whose draw calls the renderers race on
    int drawBenchRounds = 200;        // ... so many times each
    std::vector<int> captureFrames;   // the web page: frames whose pixels go to the page (tests)
    bool autopilot = false;           // the autopilot plays from the splash to the ending
    int soakCycles = 0; // the soak player plays this many cycles, then the driver ends
    std::string soakShot;
};

// False with a one-line message for an unknown option, a missing or bad value, or options that
// do not go together.
bool ParseOptions(int argc, char** argv, OptionProgram program, GameOptions* options,
                  std::string* error);
// The usage text of a program, one option a line.
std::string OptionsUsage(OptionProgram program);
// "pakuso 1.2.3"
const char* GameVersion();
// "pakuso", "pakuso-headless", "pakuso-drawbench", "pakuso-web".
const char* ProgramName(OptionProgram program);
