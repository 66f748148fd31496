#include "front/settings.h"

#include "front/platform.h"
#include "front/text_file.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"
#include "kit/scan_codes.h"
#include "kit/words.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <utility>

namespace {

const char* const ScreenNames[] = {"fullscreen", "window"}; // ScreenModeFull, ScreenModeWindow
const char* const FitNames[] = {"auto", "whole", "fill"};   // by KitHostFit...
static_assert(KitHostFitAuto == 0 && KitHostFitWhole == 1 && KitHostFitFill == 2);
const char* const YesNo[] = {"no", "yes"};
const char* const LatencyNames[] = {"original", "low"}; // by Settings::lowLatency
const char* const VsyncNames[] = {"auto", "on", "off"}; // by KitHostVsync...
static_assert(KitHostVsyncAuto == 0 && KitHostVsyncOn == 1 && KitHostVsyncOff == 2);

// The index of value among names (in any case), else -1.
int NameIndex(const std::string& value, const char* const* names, int count) {
    std::string v = LowerCase(value);
    for (int i = 0; i < count; i++)
        if (v == names[i])
            return i;
    return -1;
}

// A whole number from lowest to highest, else false.
bool ReadNumber(const std::string& text, int lowest, int highest, int* value) {
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int n = atoi(text.c_str());
    if (n < lowest || n > highest)
        return false;
    *value = n;
    return true;
}

// The line that set a role's keys and its pad button (0: the default).
struct BindingLines {
    int keys[RoleCount] = {};
    int pad[RoleCount] = {};
};

std::string KeyName(int code) {
    const char* name = ScanCodeName(code);
    return name ? name : "?";
}

// A key or pad button that two roles share: the role set by the later line gives it back and
// keeps its default; repeated until none is shared (the defaults share none).
void SettleSharedBindings(Settings* s, BindingLines* lines, std::vector<SettingsProblem>* problems,
                          const Bindings& defaults) {
    for (bool settled = false; !settled;) {
        settled = true;
        for (int role = 0; role < RoleCount && settled; role++) {
            for (int other = 0; other < RoleCount && settled; other++) {
                if (other == role)
                    continue;
                int key = KeyOfBoth(s->bindings, role, other);
                if (key != 0 && lines->keys[role] > lines->keys[other]) {
                    problems->push_back(
                        {lines->keys[role],
                         KeyName(key) + " is " + RoleName(other) + "'s key too: " + RoleName(role) +
                             " keeps its default (" + RoleKeysText(defaults, role) + ")"});
                    memcpy(s->bindings.keys[role], defaults.keys[role], sizeof defaults.keys[role]);
                    lines->keys[role] = 0;
                    settled = false;
                } else if (s->bindings.padButton[role] == s->bindings.padButton[other] &&
                           lines->pad[role] > lines->pad[other]) {
                    problems->push_back(
                        {lines->pad[role], std::string(PadButtonName(s->bindings.padButton[role])) +
                                               " is " + RoleName(other) + "'s button too: " +
                                               RoleName(role) + " keeps its default (" +
                                               PadButtonName(defaults.padButton[role]) + ")"});
                    s->bindings.padButton[role] = defaults.padButton[role];
                    lines->pad[role] = 0;
                    settled = false;
                }
            }
        }
    }
}

// One "name = value" line into the settings; "" or what is wrong.
std::string TakeLine(const std::string& name, const std::string& value, int line, Settings* s,
                     BindingLines* lines) {
    bool pad = name.compare(0, 4, "pad.") == 0;
    int role = RoleOfName(pad ? name.substr(4) : name);
    if (pad && role >= 0 && RoleTakesPadButton(role)) {
        int button = PadButtonOfName(value);
        if (button < 0)
            return "unknown pad button \"" + ShownQuote(value) + "\" (a, b, x, y, lb, rb, start)";
        s->bindings.padButton[role] = button;
        lines->pad[role] = line;
        return "";
    }
    if (!pad && role >= 0) {
        std::string error;
        if (!ParseRoleKeys(role, value, s->bindings.keys[role], &error)) {
            bool naming = error.compare(0, 7, "unknown") == 0 || error.compare(0, 5, "a key") == 0;
            return error + " for " + name +
                   (naming ? " (key names as input scripts write them: left, z, lctrl, f1, ...)"
                           : "");
        }
        lines->keys[role] = line;
        return "";
    }
    if (name == "music" || name == "effects") {
        int* volume = name == "music" ? &s->musicVolume : &s->effectsVolume;
        if (!ReadNumber(value, 0, 100, volume))
            return name + " is a whole number from 0 to 100, not \"" + ShownQuote(value) + "\"";
        return "";
    }
    if (name == "screen") {
        std::string v = LowerCase(value);
        if (v != "ask" && v != ScreenNames[0] && v != ScreenNames[1])
            return "screen is ask, window or fullscreen, not \"" + ShownQuote(value) + "\"";
        s->screen = v == "ask"            ? ScreenModeAsk
                    : v == ScreenNames[1] ? ScreenModeWindow
                                          : ScreenModeFull;
        return "";
    }
    if (name == "scale") {
        if (LowerCase(value) == "auto")
            s->scale = 0;
        else if (!ReadNumber(value, 1, 4, &s->scale))
            return "scale is auto or a whole number from 1 to 4, not \"" + ShownQuote(value) + "\"";
        return "";
    }
    if (name == "fit") {
        int fit = NameIndex(value, FitNames, 3);
        if (fit < 0)
            return "fit is auto, whole or fill, not \"" + ShownQuote(value) + "\"";
        s->fit = fit;
        return "";
    }
    for (auto [yesNoName, field] : {std::pair{"pause_on_focus_loss", &Settings::pauseOnFocusLoss},
                                    std::pair{"show_fps", &Settings::showFps}}) {
        if (name != yesNoName)
            continue;
        int yes = NameIndex(value, YesNo, 2);
        if (yes < 0)
            return name + " is yes or no, not \"" + ShownQuote(value) + "\"";
        s->*field = yes == 1;
        return "";
    }
    if (name == "latency") {
        int low = NameIndex(value, LatencyNames, 2);
        if (low < 0)
            return "latency is low or original, not \"" + ShownQuote(value) + "\"";
        s->lowLatency = low == 1;
        return "";
    }
    if (name == "vsync") {
        int vsync = NameIndex(value, VsyncNames, 3);
        if (vsync < 0)
            return "vsync is auto, on or off, not \"" + ShownQuote(value) + "\"";
        s->vsync = vsync;
        return "";
    }
    if (name == "language") {
        std::string v = LowerCase(value);
        if (v != "auto" && v != "ja" && v != "en")
            return "language is auto, ja or en, not \"" + ShownQuote(value) + "\"";
        s->language = v;
        return "";
    }
    if (name == "mods") {
        s->mods.clear();
        std::stringstream list(value);
        for (std::string folder; std::getline(list, folder, ',');)
            if (!TrimSpace(folder).empty())
                s->mods.push_back(TrimSpace(folder));
        return "";
    }
    return "unknown setting \"" + ShownQuote(name) + "\"";
}

// A line without a comment that follows its value ("music = 50 # quieter"): from a # or ; that
// follows a space (no name or value holds one).
std::string WithoutTrailingComment(const std::string& line) {
    for (size_t i = 1; i < line.size(); i++)
        if ((line[i] == '#' || line[i] == ';') && (line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    return line;
}

} // namespace

std::string SettingsPath(std::string* why) {
    std::string folder = UserGameFolder(UserFolderSettings, why);
    return folder.empty() ? "" : folder + KitSeparator() + "settings.ini";
}

Settings ParseSettings(const std::string& text, std::vector<SettingsProblem>* problems,
                       const Settings& base) {
    Settings settings = base;
    BindingLines lines;
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    std::stringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); line++) {
        std::string content = TrimSpace(raw);
        if (content.empty() || content[0] == '#' || content[0] == ';')
            continue;
        size_t equals = content.find('=');
        if (equals == std::string::npos) {
            problems->push_back({line, "expected NAME = VALUE"});
            continue;
        }
        std::string name = LowerCase(TrimSpace(content.substr(0, equals)));
        std::string value = TrimSpace(WithoutTrailingComment(content.substr(equals + 1)));
        std::string what = TakeLine(name, value, line, &settings, &lines);
        if (!what.empty())
            problems->push_back({line, what});
    }
    SettleSharedBindings(&settings, &lines, problems, base.bindings);
    return settings;
}

std::string SettingsValues(const Settings& s) {
    std::string text;
    for (int role = 0; role < RoleCount; role++)
        text += std::string(RoleName(role)) + " = " + RoleKeysText(s.bindings, role) + "\n";
    for (int role = 0; role < RoleCount; role++)
        if (RoleTakesPadButton(role))
            text += std::string("pad.") + RoleName(role) + " = " +
                    PadButtonName(s.bindings.padButton[role]) + "\n";
    text += "music = " + std::to_string(s.musicVolume) + "\n";
    text += "effects = " + std::to_string(s.effectsVolume) + "\n";
    text += std::string("screen = ") + (s.screen == ScreenModeAsk ? "ask" : ScreenNames[s.screen]) +
            "\n";
    text += "scale = " + (s.scale == 0 ? std::string("auto") : std::to_string(s.scale)) + "\n";
    text += std::string("fit = ") + FitNames[s.fit] + "\n";
    text += std::string("pause_on_focus_loss = ") + YesNo[s.pauseOnFocusLoss ? 1 : 0] + "\n";
    text += std::string("show_fps = ") + YesNo[s.showFps ? 1 : 0] + "\n";
    text += std::string("latency = ") + LatencyNames[s.lowLatency ? 1 : 0] + "\n";
    text += std::string("vsync = ") + VsyncNames[s.vsync] + "\n";
    text += "language = " + s.language + "\n";
    std::string mods;
    // ", " between them, but a bare "," before a folder whose name begins with # or ; (after a
    // blank it would read as a comment), the first one too: the line reads back as the same
    // folders.
    for (const std::string& mod : s.mods) {
        bool commentLike = mod[0] == '#' || mod[0] == ';';
        mods += (commentLike ? "," : mods.empty() ? "" : ", ") + mod;
    }
    text += "mods = " + mods + "\n";
    return text;
}

std::string SettingsText(const Settings& s) {
    std::string values = SettingsValues(s);
    auto take = [&values]() {
        size_t end = values.find('\n');
        std::string line = values.substr(0, end);
        values.erase(0, end + 1);
        return line + "\n";
    };
    std::string text =
        "# Pakuso settings. Lines are NAME = VALUE; a line starting with # is a comment.\n"
        "# The game writes it once, with the defaults; after that only the settings screen (F1,\n"
        "# which keeps these comments and any line of yours) changes it. Edit it, or start\n"
        "# \"pakuso --reset-settings\" to have the defaults back.\n\n"
        "# Keys of each role: one or two key names, as input scripts write them (left, up, z, x,\n"
        "# lctrl, lshift, esc, enter, space, a ... z, 0 ... 9, f1 ... f12, tab, ...). A key "
        "serves\n"
        "# one role only. Enter and Space also confirm in the menus whatever they are set to, so\n"
        "# pause cannot have them.\n";
    for (int role = 0; role < RoleCount; role++)
        text += take();
    text += "\n# The game pad's button of each role: a, b, x, y, lb, rb or start (Back and Start\n"
            "# are one button). The directions are the d-pad's and the left stick's.\n";
    for (int role = BtnJump; role < RoleCount; role++)
        text += take();
    text +=
        "\n# Loudness in percent of what the game plays: music, then sound effects (0 to 100).\n";
    text += take();
    text += take();
    text += "\n# ask: the screen-mode question at every start; window or fullscreen: no question.\n"
            "# --window and --fullscreen on the command line go first.\n";
    text += take();
    text += "\n# The window's first size: auto (twice 640 x 480 where it fits), or 1 to 4 times.\n";
    text += take();
    text +=
        "\n# How the picture fills the screen or the window: whole (by whole steps only, sharp,\n"
        "# with black borders), fill (as high as the screen, keeping its shape), or auto (whole\n"
        "# steps where twice the picture or more fits, else fill).\n";
    text += take();
    text += "\n# yes: the pause menu opens when the window loses the focus during play.\n";
    text += take();
    text += "\n# yes: the frame counter (frames a second, [60.0]) at the bottom left.\n";
    text += take();
    text +=
        "\n# low: each frame waits for its time first, then reads the keys and is shown as soon\n"
        "# as it is drawn (a key reaches the screen about a frame sooner); original: the frame\n"
        "# is worked out first and waits before it is shown.\n";
    text += take();
    text +=
        "\n# Whether a frame is shown when the screen starts a new picture (no tearing): auto (on\n"
        "# a 60 or 120 Hz screen), on (on any screen of 60 Hz or more; a 75 or 144 Hz screen\n"
        "# then shows some frames longer than others), or off.\n";
    text += take();
    text +=
        "\n# The language of the menus and, where the data has it, of the story and the pictures:\n"
        "# auto (the system's: Japanese where it is Japanese, otherwise English), ja or en.\n";
    text += take();
    text +=
        "\n# Folders laid over the data folder, highest first, separated by commas: a file in a\n"
        "# mod is read instead of the data's own at the same place (--mod goes first);\n"
        "# ~/ stands for the home folder.\n";
    text += take();
    return text;
}

bool LoadSettings(const std::string& path, Settings* settings,
                  std::vector<SettingsProblem>* problems, std::string* why) {
    *settings = Settings();
    if (KitKindOfPath(path.c_str()) == KitPathMissing && !KitPathIsLink(path.c_str())) {
        // The first run: the defaults, written only where no file is (never over one).
        std::string text = SettingsText(*settings);
        KitWriteNewFile(path.c_str(), text.data(), text.size(), nullptr);
        return true;
    }
    std::string text;
    if (!ReadTextFile(path, MaxSettingsBytes, &text, why))
        return false;
    *settings = ParseSettings(text, problems);
    return true;
}

bool ResetSettingsFile(const std::string& path, std::string* error) {
    return ReplaceFileWhole(path, SettingsText(Settings()), error);
}

std::string UpdatedSettingsText(const std::string& old, const Settings& settings) {
    // The new value of every setting, by name.
    std::vector<std::pair<std::string, std::string>> values;
    std::stringstream lines(SettingsValues(settings));
    for (std::string line; std::getline(lines, line);) {
        size_t equals = line.find(" = ");
        values.push_back({line.substr(0, equals), line.substr(equals + 3)});
    }
    std::vector<bool> written(values.size(), false);
    bool bom = old.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::string text = bom ? old.substr(0, 3) : "";
    std::stringstream in(bom ? old.substr(3) : old);
    for (std::string raw; std::getline(in, raw);) {
        bool cr = !raw.empty() && raw.back() == '\r';
        std::string line = cr ? raw.substr(0, raw.size() - 1) : raw;
        std::string content = TrimSpace(line);
        size_t equals = line.find('=');
        if (!content.empty() && content[0] != '#' && content[0] != ';' &&
            equals != std::string::npos) {
            std::string name = LowerCase(TrimSpace(line.substr(0, equals)));
            for (size_t i = 0; i < values.size(); i++) {
                if (values[i].first != name)
                    continue;
                // The name as it was written, the new value, the comment that followed.
                std::string after = line.substr(equals + 1);
                std::string value = WithoutTrailingComment(after);
                std::string comment = after.substr(value.size());
                size_t first = value.find_first_not_of(" \t");
                size_t last = value.find_last_not_of(" \t");
                // (A blank value keeps its blanks as they were: a comment after no value does not
                // move at every save.)
                std::string lead = first == std::string::npos ? value : value.substr(0, first);
                std::string gap = values[i].second.empty()    ? ""
                                  : last == std::string::npos ? " "
                                                              : value.substr(last + 1);
                if (lead.empty() && values[i].second.empty() && !comment.empty())
                    lead = " "; // a comment right after "=" would read as the value

                line = line.substr(0, equals + 1) + lead + values[i].second +
                       (comment.empty() ? "" : gap + comment);
                written[i] = true;
            }
        }
        text += line + (cr ? "\r\n" : "\n");
    }
    if (!old.empty() && old.back() != '\n' && !text.empty())
        text.pop_back(); // a file without a last newline keeps it so
    bool added = false;
    for (size_t i = 0; i < values.size(); i++) {
        if (written[i])
            continue;
        if (!added && !text.empty() && text.back() != '\n')
            text += "\n";
        added = true;
        text += values[i].first + " = " + values[i].second + "\n";
    }
    return text;
}

bool SaveSettings(const std::string& path, const Settings& settings, std::string* error) {
    std::string old, why;
    bool exists = KitKindOfPath(path.c_str()) != KitPathMissing;
    // A file that is there but cannot be read is not written over: its lines would be lost.
    if (exists && !ReadTextFile(path, MaxSettingsBytes, &old, &why)) {
        *error = path + " cannot be read (" + why + "): the settings are not kept";
        return false;
    }
    return ReplaceFileWhole(
        path, exists ? UpdatedSettingsText(old, settings) : SettingsText(settings), error);
}