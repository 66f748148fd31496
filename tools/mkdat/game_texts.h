// The game's own texts (its menus, questions and messages) for translators, and a translation's
// texts.po, which the game reads from its language folder.
#pragma once

#include "translation.h"

#include <ostream>

void WriteGameTextsTemplate(std::ostream& out);
// dat/lang/CODE/texts.po: the texts the translation translates; and its language.ini.
void WriteTranslatedTexts(const Translation& t);
// The web page's own words in every language of a data folder (the game's own two, and each
// language folder's texts.po), as a script that sets window.pakusoTexts[CODE][NAME].
void WritePageTexts(const std::string& dataFolder, std::ostream& out);
