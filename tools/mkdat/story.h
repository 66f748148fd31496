// The dialogue scripts of the story scenes.
#pragma once

#include "translation.h"

#include <ostream>

void WriteStory();
// The story's messages for translators: the speakers' names, then a message a page.
void WriteStoryTemplate(std::ostream& out);
// The story in a translation (dat/lang/CODE/csv/), English where it has none.
void WriteTranslatedStory(const Translation& t);
