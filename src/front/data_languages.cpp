/*
 * Builds the table of languages from the lang/ folders and fills the program's texts from a
 * language's texts.po files. FindDataLanguages resets the table, then goes through the data folder
 * and the mods from the lowest up; a code the table already knows starts from its existing row, so
 * a language.ini changes only the settings it names. LoadTranslations likewise forgets the old
 * translations before it reads its folders in the order given. Problems are gathered as lines of
 * text and handed to the caller's tell, and none of them stops the reading of the remaining
 * folders.
 */
#include "front/data_languages.h"

#include "data/po_file.h"
#include "front/layers.h"
#include "front/mod_archive.h"
#include "front/text_file.h"
#include "game_state/texts.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_machine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr long LanguageIniMostBytes = 64 << 10;
constexpr long TextsMostBytes = 1 << 20;

std::string Trimmed(const std::string& s) {
    // The \r is in the set so that files with CRLF line ends read the same. A string of nothing
    // but blanks finds no first character and gives "".
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = (char)tolower((unsigned char)c);
    return s;
}

// One "key = value" line of a language.ini into the row; "" or what is wrong.
std::string TakeIniLine(const std::string& key, const std::string& value, LanguageRow* row) {
    if (key == "name") {
        // The array also holds the closing zero, so a value as long as the array is refused rather
        // than cut, which could split a UTF-8 character. An empty name is refused, while an empty
        // font is accepted below.
        if (value.empty() || value.size() >= sizeof row->ownName)
            return "name is the language's name in its own words, of 1 to " +
                   std::to_string(sizeof row->ownName - 1) + " bytes";
        snprintf(row->ownName, sizeof row->ownName, "%s", value.c_str());
        return "";
    }
    if (key == "encoding") {
        std::string v = Lower(value);
        if (v == "utf-8" || v == "utf8")
            row->storiesInUtf8 = true;
        else if (v == "shift_jis" || v == "cp932" || v == "shift-jis")
            row->storiesInUtf8 = false;
        else
            return "encoding is utf-8 or shift_jis, not \"" + value + "\"";
        return "";
    }
    if (key == "font") {
        if (value.size() >= sizeof row->face)
            return "font is a font family's name of up to " + std::to_string(sizeof row->face - 1) +
                   " bytes";
        snprintf(row->face, sizeof row->face, "%s", value.c_str());
        return "";
    }
    return "there is no setting \"" + key + "\" (name, encoding, font)";
}

struct FoundFolders {
    std::string owner;
    std::vector<std::string> codes;
};

void RememberCode(const char* name, void* context) {
    auto* found = (FoundFolders*)context;
    if (IsLanguageCode(name))
        found->codes.push_back(name);
}

// The languages of one owner's lang/ folder into the table.
void FindLanguagesOf(const std::string& owner, void (*tell)(const std::string&)) {
    FoundFolders found{owner, {}};
    std::string base = ModFolder(owner, nullptr);
    // An owner without a folder, or whose lang folder cannot be listed, adds no languages, and
    // nothing is told.
    if (base.empty() || !KitListFolder((base + "/lang").c_str(), RememberCode, &found))
        return;
    std::sort(found.codes.begin(), found.codes.end()); // the same order on every system
    for (const std::string& code : found.codes) {
        std::string folder;
        if (LanguageFolderOfCode(owner, code.c_str(), &folder) != LanguageFolderInside)
            continue;
        LanguageRow row = {};
        GameLanguage known;
        if (LanguageOfCode(code.c_str(), &known))
            row = Languages[known]; // what the game or a lower folder said, unless this says more
        // Set after the row may have been copied from the table, since that copy replaces the
        // whole row; a new code starts from an all-zero row and needs it too.
        snprintf(row.code, sizeof row.code, "%s", code.c_str());
        std::vector<std::string> problems;
        ReadLanguageIni(folder, &row, &problems);
        for (const std::string& problem : problems)
            tell(problem);
        if (!AddLanguage(row))
            tell("more than " + std::to_string(LanguageCapacity) + " languages: " + folder +
                 " is left out");
    }
}

// Called for each message while ReadTranslations runs the parser. The context is its array of two
// pointers, the problems and then the path, and the order must match there and here.
void TakeTranslation(const PoMessage& message, void* context) {
    auto* problems = (std::vector<std::string>*)((void**)context)[0];
    const std::string& path = *(const std::string*)((void**)context)[1];
    if (message.original.empty())
        return; // the header
    TextId id;
    if (!TextOfKey(message.context.c_str(), &id)) {
        problems->push_back(path + ":" + std::to_string(message.line) +
                            ": no text of the game is named \"" + message.context + "\"");
        return;
    }
    if (!TranslateText(id, message.translation.c_str()))
        problems->push_back(path + ":" + std::to_string(message.line) +
                            ": the translations are too long: the rest read English");
}

} // namespace

void ReadLanguageIni(const std::string& folder, LanguageRow* row,
                     std::vector<std::string>* problems) {
    std::string path = folder + "/language.ini", text, why;
    if (KitKindOfPath(path.c_str()) == KitPathMissing)
        return;
    if (!ReadTextFile(path, LanguageIniMostBytes, &text, &why)) {
        problems->push_back(path + ": " + why);
        return;
    }
    // A UTF-8 byte order mark would otherwise become part of the first line's key, and that
    // setting would not be recognised.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    int number = 0;
    for (size_t p = 0; p <= text.size();) {
        // Without a further line end the search gives npos, and min turns that into the text's
        // size; p then passes the size and the loop ends. For "a\nb" (size 3), end is 1 and then
        // 3, p is 2 and then 4.
        size_t end = std::min(text.find('\n', p), text.size());
        std::string line = Trimmed(text.substr(p, end - p));
        p = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in the problems match
        // the file.
        number++;
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        // Only the first equals sign divides the line: "Name = a=b" gives the key "name" and the
        // value "a=b", whose case is kept.
        size_t equals = line.find('=');
        std::string what = equals == std::string::npos
                               ? "a line that is not \"name = value\""
                               : TakeIniLine(Lower(Trimmed(line.substr(0, equals))),
                                             Trimmed(line.substr(equals + 1)), row);
        if (!what.empty())
            problems->push_back(path + ":" + std::to_string(number) + ": " + what);
    }
}

void FindDataLanguages(const std::vector<std::string>& mods, void (*tell)(const std::string&)) {
    ResetLanguages();
    FindLanguagesOf(KitDataFolder(), tell);
    // With mods A, B (highest first) the order is data folder, B, A, so A's settings are applied
    // last. A mod whose folder has a problem is passed over silently here.
    for (auto mod = mods.rbegin(); mod != mods.rend(); ++mod)
        if (ModFolderProblem(*mod).empty())
            FindLanguagesOf(*mod, tell);
}

std::vector<std::string> LanguageFoldersOf(GameLanguage language,
                                           const std::vector<std::string>& mods) {
    std::vector<std::string> folders;
    std::string folder;
    if (LanguageFolderOf(KitDataFolder(), language, &folder) == LanguageFolderInside)
        folders.push_back(folder);
    for (auto mod = mods.rbegin(); mod != mods.rend(); ++mod)
        if (ModFolderProblem(*mod).empty() &&
            LanguageFolderOf(*mod, language, &folder) == LanguageFolderInside)
            folders.push_back(folder);
    return folders;
}

bool ReadTranslations(const std::string& path, std::vector<std::string>* problems) {
    std::string text, why;
    if (KitKindOfPath(path.c_str()) == KitPathMissing)
        return false;
    if (!ReadTextFile(path, TextsMostBytes, &text, &why)) {
        // Both failures return false, but only this one leaves a problem; a missing file is
        // silent.
        problems->push_back(path + ": " + why);
        return false;
    }
    void* context[2] = {problems, (void*)&path};
    std::vector<PoProblem> wrong;
    ReadPoMessages(text, TakeTranslation, context, &wrong);
    // The parser's own problems are added after those from TakeTranslation, so the list is not
    // sorted by line. Problems do not change the result, which is still true.
    for (const PoProblem& problem : wrong)
        problems->push_back(path + ":" + std::to_string(problem.line) + ": " + problem.what);
    return true;
}

void LoadTranslations(const std::vector<std::string>& folders, void (*tell)(const std::string&)) {
    // Must come first: a text the new folders do not translate would otherwise keep the previous
    // language's words.
    ForgetTranslations();
    for (const std::string& folder : folders) {
        std::vector<std::string> problems;
        ReadTranslations(folder + "/texts.po", &problems);
        for (const std::string& problem : problems)
            tell(problem);
    }
}
