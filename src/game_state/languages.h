// The languages the game speaks, one row each: its code, its name in its own words, how its
// stories are written and drawn. Japanese and English are the game's own; the data folder and
// its mods add the others (a lang/CODE/ folder with its language.ini), once, at start-up.
// Everything that names a language (the settings, the command line, recordings, the data's
// lang/CODE folders, the settings screen) reads this table.
#pragma once

#include <string>

enum GameLanguage : int { LanguageJapanese, LanguageEnglish };
constexpr int BuiltInLanguageCount = 2; // the game's own, whose texts are compiled in
constexpr int LanguageCapacity = 32;
constexpr int LanguageCodeBytes = 16;
constexpr int LanguageNameBytes = 48;
constexpr int LanguageFaceBytes = 64;

struct LanguageRow {
    char code[LanguageCodeBytes];    // "ja", "pt_BR": in the settings, recordings, lang/CODE
    char ownName[LanguageNameBytes]; // "日本語": the settings screen names each language so
    bool storiesInUtf8;              // its folder's story scripts are UTF-8, laid out by width
    char face[LanguageFaceBytes];    // the font family its texts are drawn in; "" the game's
};
extern LanguageRow Languages[LanguageCapacity];
extern int LanguageCount; // the rows in use: the game's own first, then the data's

// The data's own language: its pictures and stories are in it, and a language without a folder
// of its own shows them.
constexpr GameLanguage DataLanguage = LanguageJapanese;
// The language of a locale that names none of the game's.
constexpr GameLanguage OtherLocalesLanguage = LanguageEnglish;

// Back to the game's own languages.
void ResetLanguages();
// Whether a text can be a language's code: a letter, then up to 14 letters, digits, "-" or "_"
// ("fr", "pt_BR", "zh-Hans"). Codes are told apart with "-" and "_" alike and in any case.
bool IsLanguageCode(const char* code);
// Adds a language, or replaces the row of the one with its code (a mod's language.ini over the
// data's). False when the code is not one or the table is full.
bool AddLanguage(const LanguageRow& row);

// The language's code and own name ("" for none), and the language of a code (false when the
// game does not speak it).
const char* LanguageCode(GameLanguage language);
const char* LanguageOwnName(GameLanguage language);
bool LanguageOfCode(const char* code, GameLanguage* language);
// The language a locale names ("ja_JP.UTF-8", "ja-JP", "pt-BR", "en"): the one whose code it
// begins with, in any case, before anything but a letter; else one of the locale's language with
// another region ("pt_PT" reads "pt_BR"); else OtherLocalesLanguage.
GameLanguage LanguageOfLocaleName(const char* locale);
// How well the locale names the language: 2 its code, 1 its language in another region, 0 not.
int LocaleMatch(const char* locale, GameLanguage language);
// The codes as a sentence for a value that is none of them, after what goes first: "auto, ja or
// en".
std::string LanguageCodesText(const char* first);
