#include "game_state/languages.h"

#include <gtest/gtest.h>

// The language a locale names, as systems and browsers write them: its code first, in any case,
// then anything but a letter; every other locale speaks the other locales' language.
TEST(Languages, LocalesNameTheirLanguage) {
    const struct {
        const char* locale;
        GameLanguage language;
    } cases[] = {
        {"ja_JP.UTF-8", LanguageJapanese},
        {"ja-JP", LanguageJapanese},
        {"JA", LanguageJapanese},
        {"ja", LanguageJapanese},
        {"jav", OtherLocalesLanguage}, // Javanese
        {"en_US.UTF-8", LanguageEnglish},
        {"en", LanguageEnglish},
        {"fr_FR.UTF-8", OtherLocalesLanguage},
        {"C", OtherLocalesLanguage},
        {"", OtherLocalesLanguage},
        {"j", OtherLocalesLanguage},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfLocaleName(c.locale), c.language) << c.locale;
    EXPECT_EQ(LanguageOfLocaleName(nullptr), OtherLocalesLanguage);
}

// Every language found by its code, and the codes told as a sentence.
TEST(Languages, CodesNameEachLanguageOnce) {
    for (int i = 0; i < LanguageCount; i++) {
        GameLanguage found;
        ASSERT_TRUE(LanguageOfCode(Languages[i].code, &found));
        EXPECT_EQ(found, i);
        EXPECT_STREQ(LanguageCode(found), Languages[i].code);
        EXPECT_NE(LanguageOwnName(found)[0], 0);
    }
    GameLanguage found;
    EXPECT_FALSE(LanguageOfCode("fr", &found));
    EXPECT_FALSE(LanguageOfCode(nullptr, &found));
    EXPECT_STREQ(LanguageCode(GameLanguage(LanguageCount)), "");
    EXPECT_EQ(LanguageCodesText("auto"), "auto, ja or en");
}
