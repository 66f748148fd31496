#include "front/player_settings.h"

#include "front/exit_status.h"
#include "front/layers.h"
#include "game/pacing.h"
#include "game/settings_screen.h"
#include "game/sound.h"
#include "input/bindings.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"
#include "kit/words.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The settings in force and where they are kept.
struct PlayerSettingsRecord {
    Settings settings; // as read at start-up, then as the settings screen left them
    Settings defaults; // the platform's
    std::string path;  // the settings file ("" without one)
    const SettingsStore* store = nullptr; // instead of the file: a page's storage
    std::string storedText;               // the store's text, kept with its other lines
    SettingsTies ties;                    // the program's
};
PlayerSettingsRecord Player;

void Tell(const std::string& line) {
    if (Player.ties.tell)
        Player.ties.tell(line);
}

void TellProblems(const std::string& where, const std::vector<SettingsProblem>& problems) {
    // A file of thousands of bad lines (not a settings file at all) says its first few.
    constexpr size_t MaxToldProblems = 20;
    for (size_t i = 0; i < problems.size() && i < MaxToldProblems; i++)
        Tell(where + ":" + std::to_string(problems[i].line) + ": " + problems[i].what);
    if (problems.size() > MaxToldProblems)
        Tell(where + ": and " + std::to_string(problems.size() - MaxToldProblems) +
             " more lines it cannot take");
}

// --reset-settings: the exit status when it is all that was asked, else -1.
int ResetSettings(const GameOptions& options, const char* program, const std::string& path,
                  const std::string& noPlace) {
    std::string error;
    if (path.empty()) {
        fprintf(stderr, "%s: no place for a settings file (%s)\n", program,
                ShownText(noPlace).c_str());
        return ExitFailed;
    }
    if (!ResetSettingsFile(path, &error)) {
        fprintf(stderr, "%s: %s\n", program, ShownText(error).c_str());
        return ExitFailed;
    }
    printf("%s: the settings in %s are the defaults again\n", program, ShownText(path).c_str());
    return options.showSettings ? -1 : ExitDone;
}

// The settings file read (the defaults written where there is none yet).
void ReadSettingsFile(const std::string& noPlace) {
    std::vector<SettingsProblem> problems;
    std::string why;
    if (Player.path.empty())
        Tell("no place for a settings file (" + noPlace + "): the defaults are in force");
    else if (!LoadSettings(Player.path, &Player.settings, &problems, &why))
        Tell(Player.path + ": cannot be read (" + why + "): the defaults are in force");
    TellProblems(Player.path, problems);
}

// A scripted run (the page's tests) plays with the defaults, whatever a player kept.
void ReadSettingsStore(bool scripted) {
    Player.defaults = Settings();
    if (Player.store->defaults)
        Player.store->defaults(&Player.defaults);
    Player.storedText = scripted ? "" : Player.store->read();
    std::vector<SettingsProblem> problems;
    Player.settings = ParseSettings(Player.storedText, &problems, Player.defaults);
    TellProblems("settings", problems);
}

// The settings into the game, the kit and what the command line left open.
void PutInForce(const Settings& settings, GameOptions* options) {
    ApplySettings(settings);
    if (options->language.empty()) // --language goes first
        options->language = settings.language;
    // --mod goes above the settings' mods; a settings' mod may begin with ~/ for the home folder.
    for (const std::string& mod : settings.mods) {
        const char* home = KitHomeFolder();
        bool inHome = mod.rfind("~/", 0) == 0 && home && *home;
        options->mods.push_back(inHome ? std::string(home) + mod.substr(1) : mod);
    }
    if (options->screenMode == ScreenModeAsk) // --window and --fullscreen go first
        options->screenMode = (ScreenMode)settings.screen;
}

// --- The settings screen's hooks. ---------------------------------------------------------------

void ReadChoices(PlayerChoices* c) {
    c->settings = Player.settings;
    c->fullScreen = KitHostFullscreen() != 0;
    c->largestScale = KitHostLargestWindowScale();
}

void DefaultSettings(Settings* s) {
    *s = Player.defaults;
}

void ApplyScreen(const PlayerChoices& c) {
    KitHostSetFullscreen(c.fullScreen ? 1 : 0);
    KitHostSetWindowScale(c.settings.scale);
}

void ApplyLanguage(const std::string& code) {
    std::vector<std::string> mods = ModsInForce(); // laid again: a copy
    SpeakLanguage(code, mods, Tell);
}

// The screen left: the settings with the player's choices, kept where they were read from.
void KeepChoices(const PlayerChoices& c) {
    const Settings& s = c.settings;
    // A replay's keys are the recording's, not the player's.
    bool keysPlaying = Player.ties.keysPlaying && Player.ties.keysPlaying();
    if (keysPlaying || SettingsValues(s) == SettingsValues(Player.settings))
        return;
    Player.settings = s;
    std::string why;
    if (Player.store) {
        Player.storedText = UpdatedSettingsText(Player.storedText, s);
        if (!Player.store->write(Player.storedText))
            Tell("the settings could not be kept in the page's storage");
    } else if (!Player.path.empty() && !SaveSettings(Player.path, s, &why)) {
        Tell(why);
    }
}

const SettingsScreenHooks WindowHooks = {ReadChoices,   DefaultSettings, ApplyScreen,
                                         ApplyLanguage, KeepChoices,     true};
const SettingsScreenHooks PageHooks = {ReadChoices,   DefaultSettings, nullptr,
                                       ApplyLanguage, KeepChoices,     false};

} // namespace

void UseSettingsStore(const SettingsStore* store) {
    Player.store = store;
}

int UsePlayerSettings(GameOptions* options, const char* program, const SettingsTies& ties) {
    Player.ties = ties;
    Player.settings = Player.defaults = Settings();
    Player.path.clear();
    if (Player.store && !options->inputPath.empty()) {
        ReadSettingsStore(true); // a scripted run: the platform's keys, nothing of a player's
        BindingsInForce = Player.settings.bindings;
        return -1;
    }
    if (Player.store) {
        ReadSettingsStore(false);
        PutInForce(Player.settings, options);
        return -1;
    }
    std::string noPlace;
    Player.path = SettingsPath(&noPlace);
    if (options->resetSettings) {
        int status = ResetSettings(*options, program, Player.path, noPlace);
        if (status >= 0)
            return status;
    }
    ReadSettingsFile(noPlace);
    if (options->showSettings) {
        printf("%s\n%s",
               Player.path.empty() ? "(no settings file)" : ShownText(Player.path).c_str(),
               SettingsValues(Player.settings).c_str());
        return ExitDone;
    }
    PutInForce(Player.settings, options);
    return -1;
}

void UseSettingsScreen(OptionProgram program) {
    UseSettingsScreenHooks(program == ProgramWeb ? &PageHooks : &WindowHooks);
}

const Bindings& PlayerBindings() {
    return Player.settings.bindings;
}

void ResetPlayerSettings() {
    Player = PlayerSettingsRecord();
}
