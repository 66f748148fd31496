// The languages the data folder and its mods add (their lang/CODE/ folders, each saying in its
// language.ini what it holds) and the translations of the program's texts in them (texts.po).
#pragma once

#include "game_state/languages.h"

#include <string>
#include <vector>

// What a folder's language.ini says into row (its code is the folder's): "name = Français",
// "encoding = utf-8" (or shift_jis, its stories' encoding), "font = IPAPGothic" (the face its
// texts are drawn in). A missing file says nothing; what is wrong in one is added to problems
// ("language.ini:3: ..."), and the rest read.
void ReadLanguageIni(const std::string& folder, LanguageRow* row,
                     std::vector<std::string>* problems);
// The game's own languages, then every language of the data folder and the mods (lowest first,
// so that a mod's language.ini has the last word): each lang/CODE/ folder inside its owner whose
// name is a language's code. What is wrong in a language.ini is told.
void FindDataLanguages(const std::vector<std::string>& mods, void (*tell)(const std::string&));
// The language's folders inside their owners, lowest first: the data folder's, then the mods'
// from the lowest (mods are given highest first).
std::vector<std::string> LanguageFoldersOf(GameLanguage language,
                                           const std::vector<std::string>& mods);
// The program's texts in the language in force, from its folders' texts.po (lowest first, each
// higher one over it); what is wrong in one is told ("PATH:LINE: ...").
void LoadTranslations(const std::vector<std::string>& folders, void (*tell)(const std::string&));
// Reads one texts.po into the translations; its problems into problems. False when it cannot be
// read (missing is not a problem: *problems is left alone).
bool ReadTranslations(const std::string& path, std::vector<std::string>* problems);
