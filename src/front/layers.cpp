// The layers over the data folder and the language: chosen once at start-up by the front end.
#include "front/layers.h"

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"

#include <cerrno>
#include <cstring>

namespace {

std::vector<std::string> Mods; // laid, highest first

} // namespace

bool IsFolder(const std::string& path) {
    return KitKindOfPath(path.c_str()) == KitPathFolder;
}

bool HoldsGameFolders(const std::string& folder) {
    for (const char* inner : {"img", "se", "bgm", "csv", "mapdat", "blockmat"})
        if (IsFolder(folder + "/" + inner))
            return true;
    return false;
}

GameLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value)
            return strncmp(value, "ja", 2) == 0 ? LanguageJapanese : LanguageEnglish;
    return LanguageEnglish;
}

GameLanguage SystemLanguage() {
    const char* lang = KitEnvironment("LANG");
    return LanguageOfLocale(KitEnvironment("LC_ALL"), KitEnvironment("LC_MESSAGES"),
                            lang && *lang ? lang : KitSystemLanguage());
}

bool DataSpeaks(GameLanguage language, const std::vector<std::string>& mods) {
    if (language == LanguageJapanese) // the data's own
        return true;
    std::string inner = std::string("/lang/") + LanguageCode(language);
    auto has = [&inner](const std::string& owner) {
        return IsFolder(owner + inner) && LanguageFolderInside(owner + inner, owner);
    };
    if (has(KitDataFolder()))
        return true;
    for (const std::string& mod : mods)
        if (has(mod))
            return true;
    return false;
}

GameLanguage ChosenLanguage(const std::string& choice, const std::vector<std::string>& mods) {
    GameLanguage language = LanguageJapanese;
    if (LanguageOfCode(choice.c_str(), &language))
        return language;
    // The system's where the data speaks it; otherwise the menus would speak one language and
    // the title and the story beside them another.
    language = SystemLanguage();
    return DataSpeaks(language, mods) ? language : LanguageJapanese;
}

void UseLanguage(GameLanguage language) {
    LanguageInForce = language;
    KitHostSetAnswers(GameText(TextAnswerYes), GameText(TextAnswerNo));
}

std::string ModFolderProblem(const std::string& folder) {
    KitPathKind kind = KitKindOfPath(folder.c_str());
    if (kind == KitPathMissing)
        return strerror(ENOENT);
    int problem = KitFolderListProblem(folder.c_str());
    if (kind != KitPathFolder && (problem == 0 || problem == ENOTDIR))
        return "it is not a folder";
    return problem != 0 ? strerror(problem) : "";
}

bool LanguageFolderInside(const std::string& folder, const std::string& owner) {
    char realFolder[KitPathBytes], realOwner[KitPathBytes];
    return KitRealPath(folder.c_str(), realFolder, sizeof realFolder) &&
           KitRealPath(owner.c_str(), realOwner, sizeof realOwner) &&
           KitPathWithin(realFolder, realOwner);
}

namespace {

// The language folder of a mod or of the data folder, where it is a folder inside its owner; a
// link out of it is told and not laid (every file in it would be read as the data's).
bool LanguageLayer(const std::string& owner, const std::string& inner,
                   void (*tell)(const std::string& line)) {
    std::string folder = owner + inner;
    if (!IsFolder(folder))
        return false;
    if (LanguageFolderInside(folder, owner))
        return true;
    tell("the language folder " + folder + " leads out of its folder: the game plays without it");
    return false;
}

} // namespace

void LayDataFolders(const std::vector<std::string>& mods, GameLanguage language,
                    void (*tell)(const std::string& line)) {
    std::string inner = std::string("/lang/") + LanguageCode(language);
    std::vector<std::string> layers;
    Mods.clear();
    for (const std::string& mod : mods) {
        std::string problem = ModFolderProblem(mod);
        if (!problem.empty()) {
            tell("the mod folder " + mod + " cannot be used (" + problem +
                 "): the game plays without it");
            continue;
        }
        Mods.push_back(mod);
        if (LanguageLayer(mod, inner, tell))
            layers.push_back(mod + inner);
        layers.push_back(mod);
    }
    if (LanguageLayer(KitDataFolder(), inner, tell))
        layers.push_back(KitDataFolder() + inner);
    if ((int)layers.size() > KitMaxDataLayers)
        tell("more than " + std::to_string(KitMaxDataLayers) +
             " folders laid over the data folder: the lowest are left out");
    std::vector<const char*> folders;
    for (const std::string& layer : layers)
        folders.push_back(layer.c_str());
    KitSetDataLayers(folders.data(), (int)folders.size());
}

const std::vector<std::string>& ModsInForce() {
    return Mods;
}
