// Translations in gettext's PO format, as Poedit and the translation platforms write them: each
// message its context (msgctxt), its original (msgid) and its translation (msgstr), strings in
// C quotes over as many lines as they like. Fuzzy messages and untranslated ones are not taken;
// the header (the message of an empty original) is.
#pragma once

#include <string>
#include <vector>

struct PoMessage {
    std::string context;
    std::string original;
    std::string translation; // of the singular, where the message has plurals
    bool fuzzy = false;
    int line = 0; // where it begins
};

struct PoProblem {
    int line;
    const char* what;
};

// Reads the messages of the text in order, handing each translated one to take; the problems (a
// string without its closing quote, a line that is no part of a message) are added to problems,
// and the reading goes on. Returns the messages taken.
int ReadPoMessages(const std::string& text, void (*take)(const PoMessage& message, void* context),
                   void* context, std::vector<PoProblem>* problems);
// A field of the header ("Language", "X-Pakuso-Font"), "" when it has none.
std::string PoHeaderField(const std::string& header, const char* name);
