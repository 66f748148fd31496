// The languages the game speaks, one row each: its code, its name in its own words and how a
// system's locale names it. Everything that names a language (the settings, the command line,
// recordings, the data's lang/CODE folders, the settings screen) reads this table.
#pragma once

#include <string>

enum GameLanguage { LanguageJapanese, LanguageEnglish, LanguageCount };

struct LanguageRow {
    const char* code;    // "ja": in the settings, on the command line, in recordings, lang/CODE
    const char* ownName; // "日本語": the settings screen names each language so
};
extern const LanguageRow Languages[LanguageCount];

// The data's own language: its pictures and stories are in it, and a language without a folder
// of its own shows them.
constexpr GameLanguage DataLanguage = LanguageJapanese;
// The language of a locale that names none of the game's.
constexpr GameLanguage OtherLocalesLanguage = LanguageEnglish;

// The language's code and own name ("" for none), and the language of a code (false when the
// game does not speak it).
const char* LanguageCode(GameLanguage language);
const char* LanguageOwnName(GameLanguage language);
bool LanguageOfCode(const char* code, GameLanguage* language);
// The language a locale names ("ja_JP.UTF-8", "ja-JP", "en"): the one whose code it begins with,
// in any case, before anything but a letter; else OtherLocalesLanguage.
GameLanguage LanguageOfLocaleName(const char* locale);
// The codes as a sentence for a value that is none of them, after what goes first: "auto, ja or
// en".
std::string LanguageCodesText(const char* first);
