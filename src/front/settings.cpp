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
#include <sstream>
#include <utility>

namespace {

// The index of value among names (in any case), else -1.
int NameIndex(const std::string& value, const char* const* names, int count) {
    // Only the value is lowered, so the names in a table must be lower case to be found.
    std::string v = LowerCase(value);
    for (int i = 0; i < count; i++)
        if (v == names[i])
            return i;
    return -1;
}

// A whole number from lowest to highest, else false.
bool ReadNumber(const std::string& text, int lowest, int highest, int* value) {
    // One to three digits and nothing else, so atoi sees no sign and cannot overflow: "007" gives
    // 7, "0100" is refused for its length. On false the value is untouched, and the default or an
    // earlier line's number stands.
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
    // ParseSettings counts lines from 1, so a role at its default, with 0 here, never has the
    // later line and never gives way.
    int keys[RoleCount] = {};
    int pad[RoleCount] = {};
};

std::string KeyName(int code) {
    // A std::string cannot be made from a null pointer, so a code without a name becomes "?".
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

// A role's line ("jump = x, c", "pad.jump = a") into the settings; "" or what is wrong.
std::string TakeRoleLine(const std::string& name, const std::string& value, int line, Settings* s,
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
    return "unknown setting \"" + ShownQuote(name) + "\"";
}

// A value of the row's kind into the settings; false when it is none.
bool TakeValue(const SettingRow& row, const std::string& value, Settings* s) {
    switch (row.kind) {
    case SettingNumber:
        return ReadNumber(value, row.lowest, row.highest, &(s->*row.field));
    case SettingScale:
        if (LowerCase(value) != "auto")
            return ReadNumber(value, row.lowest, row.highest, &(s->*row.field));
        s->*row.field = 0;
        return true;
    case SettingNames: {
        int i = NameIndex(value, row.names, row.nameCount);
        if (i >= 0)
            s->*row.field = row.lowest + i;
        return i >= 0;
    }
    case SettingLanguage:
        // The data's languages are not known yet: a code it lacks reads as auto.
        if (LowerCase(value) != "auto" && !IsLanguageCode(value.c_str()))
            return false;
        s->language = LowerCase(value);
        return true;
    case SettingFolders: {
        s->mods.clear();
        std::stringstream list(value);
        for (std::string folder; std::getline(list, folder, ',');)
            if (!TrimSpace(folder).empty())
                s->mods.push_back(TrimSpace(folder));
        return true;
    }
    default:
        return false;
    }
}

// One "name = value" line into the settings; "" or what is wrong.
std::string TakeLine(const std::string& name, const std::string& value, int line, Settings* s,
                     BindingLines* lines) {
    const SettingRow* row = SettingOfName(name);
    if (!row)
        return TakeRoleLine(name, value, line, s, lines);
    if (!TakeValue(*row, value, s)) {
        std::string told = row->told ? row->told
                                     : "auto or a language's code (" +
                                           LanguageCodesText("").substr(2) + " or the data's own)";
        return name + " is " + told + ", not \"" + ShownQuote(value) + "\"";
    }
    return "";
}

// A line without a comment that follows its value ("music = 50 # quieter"): from a # or ; that
// follows a space (no name or value holds one).
std::string WithoutTrailingComment(const std::string& line) {
    // Starts at 1 because each step looks at the character before: "50 #x" is cut to "50 ", while
    // "50#x" stays whole and is then refused as a number.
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

namespace {

// The lines of one row: a line a role for the roles' rows, else its one line.
std::string RowLines(const SettingRow& row, const Settings& s) {
    std::string text;
    if (row.kind == SettingScreenOnly || (row.touchOnly && !KitHostTouchControls()))
        return text;
    if (row.kind != SettingRoleKeys && row.kind != SettingRolePads)
        return row.name + std::string(" = ") + SettingValueText(row, s) + "\n";
    for (int role = 0; role < RoleCount; role++) {
        if (row.kind == SettingRoleKeys)
            text += std::string(RoleName(role)) + " = " + RoleKeysText(s.bindings, role) + "\n";
        else if (RoleTakesPadButton(role))
            text += row.name + std::string(RoleName(role)) + " = " +
                    PadButtonName(s.bindings.padButton[role]) + "\n";
    }
    return text;
}

} // namespace

std::string SettingsValues(const Settings& s) {
    std::string text;
    for (int i = 0; i < SettingRowCount; i++)
        text += RowLines(SettingRows[i], s);
    return text;
}

std::string SettingsText(const Settings& s) {
    std::string text =
        "# Pakuso settings. Lines are NAME = VALUE; a line starting with # is a comment.\n"
        "# The game writes it once, with the defaults; after that only the settings screen (F1,\n"
        "# which keeps these comments and any line of yours) changes it. Edit it, or start\n"
        "# \"pakuso --reset-settings\" to have the defaults back.\n";
    for (int i = 0; i < SettingRowCount; i++) {
        const SettingRow& row = SettingRows[i];
        if (row.comment[0])
            text += std::string("\n") + row.comment;
        text += RowLines(row, s);
    }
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