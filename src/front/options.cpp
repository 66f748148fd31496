/*
 * Turns the words of a command line into a filled GameOptions, and prints the usage text from the
 * same table. ParseOptions goes through the words from left to right: FindOption picks the row by
 * name and program, ValueOf takes the value from behind the '=' or from the next word, and the
 * row's store checks it and writes it. CheckTogether comes last, because a combination can be
 * judged only when every option is stored. A failure returns false with a message and leaves the
 * options partly filled.
 */
#include "front/options.h"

#include "game_state/languages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#ifndef PAKUSO_VERSION
// A definition made before this point, such as one given by the build, wins over this one.
#define PAKUSO_VERSION "0.0.0"
#endif

// The value is compared whole, not bit by bit, so it must be one program: a mix of bits would fall
// through to the last name.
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

// Writes value only on success, so a caller's default survives a bad text. Base 10 is fixed: "010"
// is ten, and "0x10" stops at the x and is refused.
bool ParseNumber(const char* text, long long low, long long high, long long* value) {
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an error left by an
    // earlier call would make a good number look bad.
    errno = 0;
    long long v = strtoll(text, &end, 10);
    // A non-zero *end catches both "12x", stopped at the x, and "abc", where end stays at the
    // start. Empty text would pass this test as 0, which is why it is refused above.
    if (errno != 0 || *end != 0 || v < low || v > high)
        return false;
    *value = v;
    return true;
}

// "F[,F...]": frame numbers from first on.
bool ParseFrameList(const std::string& list, int first, std::vector<int>* frames) {
    size_t at = 0;
    // The test is <= so that a comma at the end is refused: for "3," the second round has at ==
    // size, an empty item, and ParseNumber fails. An empty list fails the same way in its first
    // round.
    while (at <= list.size()) {
        size_t comma = list.find(',', at);
        std::string one =
            list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        long long n = 0;
        if (!ParseNumber(one.c_str(), first, 100000000, &n))
            return false;
        // Order and duplicates are kept, and the upper bound of 100000000 fits an int. Frames read
        // before a bad item stay in the vector.
        frames->push_back((int)n);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return true;
}

// What an option does with its value (null for a flag): false, with why, when the value is bad.
typedef bool (*OptionStore)(const char* value, GameOptions* o, std::string* error);

// The option's value as a number from low to high, or why not ("OPTION takes WHAT").
bool NumberOf(const char* option, const char* value, long long low, long long high,
              const char* what, long long* n, std::string* error) {
    if (ParseNumber(value, low, high, n))
        return true;
    *error = std::string(option) + " takes " + what;
    return false;
}

// Serves both --start and --start-boss: they share startStage, and the option's name decides where
// in the stage play begins.
bool StoreStart(const char* option, const char* value, GameOptions* o, std::string* error) {
    long long n = 0;
    if (!NumberOf(option, value, 0, 4, "a stage from 0 to 4", &n, error))
        return false;
    // -1 means not given, so stage 0 counts as given. Either option after the other, or the same
    // one twice, ends here.
    if (o->startStage >= 0) {
        *error = "--start and --start-boss are given only once";
        return false;
    }
    o->startStage = (int)n;
    o->startAtBoss = strcmp(option, "--start-boss") == 0;
    return true;
}

bool StoreLanguage(const char* value, GameOptions* o, std::string* error) {
    // The data's languages are known once its folder is: a code is checked against them then.
    if (strcmp(value, "auto") != 0 && !IsLanguageCode(value)) {
        *error = "--language takes auto or a language's code (" + LanguageCodesText("").substr(2) +
                 " or the data's own)";
        return false;
    }
    o->language = value;
    return true;
}

// The game names SDL's renderer after where it draws (the GPU); the driver's is always SDL's
// software one.
bool StoreRenderer(const char* value, GameOptions* o, std::string* error) {
    // Depends on o->program, which ParseOptions sets before it calls a store. The renderer race is
    // not ProgramGame, so it takes "sdl" like the driver.
    const char* sdlName = o->program == ProgramGame ? "gpu" : "sdl";
    if (strcmp(value, "cpu") == 0) {
        o->renderer = KitHostRendererCpu;
    } else if (strcmp(value, sdlName) == 0) {
        o->renderer = KitHostRendererSdl;
    } else {
        *error = std::string("--renderer takes cpu or ") + sdlName;
        return false;
    }
    return true;
}

// Splits at the first colon, so the path may hold more of them: "12:a:b.png" is frame 12 and path
// "a:b.png".
bool StoreShot(const char* value, GameOptions* o, std::string* error) {
    const char* colon = strchr(value, ':');
    std::string frame = colon ? std::string(value, colon - value) : "";
    long long n = 0;
    // The missing colon must be tested first, or colon[1] would read through null. A zero there
    // means an empty path.
    if (!colon || !ParseNumber(frame.c_str(), 0, 100000000, &n) || !colon[1]) {
        *error = "--shot takes FRAME:PATH";
        return false;
    }
    o->shots.push_back({(int)n, colon + 1});
    return true;
}

// A whole number within bounds, into a field of the options.
template <auto Field, long long Low, long long High>
bool StoreNumber(const char* option, const char* value, GameOptions* o, const char* what,
                 std::string* error) {
    long long n = 0;
    if (!NumberOf(option, value, Low, High, what, &n, error))
        return false;
    // decltype of o->*Field is a reference, and a cast to a reference would reinterpret n's bytes
    // instead of converting the number. Low and High must fit the field's type, as the seed's
    // 4294967295 fits its unsigned.
    o->*Field = (std::remove_reference_t<decltype(o->*Field)>)n;
    return true;
}

// Wraps statements in a lambda without captures, which converts to the plain function pointer
// OptionStore. A body that can fail returns by itself; the others reach the final true. It is
// variadic because the commas in StoreNumber's template arguments stand outside parentheses and
// would split a single macro argument.
#define STORE(...)                                                                                 \
    []([[maybe_unused]] const char* value, [[maybe_unused]] GameOptions* o,                        \
       [[maybe_unused]] std::string* error) -> bool {                                              \
        __VA_ARGS__;                                                                               \
        return true;                                                                               \
    }

// ValueOf reads the first character of value: only a leading '[' makes the value optional, so
// "F[,F...]" is still required.
struct OptionRow {
    const char* name;
    const char* value; // the value's name in the usage: null for a flag, "[...]" when optional
    int programs;      // OptionProgram bits
    const char* help;
    OptionStore store;
};

// The order here is the order of the usage text. A name may have several rows, as --renderer,
// --replay and --bench do, but their programs must not overlap: FindOption stops at the first
// match, and a later row would never be reached.
const OptionRow Options[] = {
    {"--help", nullptr, ProgramGame | ProgramHeadless, "show this and end", STORE(o->help = true)},
    {"--version", nullptr, ProgramGame | ProgramHeadless, "show the version and end",
     STORE(o->version = true)},
    {"--numbers-digest", nullptr, ProgramHeadless,
     "print the digest of the game's trigonometry (the same on every machine) and end",
     STORE(o->numbersDigest = true)},
    {"--window", nullptr, ProgramGame, "play in a window, without the screen-mode question",
     STORE(o->screenMode = ScreenModeWindow)},
    {"--fullscreen", nullptr, ProgramGame, "play full screen, without the screen-mode question",
     STORE(o->screenMode = ScreenModeFull)},
    {"--data", "DIR", ProgramGame | ProgramHeadless,
     "the data folder (DIR itself, or DIR/dat when there is one)", STORE(o->dataFolder = value)},
    {"--mod", "DIR", ProgramGame | ProgramHeadless | ProgramWeb,
     "lay the folder DIR (or a zip archive of one) over the data folder: its files are read "
     "instead of the data's own (repeatable, the first highest)",
     STORE(o->mods.push_back(value))},
    {"--language", "auto|CODE", ProgramGame | ProgramHeadless | ProgramWeb,
     "the language of the menus and, where the data has it, of the story: ja, en or one of the "
     "data's lang/CODE folders (the game's default is "
     "the system's, the driver's ja)",
     STORE(return StoreLanguage(value, o, error))},
    {"--start", "S", ProgramGame | ProgramHeadless | ProgramWeb,
     "practice: play stage S (0-4) from its start",
     STORE(return StoreStart("--start", value, o, error))},
    {"--start-boss", "S", ProgramGame | ProgramHeadless | ProgramWeb,
     "practice: stand at stage S's arena, so its boss comes at once",
     STORE(return StoreStart("--start-boss", value, o, error))},
    {"--record", "FILE", ProgramGame | ProgramHeadless,
     "keep the run in FILE, to be played again with --replay or --input",
     STORE(o->recordPath = value)},
    {"--replay", "FILE", ProgramGame, "play a recording back (then the keyboard takes over)",
     STORE(o->replayPath = value)},
    {"--check-data", "[DIR]", ProgramGame | ProgramHeadless,
     "check every data file as the game reads it, report problems and end",
     STORE(o->checkData = true; if (value) o->checkFolder = value)},
    {"--renderer", "cpu|gpu", ProgramGame,
     "draw with the game's own CPU renderer, or with SDL's renderer on the GPU; chosen by itself "
     "otherwise",
     StoreRenderer},
    {"--renderer", "cpu|sdl", ProgramHeadless,
     "draw with the game's own CPU renderer (the default) or SDL's software renderer",
     StoreRenderer},
    {"--threads", "N", ProgramGame | ProgramHeadless,
     "the CPU renderer draws on N threads (1 to 8; by default PAKUSO_THREADS, else one a core, "
     "at most 4)",
     STORE(return StoreNumber<&GameOptions::drawThreads, 1, 8>(
         "--threads", value, o, "a number of threads from 1 to 8", error))},
    {"--desktop", nullptr, ProgramGame,
     "started from the desktop menu: the frame log goes to $XDG_STATE_HOME/pakuso",
     STORE(o->desktop = true)},
    {"--frame-log", "FILE", ProgramGame | ProgramHeadless,
     "write the frame log (one line a frame: its place in the second, its wait) to FILE",
     STORE(if (!*value) {
         *error = "--frame-log needs a file";
         // "--frame-log=" arrives here as an empty string. Stored, it would read as the option not
         // given.
         return false;
     } o->frameLogPath = value)},
    {"--settings", nullptr, ProgramGame,
     "print the settings file's path and every setting in force, and end",
     STORE(o->showSettings = true)},
    {"--reset-settings", nullptr, ProgramGame,
     "write the settings file again with the defaults, and end", STORE(o->resetSettings = true)},
    {"--frames", "N", ProgramHeadless, "run exactly N frames, then end",
     STORE(return StoreNumber<&GameOptions::frames, 0, 100000000>(
         "--frames", value, o, "a whole number of frames", error))},
    {"--replay", "REPORT", ProgramHeadless,
     "play a crash report (or a recording) back to the frame the game broke in; a debugger's "
     "\"break ReachedCrashFrame\" stops just before it",
     STORE(o->inputPath = value)},
    {"--input", "FILE", ProgramHeadless | ProgramWeb,
     "scripted input, or a recording made with --record", STORE(o->inputPath = value)},
    {"--seed", "N", ProgramHeadless | ProgramWeb, "seed of the random generator",
     STORE(if (!StoreNumber<&GameOptions::seed, 0, 4294967295LL>(
                   "--seed", value, o, "a whole number from 0 to 4294967295", error)) return false;
           o->seedGiven = true)},
    {"--shot", "F:PATH", ProgramHeadless,
     "write frame F to a PNG file, or as raw RGB bytes to a PATH ending in .rgb (repeatable)",
     StoreShot},
    {"--trace", "PATH", ProgramHeadless, "write one JSON object per frame",
     STORE(o->tracePath = value)},
    {"--dev-view", nullptr, ProgramGame | ProgramHeadless,
     "start with the developer view on (F3 turns it on and off): terrain, hit boxes, the enemies' "
     "places, the fixed places of the world",
     STORE(o->devView = true)},
    {"--watch", nullptr, ProgramGame | ProgramHeadless,
     "read the stage again when one of its files (terrain, tile map, lists, background) changes "
     "on disk, going on where the hero stands (F5 with the developer view does it at once)",
     STORE(o->watch = true)},
    {"--boss-life", "N", ProgramHeadless | ProgramWeb,
     "whenever a boss fight begins, set the boss's life",
     STORE(return StoreNumber<&GameOptions::bossLife, 0, 100000>(
         "--boss-life", value, o, "a whole number of life points", error))},
    {"--capture", "F[,F...]", ProgramWeb, "hand these frames' pixels to the page (tests)",
     STORE(if (!ParseFrameList(value, 0, &o->captureFrames)) {
         *error = "--capture takes frame numbers, separated by commas";
         return false;
     })},
    {"--bench", nullptr, ProgramHeadless, "print frame times and peak memory at the end",
     STORE(o->bench = true)},
    {"--bench", nullptr, ProgramGame,
     "print at the end what the frames cost (processor and wall time) and the time from keys "
     "to the screen",
     STORE(o->bench = true)},
    {"--bench", nullptr, ProgramWeb, "keep each frame's drawing time for the page",
     STORE(o->bench = true)},
    {"--draw-bench", "F[,F...]", ProgramDrawBench,
     "replay the draw calls of frame F through both renderers, many times, and compare",
     STORE(if (!ParseFrameList(value, 1, &o->drawBenchFrames)) {
         *error = "--draw-bench takes frame numbers from 1, separated by commas";
         // The list starts at 1 here, so frame 0 is refused, while --capture accepts it.
         return false;
     })},
    {"--draw-bench-rounds", "N", ProgramDrawBench,
     "how many times each renderer replays them (200 by default; 1 compares the pictures only)",
     STORE(return StoreNumber<&GameOptions::drawBenchRounds, 1, 100000>(
         "--draw-bench-rounds", value, o, "a number of rounds from 1 to 100000", error))},
    {"--autopilot", nullptr, ProgramHeadless,
     "play the whole game by itself (or from --start), to the ending, and report",
     STORE(o->autopilot = true)},
    {"--soak", "CYCLES", ProgramHeadless, "play by itself over and over, checking memory",
     STORE(return StoreNumber<&GameOptions::soakCycles, 1, 100000>(
         "--soak", value, o, "a number of cycles from 1 to 100000", error))},
    {"--soak-shot", "PATH", ProgramHeadless, "with --soak: a screenshot of the last stage entry",
     STORE(o->soakShot = value)},
};

#undef STORE

// The race takes every option of the driver besides its own.
bool Takes(const OptionRow& row, OptionProgram program) {
    int programs = row.programs;
    // A driver row such as --frames becomes 2 | 4 = 6 and so matches the race's 4. It does not
    // work the other way: --draw-bench keeps 4 and stays unknown to the driver.
    if (programs & ProgramHeadless)
        programs |= ProgramDrawBench;
    return (programs & program) != 0;
}

// Names match whole, without abbreviations. An option that belongs to another program gives null
// too, so the user sees it as unknown.
const OptionRow* FindOption(const std::string& name, OptionProgram program) {
    for (const OptionRow& row : Options)
        if (name == row.name && Takes(row, program))
            return &row;
    return nullptr;
}

// Tells what was given by comparing with the defaults: -1 for the stage, 0 for the cycles (--soak
// takes at least 1), empty for the texts. The order of the words therefore does not matter.
bool CheckTogether(const GameOptions& o, std::string* error) {
    // The driver's --replay fills inputPath as --input does, so it is refused here as well.
    if (o.soakCycles > 0 && (o.startStage >= 0 || !o.inputPath.empty())) {
        *error = "--soak plays by itself: it takes no --input, --start or --start-boss";
        return false;
    }
    // A start stage is left out of this test on purpose of the table's row: --autopilot may begin
    // from --start.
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

// The value of the option at argv[*i] (moving *i past a value in the next word): its inline
// value (--data=DIR), the next word, or null for a flag and an optional value left out. False,
// with why, when a flag has a value or a value is missing.
bool ValueOf(const OptionRow& row, bool hasInline, const std::string& inlineValue, int argc,
             char** argv, int* i, const char** value, std::string* error) {
    *value = nullptr;
    if (!row.value) {
        if (hasInline)
            *error = std::string(row.name) + " takes no value";
        return !hasInline;
    }
    // An inline value may be empty: "--data=" counts as given, with "". The pointer is into the
    // caller's string.
    if (hasInline) {
        *value = inlineValue.c_str();
        return true;
    }
    bool optional = row.value[0] == '[';
    // An optional value is the next word, unless it is another option.
    if (*i + 1 < argc && (!optional || argv[*i + 1][0] != '-')) {
        *value = argv[++*i];
        return true;
    }
    if (!optional)
        *error = std::string(row.name) + " needs a value";
    // An optional value left out is a success with a null value, which the row's store must
    // expect.
    return optional;
}

} // namespace

// The options should come in with their defaults: stores append to lists, and StoreStart and
// CheckTogether take a changed field as an option given.
bool ParseOptions(int argc, char** argv, OptionProgram program, GameOptions* options,
                  std::string* error) {
    options->program = program;
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        std::string inlineValue;
        bool hasInline = false;
        size_t equals = option.find('=');
        // Only words beginning with "--" are split, and at their first '=': "--data=a=b" gives
        // "--data" and "a=b".
        if (option.rfind("--", 0) == 0 && equals != std::string::npos) {
            // This string lasts for one round of the loop, so a store must copy the text and not
            // keep the pointer.
            inlineValue = option.substr(equals + 1); // --data=DIR
            option.erase(equals);
            hasInline = true;
        }
        const OptionRow* row = FindOption(option, program);
        // A word that is no option at all ends here too, since values were already skipped by
        // ValueOf moving i.
        if (!row) {
            *error = "unknown option " + option;
            return false;
        }
        const char* value = nullptr;
        if (!ValueOf(*row, hasInline, inlineValue, argc, argv, &i, &value, error) ||
            !row->store(value, options, error))
            return false;
    }
    // --help and --version do not cut the parse short, so a bad word after them still fails.
    return CheckTogether(*options, error);
}

std::string OptionsUsage(OptionProgram program) {
    std::string text = std::string("usage: ") + ProgramName(program) + " [OPTION]...\n";
    for (const OptionRow& row : Options) {
        if (!Takes(row, program))
            continue;
        std::string left =
            std::string("  ") + row.name + (row.value ? " " : "") + (row.value ? row.value : "");
        // Pads the left part to 24 columns, with at least one space before the help: "  --data
        // DIR" has 12 characters and gets 12 spaces, while one of 24 or more would get a single
        // space.
        left.resize(left.size() < 24 ? 24 : left.size() + 1, ' ');
        text += left + row.help + "\n";
    }
    return text;
}
