// The languages a data folder and its mods add, each lang/CODE/ folder with what its
// language.ini says, and the program's texts that its texts.po translates.
#include "front/data_languages.h"
#include "front/layers.h"
#include "game_state/texts.h"
#include "kit/kit_data_path.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Told;
void Remember(const std::string& line) {
    Told.push_back(line);
}

class DataLanguagesTest : public ::testing::Test {
  protected:
    fs::path root;
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(PAKUSO_TEST_TMP) / (std::string("languages.") + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "dat" / "img");
        KitSetDataFolder(root.string().append("/dat").c_str());
        Told.clear();
    }
    void TearDown() override {
        SpeakLanguage("ja", {}, Remember);
        ResetLanguages();
        ForgetTranslations();
        KitSetDataLayers(nullptr, 0);
        KitSetDataFolder(nullptr);
        fs::remove_all(root);
    }
    void Put(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    std::string Mod() {
        return (root / "mod").string();
    }
};

GameLanguage Of(const char* code) {
    GameLanguage language = GameLanguage(-1);
    LanguageOfCode(code, &language);
    return language;
}

} // namespace

// Each folder whose name is a code is a language, named as its language.ini says (else by its
// code); a mod's language.ini has the last word; the order is the same on every system.
TEST_F(DataLanguagesTest, EachLanguageFolderIsALanguage) {
    Put("dat/lang/fr/language.ini", "# French\nname = Français\nencoding = UTF-8\n"
                                    "font = IPAPGothic\n");
    fs::create_directories(root / "dat/lang/de");
    fs::create_directories(root / "dat/lang/not a code");
    Put("dat/lang/en/language.ini", "font = IPAPGothic\n");
    Put("mod/lang/fr/language.ini", "name = Français (Québec)\n");
    Put("mod/lang/pt_BR/language.ini", "name = Português (Brasil)\nencoding = utf-8\n");
    Put("dat/lang/es", "a file, not a folder");
    FindDataLanguages({Mod()}, Remember);
    EXPECT_TRUE(Told.empty()) << Told[0];
    ASSERT_EQ(LanguageCount, 5);
    const char* codes[] = {"ja", "en", "de", "fr", "pt_BR"};
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(Languages[i].code, codes[i]);
    EXPECT_STREQ(LanguageOwnName(Of("de")), "de");
    EXPECT_STREQ(LanguageOwnName(Of("fr")), "Français (Québec)");
    EXPECT_TRUE(Languages[Of("fr")].storiesInUtf8); // the mod's says nothing of it: the data's
    EXPECT_STREQ(Languages[Of("fr")].face, "IPAPGothic");
    EXPECT_STREQ(LanguageOwnName(LanguageEnglish), "English"); // its face only
    EXPECT_STREQ(Languages[LanguageEnglish].face, "IPAPGothic");
    EXPECT_FALSE(Languages[LanguageEnglish].storiesInUtf8);
    EXPECT_EQ(Of("pt-br"), Of("pt_BR"));
    // Found again from nothing: the data alone has no Brazilian Portuguese.
    FindDataLanguages({}, Remember);
    EXPECT_EQ(LanguageCount, 4);
    EXPECT_EQ(Of("pt_BR"), GameLanguage(-1));
}

TEST_F(DataLanguagesTest, WhatIsWrongInALanguageIniIsToldByLine) {
    Put("dat/lang/fr/language.ini", "name = Français\nencoding = latin-1\ncolour = blue\n"
                                    "just words\nname =\n");
    FindDataLanguages({}, Remember);
    ASSERT_EQ(Told.size(), 4u);
    EXPECT_NE(Told[0].find("language.ini:2: encoding is utf-8 or shift_jis"), std::string::npos)
        << Told[0];
    EXPECT_NE(Told[1].find(":3: there is no setting \"colour\""), std::string::npos) << Told[1];
    EXPECT_NE(Told[2].find(":4: a line that is not"), std::string::npos) << Told[2];
    EXPECT_NE(Told[3].find(":5: name is"), std::string::npos) << Told[3];
    EXPECT_STREQ(LanguageOwnName(Of("fr")), "Français"); // the rest is read
}

// The texts come from the language's texts.po files, a mod's over the data's, text by text; a
// text no file translates reads English; a message of no text is told.
TEST_F(DataLanguagesTest, TranslationsFallBackTextByTextToEnglish) {
    Put("dat/lang/fr/language.ini", "name = Français\n");
    Put("dat/lang/fr/texts.po", "msgctxt \"pause-heading\"\nmsgid \"Paused\"\nmsgstr \"Pause\"\n\n"
                                "msgctxt \"quit\"\nmsgid \"Quit\"\nmsgstr \"Quitter\"\n\n"
                                "msgctxt \"no-such-text\"\nmsgid \"?\"\nmsgstr \"?\"\n");
    Put("mod/lang/fr/texts.po", "msgctxt \"pause-heading\"\nmsgid \"Paused\"\n"
                                "msgstr \"En pause\"\n");
    fs::create_directories(root / "mod/img");
    SpeakLanguage("fr", {Mod()}, Remember);
    EXPECT_STREQ(LanguageCode(LanguageInForce), "fr");
    EXPECT_STREQ(GameText(TextPauseHeading), "En pause");
    EXPECT_STREQ(GameText(TextQuit), "Quitter");
    EXPECT_STREQ(GameText(TextResume), "Back to the game");
    EXPECT_STREQ(GameTextIn(TextQuit, LanguageJapanese), "終了する");
    ASSERT_EQ(Told.size(), 1u);
    EXPECT_NE(Told[0].find("texts.po:9: no text of the game is named \"no-such-text\""),
              std::string::npos)
        << Told[0];
    // Another language forgets them.
    SpeakLanguage("en", {Mod()}, Remember);
    EXPECT_STREQ(GameText(TextQuit), "Quit");
    SpeakLanguage("ja", {Mod()}, Remember);
    EXPECT_STREQ(GameText(TextQuit), "終了する");
}

// Every text has a name of its own: translations find each by it.
TEST(Texts, EachTextHasItsOwnName) {
    for (int i = 0; i < TextIdCount; i++) {
        TextId found;
        ASSERT_TRUE(TextOfKey(TextKey(TextId(i)), &found)) << i;
        EXPECT_EQ(found, i) << TextKey(TextId(i));
    }
    TextId found;
    EXPECT_FALSE(TextOfKey("", &found));
    EXPECT_FALSE(TextOfKey(nullptr, &found));
}
