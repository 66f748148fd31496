// The layers over the data folder and the language: chosen once at start-up by the front end.
#include "front/layers.h"

#include "front/data_languages.h"
#include "front/mod_archive.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"
#include "story/story.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

std::vector<std::string> Mods; // laid, highest first

} // namespace

bool IsFolder(const std::string& path) {
    return KitKindOfPath(path.c_str()) == KitPathFolder;
}

// The list has to stay as long as GameFolderCount: a missing name would be a null pointer, which
// HoldsGameFolders would append to a string.
const char* const GameFolders[GameFolderCount] = {"img", "se", "bgm", "csv", "mapdat", "blockmat"};

bool HoldsGameFolders(const std::string& folder) {
    for (const char* inner : GameFolders)
        if (IsFolder(folder + "/" + inner))
            return true;
    return false;
}

GameLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // A variable that is set but empty counts as not set, so an empty LC_ALL lets LC_MESSAGES
    // decide.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value)
            return LanguageOfLocaleName(value);
    return OtherLocalesLanguage;
}

namespace {

std::string ToldLocale; // a page's: the browser's languages, by commas

// The best of the game's languages for a locale (none: false).
bool LanguageOfLocaleNamed(const std::string& locale, GameLanguage* language) {
    int best = 0;
    for (int i = 0; i < LanguageCount; i++) {
        int match = LocaleMatch(locale.c_str(), (GameLanguage)i);
        // Only a better match replaces the one found, so of equal matches the language with the
        // lower number wins. Without a match *language is left untouched.
        if (match > best) {
            best = match;
            *language = (GameLanguage)i;
        }
    }
    return best > 0;
}

void SplitOnto(const std::string& list, char separator, std::vector<std::string>* out) {
    for (size_t p = 0; p <= list.size();) {
        // A missing separator makes end the list's size, which ends the loop after this piece.
        // Empty pieces are skipped: "de::en" gives "de" and "en".
        size_t end = std::min(list.find(separator, p), list.size());
        if (end > p)
            out->push_back(list.substr(p, end - p));
        p = end + 1;
    }
}

} // namespace

void TellSystemLocale(const char* locale) {
    ToldLocale = locale ? locale : "";
}

std::vector<std::string> SystemLocales() {
    std::vector<std::string> locales;
    // A told locale replaces the environment altogether; nothing below is asked then.
    if (!ToldLocale.empty()) {
        SplitOnto(ToldLocale, ',', &locales);
        return locales;
    }
    std::string locale;
    const char* lang = KitEnvironment("LANG");
    // The system's own setting stands in for an unset or empty LANG, so LC_ALL and LC_MESSAGES
    // still come before it.
    for (const char* value : {KitEnvironment("LC_ALL"), KitEnvironment("LC_MESSAGES"),
                              lang && *lang ? lang : KitSystemLanguage()})
        if (value && *value) {
            locale = value;
            break;
        }
    // GNU's list of languages in order, where a locale is set (the C locale speaks English).
    const char* list = KitEnvironment("LANGUAGE");
    if (list && *list && !locale.empty() && locale != "C" && locale != "POSIX")
        SplitOnto(list, ':', &locales);
    // The locale goes last, after the LANGUAGE entries: with LANGUAGE=de:fr and LANG=en_US.UTF-8
    // the order is de, fr, en_US.UTF-8. When nothing is set, this adds an empty string.
    locales.push_back(locale);
    return locales;
}

GameLanguage SystemLanguage() {
    GameLanguage language = OtherLocalesLanguage;
    for (const std::string& locale : SystemLocales())
        if (LanguageOfLocaleNamed(locale, &language))
            return language;
    return OtherLocalesLanguage;
}

bool DataSpeaks(GameLanguage language, const std::vector<std::string>& mods) {
    if (language == DataLanguage) // the data's own
        return true;
    std::string folder;
    if (LanguageFolderOf(KitDataFolder(), language, &folder) == LanguageFolderInside)
        return true;
    // For an archive this goes through ModFolder, so asking about a language can already unpack
    // it. A language folder that leads out of its owner does not count as speaking.
    for (const std::string& mod : mods)
        if (LanguageFolderOf(mod, language, &folder) == LanguageFolderInside)
            return true;
    return false;
}

GameLanguage ChosenLanguage(const std::string& choice, const std::vector<std::string>& mods) {
    GameLanguage language = DataLanguage;
    if (LanguageOfCode(choice.c_str(), &language))
        return language;
    // The first of the system's languages the data speaks; otherwise the menus would speak one
    // language and the title and the story beside them another.
    for (const std::string& locale : SystemLocales())
        if (LanguageOfLocaleNamed(locale, &language) && DataSpeaks(language, mods))
            return language;
    // This can still bring a new candidate: when no locale names a language of the game,
    // SystemLanguage gives OtherLocalesLanguage, which is taken if the data speaks it.
    language = SystemLanguage();
    return DataSpeaks(language, mods) ? language : DataLanguage;
}

void UseLanguage(GameLanguage language) {
    LanguageInForce = language;
    KitHostSetAnswers(GameText(TextAnswerYes), GameText(TextAnswerNo));
}

std::string ModFolderProblem(const std::string& mod) {
    std::string why;
    // An archive is tested by unpacking it; ModFolder keeps the result, so laying it later does
    // not unpack it again.
    if (IsModArchive(mod))
        return ModFolder(mod, &why).empty() ? why : "";
    const std::string& folder = mod;
    KitPathKind kind = KitKindOfPath(folder.c_str());
    if (kind == KitPathMissing)
        return strerror(ENOENT);
    int problem = KitFolderListProblem(folder.c_str());
    // A path of another kind gets the plain message unless listing it failed for some other
    // reason, whose system text then says more.
    if (kind != KitPathFolder && (problem == 0 || problem == ENOTDIR))
        return "it is not a folder";
    return problem != 0 ? strerror(problem) : "";
}

LanguageFolderState LanguageFolderOf(const std::string& owner, GameLanguage language,
                                     std::string* folder) {
    return LanguageFolderOfCode(owner, LanguageCode(language), folder);
}

LanguageFolderState LanguageFolderOfCode(const std::string& owner, const char* code,
                                         std::string* folder) {
    std::string base = ModFolder(owner, nullptr); // an archive's unpacked folder
    *folder = base + "/lang/" + code;
    // An empty base would make the path "/lang/CODE" at the root of the file system, and the code
    // becomes part of a path, so both are checked before the disk is asked. *folder is filled in
    // even when the answer is none.
    if (base.empty() || !IsLanguageCode(code))
        return LanguageFolderNone;
    if (!IsFolder(*folder))
        return LanguageFolderNone;
    char realFolder[KitPathBytes], realOwner[KitPathBytes];
    // Both paths are resolved, so an owner that is itself reached through a link still contains
    // its folder. A path that cannot be resolved counts as outside.
    bool inside = KitRealPath(folder->c_str(), realFolder, sizeof realFolder) &&
                  KitRealPath(base.c_str(), realOwner, sizeof realOwner) &&
                  KitPathWithin(realFolder, realOwner);
    return inside ? LanguageFolderInside : LanguageFolderOutside;
}

namespace {

// The language folder of a mod or of the data folder onto the layers, where it is a folder
// inside its owner; a link out of it is told and not laid (its files would be read as the data's).
void LayLanguageFolder(const std::string& owner, GameLanguage language,
                       std::vector<std::string>* layers, void (*tell)(const std::string& line)) {
    std::string folder;
    LanguageFolderState state = LanguageFolderOf(owner, language, &folder);
    if (state == LanguageFolderInside)
        layers->push_back(folder);
    else if (state == LanguageFolderOutside)
        tell("the language folder " + folder +
             " leads out of its folder: the game plays without it");
}

} // namespace

void LayDataFolders(const std::vector<std::string>& mods, GameLanguage language,
                    void (*tell)(const std::string& line)) {
    std::vector<std::string> layers;
    // The argument must not be the list ModsInForce returns: this would empty it before the loop
    // reads it.
    Mods.clear();
    for (const std::string& mod : mods) {
        std::string problem = ModFolderProblem(mod);
        if (!problem.empty()) {
            tell(std::string(IsModArchive(mod) ? "the mod " : "the mod folder ") + mod +
                 " cannot be used (" + problem + "): the game plays without it");
            continue;
        }
        Mods.push_back(mod);
        // The order is the priority, highest first. Mods A and B with language de give A/lang/de,
        // A, B/lang/de, B, and then the data folder's lang/de, where those folders exist.
        LayLanguageFolder(mod, language, &layers, tell);
        layers.push_back(ModFolder(mod, nullptr));
    }
    LayLanguageFolder(KitDataFolder(), language, &layers, tell);
    if ((int)layers.size() > KitMaxDataLayers)
        tell("more than " + std::to_string(KitMaxDataLayers) +
             " folders laid over the data folder: the lowest are left out");
    // The pointers are taken only once layers is complete, since a later push_back could move the
    // strings they point into.
    std::vector<const char*> folders;
    for (const std::string& layer : layers)
        folders.push_back(layer.c_str());
    KitSetDataLayers(folders.data(), (int)folders.size());
}

namespace {

std::vector<std::string> Utf8Folders; // the language folders whose stories are UTF-8

// Whether a story script is read from one of them.
bool ReadFromUtf8Folder(const char* path) {
    char full[KitPathBytes];
    if (Utf8Folders.empty() || KitResolveDataPath(path, full, sizeof full) != 0)
        return false;
    const char* folder = KitFolderOfDataPath(full);
    // The strings must be equal to the letter: the same folder spelled another way would not
    // match.
    for (const std::string& utf8 : Utf8Folders)
        if (utf8 == folder)
            return true;
    return false;
}

} // namespace

void SpeakLanguage(const std::string& choice, const std::vector<std::string>& mods,
                   void (*tell)(const std::string& line)) {
    FindDataLanguages(mods, tell);
    GameLanguage language = ChosenLanguage(choice, mods);
    // The language is set before the translations are read; UseLanguage comes after them, so the
    // answers it gives the host are fetched with the translations loaded.
    LanguageInForce = language;
    std::vector<std::string> folders = LanguageFoldersOf(language, mods);
    LoadTranslations(folders, tell);
    // For a language whose stories are not UTF-8 the list stays empty, and ReadFromUtf8Folder then
    // answers false without resolving the path.
    Utf8Folders.clear();
    if (Languages[language].storiesInUtf8)
        Utf8Folders = folders;
    ScriptFileInUtf8 = ReadFromUtf8Folder;
    const char* face = Languages[language].face;
    if (!KitHostSetTextFace(face))
        tell(std::string("the font ") + face + " that " + LanguageCode(language) +
             " is drawn in is not on this system: the game's own draws it");
    UseLanguage(language);
    LayDataFolders(mods, language, tell);
}

const std::vector<std::string>& ModsInForce() {
    return Mods;
}
