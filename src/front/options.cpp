#include "front/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef PAKUSO_VERSION
#define PAKUSO_VERSION "0.0.0"
#endif

const char* ProgramName(OptionProgram program) {
    return program == ProgramGame       ? "pakuso"
           : program == ProgramHeadless ? "pakuso-headless"
           : program == ProgramWeb      ? "pakuso-web"
                                        : "pakuso-drawbench";
}

const char* GameVersion() {
    return PAKUSO_VERSION;
}

namespace {

struct OptionRow {
    const char* name;
    const char* value; // the value's name in the usage, null for a flag
    int programs;      // OptionProgram bits
    const char* help;
};

const OptionRow Options[] = {
    {"--help", nullptr, ProgramGame | ProgramHeadless, "show this and end"},
    {"--version", nullptr, ProgramGame | ProgramHeadless, "show the version and end"},
    {"--window", nullptr, ProgramGame, "play in a window, without the screen-mode question"},
    {"--fullscreen", nullptr, ProgramGame, "play full screen, without the screen-mode question"},
    {"--data", "DIR", ProgramGame | ProgramHeadless,
     "the data folder (DIR itself, or DIR/dat when there is one)"},
    {"--start", "S", ProgramGame | ProgramHeadless | ProgramWeb,
     "practice: play stage S (0-4) from its start"},
    {"--start-boss", "S", ProgramGame | ProgramHeadless | ProgramWeb,
     "practice: stand at stage S's arena, so its boss comes at once"},
    {"--record", "FILE", ProgramGame | ProgramHeadless,
     "keep the run in FILE, to be played again with --replay or --input"},
    {"--replay", "FILE", ProgramGame, "play a recording back (then the keyboard takes over)"},
    {"--check-data", "[DIR]", ProgramGame | ProgramHeadless,
     "check every data file as the game reads it, report problems and end"},
    {"--renderer", "cpu|gpu", ProgramGame,
     "draw with the game's own CPU renderer, or with SDL's renderer on the GPU; chosen by itself "
     "otherwise"},
    {"--renderer", "cpu|sdl", ProgramHeadless,
     "draw with the game's own CPU renderer (the default) or SDL's software renderer"},
    {"--threads", "N", ProgramGame | ProgramHeadless,
     "the CPU renderer draws on N threads (1 to 8; by default PAKUSO_THREADS, else one a core, "
     "at most 4)"},
    {"--desktop", nullptr, ProgramGame,
     "started from the desktop menu: the frame log goes to $XDG_STATE_HOME/pakuso"},
    {"--frame-log", "FILE", ProgramGame | ProgramHeadless,
     "write the frame log (one line a frame: its place in the second, its wait) to FILE"},
    {"--settings", nullptr, ProgramGame,
     "print the settings file's path and every setting in force, and end"},
    {"--reset-settings", nullptr, ProgramGame,
     "write the settings file again with the defaults, and end"},
    {"--frames", "N", ProgramHeadless, "run exactly N frames, then end"},
    {"--input", "FILE", ProgramHeadless | ProgramWeb,
     "scripted input, or a recording made with --record"},
    {"--seed", "N", ProgramHeadless | ProgramWeb, "seed of the random generator"},
    {"--shot", "F:PATH", ProgramHeadless, "write frame F to a PNG file (repeatable)"},
    {"--trace", "PATH", ProgramHeadless, "write one JSON object per frame"},
    {"--boss-life", "N", ProgramHeadless | ProgramWeb,
     "whenever a boss fight begins, set the boss's life"},
    {"--capture", "F[,F...]", ProgramWeb, "hand these frames' pixels to the page (tests)"},
    {"--bench", nullptr, ProgramHeadless, "print frame times and peak memory at the end"},
    {"--bench", nullptr, ProgramWeb, "keep each frame's drawing time for the page"},
    {"--draw-bench", "F[,F...]", ProgramDrawBench,
     "replay the draw calls of frame F through both renderers, many times, and compare"},
    {"--autopilot", nullptr, ProgramHeadless,
     "play the whole game by itself (or from --start), to the ending, and report"},
    {"--soak", "CYCLES", ProgramHeadless, "play by itself over and over, checking memory"},
    {"--soak-shot", "PATH", ProgramHeadless, "with --soak: a screenshot of the last stage entry"},
};

// The race takes every option of the driver besides its own.
bool Takes(const OptionRow& row, OptionProgram program) {
    int programs = row.programs;
    if (programs & ProgramHeadless)
        programs |= ProgramDrawBench;
    return (programs & program) != 0;
}

const OptionRow* FindOption(const std::string& name, OptionProgram program) {
    for (const OptionRow& row : Options)
        if (name == row.name && Takes(row, program))
            return &row;
    return nullptr;
}

bool ParseNumber(const char* text, long long low, long long high, long long* value) {
    if (!text || !*text)
        return false;
    char* end = nullptr;
    errno = 0;
    long long v = strtoll(text, &end, 10);
    if (errno != 0 || *end != 0 || v < low || v > high)
        return false;
    *value = v;
    return true;
}

// "F[,F...]": frame numbers from first on.
bool ParseFrameList(const std::string& list, int first, std::vector<int>* frames) {
    size_t at = 0;
    while (at <= list.size()) {
        size_t comma = list.find(',', at);
        std::string one =
            list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        long long n = 0;
        if (!ParseNumber(one.c_str(), first, 100000000, &n))
            return false;
        frames->push_back((int)n);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return true;
}

// Stores one option's value; false with a message when the value is bad.
bool Store(const std::string& option, const char* value, GameOptions* o, std::string* error) {
    long long n = 0;
    auto number = [&](long long low, long long high, const char* what) {
        if (ParseNumber(value, low, high, &n))
            return true;
        *error = option + " takes " + what;
        return false;
    };
    if (option == "--data") {
        o->dataFolder = value;
    } else if (option == "--start" || option == "--start-boss") {
        if (!number(0, 4, "a stage from 0 to 4"))
            return false;
        if (o->startStage >= 0) {
            *error = "--start and --start-boss are given only once";
            return false;
        }
        o->startStage = (int)n;
        o->startAtBoss = option == "--start-boss";
    } else if (option == "--record") {
        o->recordPath = value;
    } else if (option == "--replay") {
        o->replayPath = value;
    } else if (option == "--draw-bench" || option == "--capture") {
        bool bench = option == "--draw-bench";
        if (!ParseFrameList(value, bench ? 1 : 0,
                            bench ? &o->drawBenchFrames : &o->captureFrames)) {
            *error = option + (bench ? " takes frame numbers from 1, separated by commas"
                                     : " takes frame numbers, separated by commas");
            return false;
        }
    } else if (option == "--renderer") {
        // The game names SDL's renderer after where it draws (the GPU); the driver's is always
        // SDL's software one.
        const char* sdlName = o->program == ProgramGame ? "gpu" : "sdl";
        std::string name = value;
        if (name == "cpu") {
            o->renderer = KitHostRendererCpu;
        } else if (name == sdlName) {
            o->renderer = KitHostRendererSdl;
        } else {
            *error = std::string("--renderer takes cpu or ") + sdlName;
            return false;
        }
    } else if (option == "--frame-log") {
        if (!*value) {
            *error = "--frame-log needs a file";
            return false;
        }
        o->frameLogPath = value;
    } else if (option == "--threads") {
        if (!number(1, 8, "a number of threads from 1 to 8"))
            return false;
        o->drawThreads = (int)n;
    } else if (option == "--frames") {
        if (!number(0, 100000000, "a whole number of frames"))
            return false;
        o->frames = n;
    } else if (option == "--input") {
        o->inputPath = value;
    } else if (option == "--seed") {
        if (!number(0, 4294967295LL, "a whole number from 0 to 4294967295"))
            return false;
        o->seed = (unsigned)n;
        o->seedGiven = true;
    } else if (option == "--shot") {
        const char* colon = strchr(value, ':');
        std::string frame = colon ? std::string(value, colon - value) : "";
        if (!colon || !ParseNumber(frame.c_str(), 0, 100000000, &n) || !colon[1]) {
            *error = "--shot takes FRAME:PATH";
            return false;
        }
        o->shots.push_back({(int)n, colon + 1});
    } else if (option == "--trace") {
        o->tracePath = value;
    } else if (option == "--boss-life") {
        if (!number(0, 100000, "a whole number of life points"))
            return false;
        o->bossLife = (int)n;
    } else if (option == "--soak") {
        if (!number(1, 100000, "a number of cycles from 1 to 100000"))
            return false;
        o->soakCycles = (int)n;
    } else if (option == "--soak-shot") {
        o->soakShot = value;
    }
    return true;
}

bool CheckTogether(const GameOptions& o, std::string* error) {
    if (o.soakCycles > 0 && (o.startStage >= 0 || !o.inputPath.empty())) {
        *error = "--soak plays by itself: it takes no --input, --start or --start-boss";
        return false;
    }
    if (o.autopilot && (o.soakCycles > 0 || !o.inputPath.empty())) {
        *error = "--autopilot plays by itself: it takes no --soak or --input";
        return false;
    }
    if (!o.soakShot.empty() && o.soakCycles == 0) {
        *error = "--soak-shot goes with --soak";
        return false;
    }
    return true;
}

} // namespace

bool ParseOptions(int argc, char** argv, OptionProgram program, GameOptions* options,
                  std::string* error) {
    options->program = program;
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        std::string inlineValue;
        bool hasInline = false;
        size_t equals = option.find('=');
        if (option.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = option.substr(equals + 1); // --data=DIR
            option.erase(equals);
            hasInline = true;
        }
        const OptionRow* row = FindOption(option, program);
        if (!row) {
            *error = "unknown option " + option;
            return false;
        }
        if (option == "--help" || option == "--version" || option == "--window" ||
            option == "--fullscreen" || option == "--bench" || option == "--autopilot" ||
            option == "--desktop" || option == "--settings" || option == "--reset-settings") {
            if (hasInline) {
                *error = option + " takes no value";
                return false;
            }
            options->help |= option == "--help";
            options->version |= option == "--version";
            if (option == "--window" || option == "--fullscreen")
                options->screenMode = option == "--window" ? ScreenModeWindow : ScreenModeFull;
            options->bench |= option == "--bench";
            options->autopilot |= option == "--autopilot";
            options->desktop |= option == "--desktop";
            options->showSettings |= option == "--settings";
            options->resetSettings |= option == "--reset-settings";
            continue;
        }
        if (option == "--check-data") {
            // The folder is optional: the next word, unless it is another option.
            options->checkData = true;
            if (hasInline)
                options->checkFolder = inlineValue;
            else if (i + 1 < argc && argv[i + 1][0] != '-')
                options->checkFolder = argv[++i];
            continue;
        }
        const char* value = hasInline ? inlineValue.c_str() : i + 1 < argc ? argv[++i] : nullptr;
        if (!value) {
            *error = option + " needs a value";
            return false;
        }
        if (!Store(option, value, options, error))
            return false;
    }
    return CheckTogether(*options, error);
}

std::string OptionsUsage(OptionProgram program) {
    std::string text = std::string("usage: ") + ProgramName(program) + " [OPTION]...\n";
    for (const OptionRow& row : Options) {
        if (!Takes(row, program))
            continue;
        std::string left =
            std::string("  ") + row.name + (row.value ? " " : "") + (row.value ? row.value : "");
        left.resize(left.size() < 24 ? 24 : left.size() + 1, ' ');
        text += left + row.help + "\n";
    }
    return text;
}
