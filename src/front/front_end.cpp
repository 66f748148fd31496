#include "front/front_end.h"

#include "front/crash_report.h"
#include "front/data_check.h"
#include "front/layers.h"
#include "front/platform.h"
#include "front/player_settings.h"
#include "front/recording.h"
#include "front/settings.h"
#include "front/stage_watch.h"
#include "front/text_file.h"
#include "game/dev_view.h"
#include "game/game.h"
#include "game/practice.h"
#include "game/sound.h"
#include "game_state/flow.h"
#include "game_state/input.h"
#include "input/bindings.h"
#include "input/input.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"
#include "kit/words.h"
#include "numbers/digest.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// What the program was started with.
struct StartRecord {
    const char* program = "pakuso"; // the name every message begins with
};
StartRecord Start;

// What has been told of the data files that could not be loaded.
struct ToldRecord {
    static constexpr int MaxFiles = 512;
    int loadFailures = 0;
    bool summaryTold = false;      // the line after the start-up load
    unsigned files[MaxFiles] = {}; // hashes of the files told already
    int fileCount = 0;
};
ToldRecord Told;

// Who holds the keys, and the player's own keys for when a replay is over.
struct KeysRecord {
    const InputScript* playback = nullptr; // read by FrontStartUp
    const KeySource* source = nullptr;     // null: the keyboard and pads
    bool sourceOver = false;               // it has no more to say: the keyboard and pads took over
};
KeysRecord Keys;

// The run, a frame at a time.
struct RunRecord {
    const GameOptions* options = nullptr;
    bool started = false;
    int frame = 0;
    int sceneBefore = -1; // GameScene after the previous frame
};
RunRecord Run;

// A path as it is typed in a shell: as it is when nothing in it needs quoting.
std::string ShellQuoted(const std::string& path) {
    if (path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "/._-+,:@") == std::string::npos)
        return path;
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void Tell(const std::string& line) {
    FrontTell(line);
}

void TellLoadFailure(const char* path, const char* what) {
    unsigned h = KitHashText(path);
    for (int i = 0; i < Told.fileCount; i++)
        if (Told.files[i] == h)
            return;
    if (Told.fileCount < ToldRecord::MaxFiles)
        Told.files[Told.fileCount++] = h;
    Told.loadFailures++;
    char shown[KitPathBytes];
    KitShownPath(path, shown, sizeof shown);
    Tell(std::string(shown) + ": " + what);
}

void TellRecordingProblem(const char* what) {
    Tell(what);
}

// The keys of the playback in a frame: false once a recording's frames are played (an input
// script holds its last keys up to its last line, then none).
bool PlaybackKeys(int frame, char* keys256, int* padBits) {
    const InputScript* playback = Keys.playback;
    if (!playback)
        return false;
    if (playback->recording &&
        frame >= (playback->frames >= 0 ? playback->frames : playback->lastFrame + 1))
        return false;
    ScriptKeysForFrame(*playback, frame, keys256, padBits);
    return true;
}

// The source's keys of a frame into the kit; when it has no more, the keyboard and pads.
void FeedKeys(int frame) {
    char keys[256] = {};
    int pad = 0;
    if (!Keys.source->keys(frame, keys, &pad)) {
        Keys.sourceOver = true;
        memset(keys, 0, sizeof keys);
        pad = 0;
        KitHostScriptInput(0);
        BindingsInForce = PlayerBindings(); // a recording made with other keys hands back
        SetButtonMap();
    }
    KitHostSetKeys(keys);
    KitHostSetPadBits(pad);
}

} // namespace

void FrontTell(const std::string& line) {
    // Paths in it are the user's: a folder's name could hold a terminal's escapes, or a line end.
    std::string shown = ShownText(line);
    fprintf(stderr, "%s: %s\n", Start.program, shown.c_str());
    KitHostScreenLog((shown + "\n").c_str());
}

bool KeySourcePlaying() {
    return Keys.source && !Keys.sourceOver;
}

int AnswerHelpOrVersion(const GameOptions& options, OptionProgram program) {
    if (options.help)
        printf("%s", OptionsUsage(program).c_str());
    else if (options.version)
        printf("%s %s\n", ProgramName(program), GameVersion());
    else if (options.numbersDigest)
        printf("%016llx\n", (unsigned long long)NumbersDigest());
    return options.help || options.version || options.numbersDigest ? 0 : -1;
}

void TellLoadFailures(const char* program) {
    Start.program = program;
    Told = {};
    KitHostListenToLoadProblems(TellLoadFailure);
    ListenToRecordingProblems(TellRecordingProblem);
}

bool LoadPlayback(const std::string& path, const char* program, GameOptions* options,
                  InputScript* script, std::string* error) {
    Start.program = program;
    std::string text, why;
    if (!ReadTextFile(path, MaxScriptBytes, &text, &why)) {
        *error = "cannot read " + path + ": " + why;
        return false;
    }
    if (!ParseInputScript(text, script, error)) {
        *error = path + ": " + *error;
        return false;
    }
    std::string damage = CrashReportProblem(*script);
    if (!damage.empty()) {
        *error = path + ": " + damage;
        return false;
    }
    if (script->crashFrame >= 0)
        fprintf(stderr, "%s: %s: the game broke in frame %d (%s); played back to that frame\n",
                program, ShownText(path).c_str(), script->crashFrame,
                ShownText(script->crash).c_str());
    if (script->cutShort)
        Tell(path + " ends in the middle of a line (cut short when it was made?): played to its "
                    "last whole line");
    if (script->hasBindings) // the keys it was recorded with, whatever the settings say
        BindingsInForce = script->bindings;
    if (!script->recording)
        return true;
    if (script->hasSeed && !options->seedGiven) {
        options->seed = script->seed;
        options->seedGiven = true;
    }
    if (script->startStage >= 0 && options->startStage < 0) {
        options->startStage = script->startStage;
        options->startAtBoss = script->startAtBoss;
    }
    // The story in another language pages differently: a recording plays in its own.
    if (options->language.empty())
        options->language =
            script->language.empty() ? LanguageCode(DataLanguage) : script->language;
    return true;
}

namespace {

// The language asked for: --language, else (the game) the settings', else the program's own
// default: the system's for the game, Japanese for the driver and the page.
std::string LanguageAsked(const GameOptions& options, OptionProgram program) {
    if (!options.language.empty())
        return options.language;
    return program == ProgramGame ? "auto" : LanguageCode(DataLanguage);
}

// What the command line left open of the renderer: PAKUSO_RENDERER (cpu or gpu) for the windowed
// game, PAKUSO_THREADS (1 to 8) for every program.
void TakeRendererFromEnvironment(OptionProgram program, GameOptions* options) {
    const char* renderer = KitEnvironment("PAKUSO_RENDERER");
    if (program == ProgramGame && options->renderer == KitHostRendererAuto && renderer &&
        *renderer) {
        if (strcmp(renderer, "cpu") == 0)
            options->renderer = KitHostRendererCpu;
        else if (strcmp(renderer, "gpu") == 0)
            options->renderer = KitHostRendererSdl;
        else
            Tell(std::string("PAKUSO_RENDERER=") + renderer +
                 " is neither cpu nor gpu; choosing by itself");
    }
    const char* threads = KitEnvironment("PAKUSO_THREADS");
    int n = threads ? atoi(threads) : 0;
    if (options->drawThreads == 0 && n >= 1)
        options->drawThreads = n < 8 ? n : 8;
}

// A recording made with other data (or other mods) warns, and plays on.
void WarnOfOtherData(const std::string& path, const InputScript& script) {
    std::string digest = DataViewDigest();
    if (!script.dataDigest.empty() && script.dataDigest != digest)
        Tell(path + " was recorded with other data (" + ShownQuote(script.dataDigest) +
             ", this folder is " + digest + "); playing on");
}

} // namespace

RecordingHeader RunHeader(const GameOptions& options) {
    return {options.seed,
            DataViewDigest(),
            options.startStage,
            options.startAtBoss,
            LanguageCode(LanguageInForce),
            ModsInForce()};
}

const KeySource PlaybackKeySource = {PlaybackKeys, nullptr, nullptr};

void BeginPlayback(const InputScript* script) {
    Keys.playback = script;
}

void UseKeySource(const KeySource* source) {
    Keys.source = source;
    Keys.sourceOver = false;
    if (!source)
        return;
    KitHostScriptInput(1);
    FeedKeys(0);
}

namespace {

// The load summary once the start-up load is over, the practice start, the frame's input into
// the recording.
void RecordsAfterFrame(int frame, const FrameReport& report, const GameOptions& options) {
    if (report.sceneRan == SceneLoad && Told.loadFailures > 0 && !Told.summaryTold) {
        int n = Told.loadFailures;
        Tell(std::to_string(n) + " data file" + (n == 1 ? "" : "s") + " could not be loaded; \"" +
             Start.program + " --check-data " + ShellQuoted(KitDataFolder()) +
             "\" lists every problem");
        Told.summaryTold = true;
    }
    PracticeAfterFrame(report.sceneRan, options.startStage, options.startAtBoss);
    if (Recording() || KeepingSession()) {
        char keys[256];
        for (int k = 0; k < 256; k++)
            keys[k] = KeyState[k] > 0 ? 1 : 0;
        RecordFrame(frame, keys, PadBitsRead);
    }
}

// Every boss fight that begins gets the options' --boss-life, also one paused in its very first
// frame; a fight resumed from the pause menu goes on with the life it has.
void BossLifeAfterFrame(const GameOptions& options) {
    if (options.bossLife >= 0 && SceneIsBossFight(GameScene) && !SceneIsBossFight(Run.sceneBefore))
        GameSetBossLife(options.bossLife);
    Run.sceneBefore = GameScene;
}

void AfterFrame(int frame, const FrameReport& report, const FrameHooks& hooks) {
    RecordsAfterFrame(frame, report, *Run.options);
    BossLifeAfterFrame(*Run.options);
    if (hooks.outputs)
        hooks.outputs(frame, report);
    FrontKeysAfterFrame(frame, report);
    if (hooks.last)
        hooks.last(frame);
}

} // namespace

// The key source sees the frame, may end the run, and gives the next frame's keys (when it has
// no more, the keyboard and pads take over).
void FrontKeysAfterFrame(int frame, const FrameReport& report) {
    const KeySource* source = Keys.source;
    if (!source || Keys.sourceOver)
        return;
    if (source->afterFrame)
        source->afterFrame(frame, report.sceneRan);
    if (source->done && source->done())
        KitHostRequestQuit();
    FeedKeys(frame + 1);
}

bool EndFrontEnd() {
    bool whole = EndRecording();
    Keys.playback = nullptr;
    Keys.source = nullptr;
    return whole;
}

int FrontStartUp(int argc, char** argv, OptionProgram program, GameOptions* options,
                 InputScript* playback) {
    const char* name = ProgramName(program);
    Start.program = name;
    KitKeepStandardStreamsOpen();
    KitHostQuitOnSignals();
    std::string error;
    if (!ParseOptions(argc, argv, program, options, &error)) {
        fprintf(stderr, "%s: %s\n%s", name, ShownText(error).c_str(),
                OptionsUsage(program).c_str());
        return ExitBadCommand;
    }
    if (AnswerHelpOrVersion(*options, program) == 0)
        return ExitDone;
    if (!options->dataFolder.empty())
        ChooseDataFolder(options->dataFolder);
    if (program == ProgramGame || program == ProgramWeb) {
        int settingsAnswered = UsePlayerSettings(options, name, {FrontTell, KeySourcePlaying});
        if (settingsAnswered >= 0)
            return settingsAnswered;
    }
    // The game's data check sees what the game will: the settings' mods and language too.
    if (options->checkData) {
        return CheckDataFolder(options->checkFolder, name, options->mods,
                               LanguageAsked(*options, program));
    }
    UseSettingsScreen(program);
    if (program == ProgramGame && !KitDisplayThere()) {
        fprintf(stderr,
                "%s: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY "
                "is set); start the game in a desktop session\n",
                name);
        return ExitFailed;
    }
    if (!DataFolderThere(name, program == ProgramGame))
        return ExitFailed;
    TellLoadFailures(name);
    bool languageGiven = !options->language.empty(); // on the command line
    const std::string& input = program == ProgramGame ? options->replayPath : options->inputPath;
    if (!input.empty() && !LoadPlayback(input, name, options, playback, &error)) {
        fprintf(stderr, "%s: %s\n", name, ShownText(error).c_str());
        return ExitFailed;
    }
    SpeakLanguage(LanguageAsked(*options, program), options->mods, Tell);
    GameLanguage asked;
    // The page's address is not a command line: a language it lacks reads as auto.
    if (languageGiven && program != ProgramWeb && options->language != "auto" &&
        !LanguageOfCode(options->language.c_str(), &asked)) {
        fprintf(stderr, "%s: the data has no language \"%s\" (it has %s)\n", name,
                ShownText(options->language).c_str(), LanguageCodesText("").c_str() + 2);
        return ExitBadCommand;
    }
    if (playback->recording)
        WarnOfOtherData(input, *playback);
    // The game plays a new run each time; the driver's default seed is fixed.
    if ((program == ProgramGame || program == ProgramWeb) && !options->seedGiven)
        options->seed = (unsigned)time(nullptr) ^ KitProcessNumber() << 16;
    KitSeedRandom(options->seed);
    RecordingHeader header = RunHeader(*options);
    if (!options->recordPath.empty() && !StartRecording(options->recordPath, header, &error)) {
        fprintf(stderr, "%s: %s\n", name, ShownText(error).c_str());
        return ExitFailed;
    }
    ArmCrashReports(header, name, program == ProgramGame);
    TakeRendererFromEnvironment(program, options);
    KitHostSetRenderer(options->renderer);
    KitHostSetDrawThreads(options->drawThreads);
    if (!input.empty())
        BeginPlayback(playback);
    return -1;
}

bool FrontBegin(const GameOptions& options) {
    Run = {};
    Run.options = &options;
    Run.started = GameStartUp(options.screenMode) == 0;
    NoteCrashFacts(Start.program); // the renderer chosen
    SetDevView(options.devView);
    return Run.started;
}

bool FrontStep(const FrameHooks& hooks) {
    FrameReport report;
    NoteFrameInProgress(Run.frame);
    if (Keys.playback && Keys.playback->crashFrame == Run.frame)
        ReachedCrashFrame(Run.frame);
    if (!Run.started || !GameRunFrame(&report))
        return false;
    AfterFrame(Run.frame, report, hooks);
    if (Run.options->watch)
        WatchStageFiles(Run.frame);
    Run.frame++;
    return true;
}

int FrontFinish() {
    GameEnd();
    bool recorded = EndFrontEnd();
    if (!Run.started && KitHostSignalled()) // ended before it began: as at any other moment
        return recorded ? ExitDone : ExitFailed;
    if (!Run.started) {
        fprintf(stderr, "%s: the game could not start\n", Start.program);
        return ExitFailed;
    }
    return recorded ? ExitDone : ExitFailed;
}

int FrontRun(const GameOptions& options, const FrameHooks& hooks) {
    if (FrontBegin(options))
        while (FrontStep(hooks)) {
        }
    return FrontFinish();
}
