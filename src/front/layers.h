// The folders laid over the data folder (mods and the language folders) and the language in
// force, chosen at start-up from the command line, the settings and the system.
#pragma once

#include "game_state/texts.h"

#include <string>
#include <vector>

// Whether the path is a folder (links followed).
bool IsFolder(const std::string& path);
// The folders of a data folder the game reads its files from.
constexpr int GameFolderCount = 6;
extern const char* const GameFolders[GameFolderCount]; // img, se, bgm, csv, mapdat, blockmat
// Whether a folder holds one of the game's data folders.
bool HoldsGameFolders(const std::string& folder);

// The language of the system's locale (LC_ALL, else LC_MESSAGES, else LANG, the first that is
// set): the language it names (LanguageOfLocaleName).
GameLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The system's language: the locale told (a page's: the browser's first language), else the
// locale's (LANG, else the system's own setting, as above).
GameLanguage SystemLanguage();
// The system's languages in order, as locales: the page's (its browser's languages), else the
// entries of GNU's LANGUAGE list and then the locale (LC_ALL, LC_MESSAGES, LANG or the system's).
std::vector<std::string> SystemLocales();
void TellSystemLocale(const char* locale);
// Whether the data folder, with these mods, has the language: its own (Japanese), or a layer
// for it (lang/CODE/ in the data folder or in a mod).
bool DataSpeaks(GameLanguage language, const std::vector<std::string>& mods);
// "auto" or a code as a language. "auto" is the system's where the data, with these mods, speaks
// it, else the data's own (Japanese); a language's code stays as chosen, and one the data does
// not have reads "auto".
GameLanguage ChosenLanguage(const std::string& choice, const std::vector<std::string>& mods);
// Puts the language in force: the program's texts, the question's buttons.
void UseLanguage(GameLanguage language);

// Why a mod folder cannot be laid ("" when it can): missing, not a folder, or unreadable.
std::string ModFolderProblem(const std::string& folder);
// The language folder of a mod or of the data folder (OWNER/lang/CODE, into *folder): none, a
// folder inside its owner, or one that leads out of it (a link to anywhere else, which is not
// laid).
enum LanguageFolderState { LanguageFolderNone, LanguageFolderInside, LanguageFolderOutside };
LanguageFolderState LanguageFolderOf(const std::string& owner, GameLanguage language,
                                     std::string* folder);
LanguageFolderState LanguageFolderOfCode(const std::string& owner, const char* code,
                                         std::string* folder);
// Lays the mods (highest first) and the language's folders over the data folder: each mod that
// can be laid, with its language folder (lang/CODE/) above it, then the data folder's language
// folder. A mod that cannot be laid, or a language folder that leads out of its folder, is told
// (one line) and left out; the others play on.
void LayDataFolders(const std::vector<std::string>& mods, GameLanguage language,
                    void (*tell)(const std::string& line));
// The language a player asked for ("auto" or a code) put in force with the mods: the data's
// languages found, the language chosen, its translations read, its folders laid.
void SpeakLanguage(const std::string& choice, const std::vector<std::string>& mods,
                   void (*tell)(const std::string& line));
// The mods laid, highest first, as they were given.
const std::vector<std::string>& ModsInForce();
