#include "game_state/languages.h"

#include <cctype>
#include <cstring>

const LanguageRow Languages[LanguageCount] = {
    {"ja", "日本語"},
    {"en", "English"},
};

const char* LanguageCode(GameLanguage language) {
    return language >= 0 && language < LanguageCount ? Languages[language].code : "";
}

const char* LanguageOwnName(GameLanguage language) {
    return language >= 0 && language < LanguageCount ? Languages[language].ownName : "";
}

bool LanguageOfCode(const char* code, GameLanguage* language) {
    for (int i = 0; i < LanguageCount; i++)
        if (code && strcmp(code, Languages[i].code) == 0) {
            *language = (GameLanguage)i;
            return true;
        }
    return false;
}

GameLanguage LanguageOfLocaleName(const char* locale) {
    for (int i = 0; locale && i < LanguageCount; i++) {
        const char* code = Languages[i].code;
        size_t n = 0;
        while (code[n] && tolower((unsigned char)locale[n]) == code[n])
            n++;
        if (!code[n] && !isalpha((unsigned char)locale[n]))
            return (GameLanguage)i;
    }
    return OtherLocalesLanguage;
}

std::string LanguageCodesText(const char* first) {
    std::string text = first;
    for (int i = 0; i < LanguageCount; i++)
        text += std::string(i == LanguageCount - 1 ? " or " : ", ") + Languages[i].code;
    return text;
}
