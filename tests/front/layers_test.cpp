// Folders laid over the data folder: the first layer that has a file at the same place gives it;
// each folder's language folder comes above it; a mod that cannot be laid is told and played
// past. And the language chosen from the system's locale.
#include "front/data_languages.h"
#include "front/layers.h"
#include "game_state/flow.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "story/story.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class LayersTest : public ::testing::Test {
  protected:
    fs::path root;
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(PAKUSO_TEST_TMP) / (std::string("layers.") + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "dat");
        KitSetDataFolder((root / "dat").c_str());
    }
    void TearDown() override {
        KitSetDataLayers(nullptr, 0);
        KitSetDataFolder(nullptr);
        fs::remove_all(root);
    }
    void Put(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // The folder (below root) a "dat/..." file is read from.
    std::string Source(const char* path) {
        char full[KitPathBytes];
        if (KitResolveDataPath(path, full, sizeof full) != 0)
            return "refused";
        std::string shown = full, base = root.string() + "/";
        std::string rel = shown.rfind(base, 0) == 0 ? shown.substr(base.size()) : shown;
        std::string tail = std::string(path).substr(4);
        return rel.size() > tail.size() ? rel.substr(0, rel.size() - tail.size() - 1) : rel;
    }
};

std::vector<std::string> Told;
void Remember(const std::string& line) {
    Told.push_back(line);
}

} // namespace

TEST_F(LayersTest, TheFirstLayerThatHasAFileGivesIt) {
    Put("dat/img/title/title.jpg", "data");
    Put("dat/se/ch_jump.wav", "data");
    Put("dat/csv/0_0.csv", "data");
    Put("dat/bgm/ttl_0.ogg", "data");
    Put("one/img/title/title.jpg", "one");       // a mod replacing a picture
    Put("one/csv/0_0.csv", "one");               // ... a story script
    Put("two/csv/0_0.csv", "two");               // a second mod: below the first
    Put("two/se/ch_jump.wav", "two");            // ... a sound the first lacks
    Put("two/lang/en/se/ch_jump.wav", "two en"); // a language folder inside a mod
    Put("dat/lang/en/bgm/ttl_0.ogg", "data en");
    const struct {
        GameLanguage language;
        std::vector<std::string> mods;
        const char* path;
        const char* from;
    } cases[] = {
        {LanguageJapanese, {}, "dat/img/title/title.jpg", "dat"},
        {LanguageJapanese, {"one"}, "dat/img/title/title.jpg", "one"},
        {LanguageJapanese, {"one"}, "dat/se/ch_jump.wav", "dat"}, // the mod lacks it
        {LanguageJapanese, {"one", "two"}, "dat/csv/0_0.csv", "one"},
        {LanguageJapanese, {"two", "one"}, "dat/csv/0_0.csv", "two"},
        {LanguageJapanese, {"one", "two"}, "dat/se/ch_jump.wav", "two"},
        {LanguageEnglish, {"one", "two"}, "dat/se/ch_jump.wav", "two/lang/en"},
        {LanguageEnglish, {}, "dat/bgm/ttl_0.ogg", "dat/lang/en"},
        {LanguageJapanese, {}, "dat/bgm/ttl_0.ogg", "dat"},           // Japanese: the data's own
        {LanguageEnglish, {"one"}, "dat/img/title/title.jpg", "one"}, // a mod above the data's
        {LanguageEnglish, {}, "dat/img/missing.png", "dat"}, // missing everywhere: named in dat
    };
    for (const auto& c : cases) {
        std::vector<std::string> mods;
        for (const std::string& m : c.mods)
            mods.push_back((root / m).string());
        Told.clear();
        LayDataFolders(mods, c.language, Remember);
        EXPECT_TRUE(Told.empty());
        EXPECT_EQ(Source(c.path), c.from) << c.path << " in " << LanguageCode(c.language);
    }
}

// The game's own readers read through the layers: a story script of a mod is the one played.
TEST_F(LayersTest, AStoryScriptOfAModIsTheOnePlayed) {
    const char* line = "name,0,1,1,0,100,200,1,0,0,0,500,200,ABC\r\n";
    Put("dat/csv/0_0.csv", line);
    Put("mod/csv/0_0.csv", "Mod,0,1,1,0,100,200,1,0,0,0,500,200,XYZW\r\n");
    StageIndex = 0;
    LayDataFolders({(root / "mod").string()}, LanguageJapanese, Remember);
    LoadScript(StoryPrologue);
    EXPECT_STREQ(DialogueScript[0].name, "Mod");
    EXPECT_STREQ(DialogueScript[0].text, "XYZW");
    KitSetDataLayers(nullptr, 0);
    LoadScript(StoryPrologue);
    EXPECT_STREQ(DialogueScript[0].name, "name");
}

// A mod folder that is missing, a file, or cannot be read: one line each, and the game plays on
// with the other layers.
TEST_F(LayersTest, AModThatCannotBeLaidIsToldAndPlayedPast) {
    Put("good/csv/0_0.csv", "good");
    Put("afile", "not a folder");
    fs::create_directories(root / "locked");
    chmod((root / "locked").c_str(), 0);
    bool rootUser = geteuid() == 0; // reads any folder
    Told.clear();
    LayDataFolders({(root / "missing").string(), (root / "afile").string(),
                    (root / "locked").string(), (root / "good").string()},
                   LanguageJapanese, Remember);
    chmod((root / "locked").c_str(), 0755);
    ASSERT_EQ(Told.size(), rootUser ? 2u : 3u);
    EXPECT_NE(Told[0].find("missing cannot be used (No such file or directory)"), std::string::npos)
        << Told[0];
    EXPECT_NE(Told[1].find("afile cannot be used (it is not a folder)"), std::string::npos)
        << Told[1];
    if (!rootUser) {
        EXPECT_NE(Told[2].find("locked cannot be used (Permission denied)"), std::string::npos);
    }
    ASSERT_EQ(ModsInForce().size(), rootUser ? 2u : 1u);
    EXPECT_EQ(ModsInForce().back(), (root / "good").string());
    EXPECT_EQ(Source("dat/csv/0_0.csv"), "good");
}

// A language folder that is a link out of its mod (or of the data folder) is not laid: its files
// would be read as the data's. It is told, and auto does not take its language; a link that stays
// inside its folder is laid.
TEST_F(LayersTest, ALanguageFolderThatLinksOutIsNotLaid) {
    Put("dat/img/title/main.jpg", "data");
    Put("elsewhere/img/title/main.jpg", "elsewhere");
    Put("mod/shared/img/title/main.jpg", "mod's own");
    fs::create_directories(root / "mod" / "lang");
    fs::create_directories(root / "dat" / "lang");
    fs::create_directory_symlink(root / "elsewhere", root / "mod" / "lang" / "ja");
    fs::create_directory_symlink(root / "elsewhere", root / "dat" / "lang" / "en");
    fs::create_directory_symlink("../shared", root / "mod" / "lang" / "en");
    std::vector<std::string> mods = {(root / "mod").string()};
    Told.clear();
    LayDataFolders(mods, LanguageJapanese, Remember);
    ASSERT_EQ(Told.size(), 1u);
    EXPECT_NE(Told[0].find("mod/lang/ja leads out of its folder"), std::string::npos) << Told[0];
    EXPECT_EQ(Source("dat/img/title/main.jpg"), "dat");
    Told.clear();
    LayDataFolders(mods, LanguageEnglish, Remember); // the mod's own link is laid, the data's not
    ASSERT_EQ(Told.size(), 1u);
    EXPECT_NE(Told[0].find("dat/lang/en leads out of its folder"), std::string::npos) << Told[0];
    EXPECT_EQ(Source("dat/img/title/main.jpg"), "mod/lang/en");
    EXPECT_TRUE(DataSpeaks(LanguageEnglish, mods));
    EXPECT_FALSE(DataSpeaks(LanguageEnglish, {}));
}

// Japanese where the system's language is Japanese, otherwise English; LC_ALL, then
// LC_MESSAGES, then LANG, the first that is set.
TEST(Language, TheSystemsLanguageChoosesTheGames) {
    const struct {
        const char *all, *messages, *lang;
        GameLanguage expected;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", LanguageJapanese},
        {nullptr, nullptr, "en_GB.UTF-8", LanguageEnglish},
        {nullptr, nullptr, nullptr, LanguageEnglish},
        {"", "", "", LanguageEnglish},
        {"C", nullptr, "ja_JP.UTF-8", LanguageEnglish}, // LC_ALL goes first
        {"", "ja_JP.eucJP", "de_DE.UTF-8", LanguageJapanese},
        {nullptr, "fr_FR", "ja_JP", LanguageEnglish},
        {"ja", nullptr, nullptr, LanguageJapanese},
        {"POSIX", nullptr, nullptr, LanguageEnglish},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfLocale(c.all, c.messages, c.lang), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    GameLanguage language;
    EXPECT_TRUE(LanguageOfCode("en", &language));
    EXPECT_EQ(language, LanguageEnglish);
    EXPECT_FALSE(LanguageOfCode("fr", &language));
}

// "auto" takes the system's language only where the data, with its mods, has a layer for it;
// otherwise the data's own (Japanese), so that the menus speak the title's and the story's
// language. "ja" and "en" stay as chosen.
TEST_F(LayersTest, AutoSpeaksTheSystemsLanguageOnlyWhereTheDataDoes) {
    const char* before = getenv("LC_ALL");
    std::string saved = before ? before : "";
    const struct {
        const char* locale;
        const char* choice;
        const char* layer; // a folder made below root, or none
        GameLanguage expected;
    } cases[] = {
        {"en_US.UTF-8", "auto", nullptr, LanguageJapanese}, // no lang/: the original layout
        {"en_US.UTF-8", "auto", "dat/lang/en", LanguageEnglish},
        {"en_US.UTF-8", "auto", "mod/lang/en", LanguageEnglish}, // a mod's translation
        {"en_US.UTF-8", "auto", "dat/lang/ja", LanguageJapanese},
        {"ja_JP.UTF-8", "auto", nullptr, LanguageJapanese},
        {"ja_JP.UTF-8", "auto", "dat/lang/en", LanguageJapanese},
        {"ja_JP.UTF-8", "en", nullptr, LanguageEnglish}, // asked for: as chosen
        {"en_US.UTF-8", "ja", "dat/lang/en", LanguageJapanese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.choice + " " + (c.layer ? c.layer : "-"));
        fs::remove_all(root / "dat" / "lang");
        fs::remove_all(root / "mod");
        fs::create_directories(root / "mod" / "img");
        if (c.layer)
            fs::create_directories(root / c.layer);
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(ChosenLanguage(c.choice, {(root / "mod").string()}), c.expected);
    }
    if (before)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// "auto" takes the first of the system's languages that the data speaks: GNU's LANGUAGE list in
// order (not in the C locale), then the locale; a page's browser languages likewise; a language
// of another region before none.
TEST_F(LayersTest, AutoTakesTheFirstOfTheSystemsLanguagesTheDataSpeaks) {
    for (const char* code : {"en", "fr", "de", "pt_BR"})
        fs::create_directories(root / "dat" / "lang" / code);
    FindDataLanguages({}, Remember);
    const char* before = getenv("LC_ALL");
    std::string saved = before ? before : "";
    const struct {
        const char *all, *language, *told, *expected;
    } cases[] = {
        {"fr_FR.UTF-8", "es:de:fr", nullptr, "de"},
        {"fr_FR.UTF-8", nullptr, nullptr, "fr"},
        {"C", "de", nullptr, "en"},
        {"pt_PT.UTF-8", nullptr, nullptr, "pt_BR"},
        {"ko_KR.UTF-8", "ko", nullptr, "en"},
        {"ja_JP.UTF-8", "de", "es-ES,fr-CA,en", "fr"},
        {"de_DE", nullptr, "ko-KR", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.all) + " " + (c.language ? c.language : "-") + " " +
                     (c.told ? c.told : "-"));
        setenv("LC_ALL", c.all, 1);
        if (c.language)
            setenv("LANGUAGE", c.language, 1);
        else
            unsetenv("LANGUAGE");
        TellSystemLocale(c.told);
        EXPECT_STREQ(LanguageCode(ChosenLanguage("auto", {})), c.expected);
    }
    TellSystemLocale(nullptr);
    unsetenv("LANGUAGE");
    if (before)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    ResetLanguages();
}
