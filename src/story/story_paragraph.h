// A record of a UTF-8 story script: its paragraph laid out into the rows of the text box, one
// record of the table each.
#pragma once

#include "data/data_report.h"

constexpr int ParagraphBytes = 1024;

// Lays the paragraph (its page mark "C" at its very end, key names to fill in) into rows from
// DialogueScript[count] on, each with that record's portraits and speaker; returns the records
// then in use. Rows beyond the table are told and left out.
int LayParagraph(const char* paragraph, int count, DataReport* report);
