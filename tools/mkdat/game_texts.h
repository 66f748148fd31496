// The game's own texts (its menus, questions and messages) for translators, and a translation's
// texts.po, which the game reads from its language folder.
#pragma once

#include "translation.h"

#include <ostream>

void WriteGameTextsTemplate(std::ostream& out);
// dat/lang/CODE/texts.po: the texts the translation translates; and its language.ini.
void WriteTranslatedTexts(const Translation& t);
