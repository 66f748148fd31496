/*
 * Keeps the table of languages, in which a language's number is its row, and finds a row by code
 * or by locale name. Codes are compared through SameCode, so "pt-BR" and "PT_br" are one language.
 * LanguageOfLocaleName has LocaleMatch rate the rows below LanguageCount and takes the best.
 * Adding a known code rewrites its row in place, so numbers already given out hold until
 * ResetLanguages drops the added rows.
 */
#include "game_state/languages.h"

#include <cctype>
#include <cstdio>
#include <cstring>

LanguageRow Languages[LanguageCapacity] = {
    {"ja", "日本語", false, ""},
    {"en", "English", false, ""},
};
int LanguageCount = BuiltInLanguageCount;

namespace {

// A code's letters compared: case aside, "-" and "_" alike.
char CodeLetter(char c) {
    // The cast matters: tolower is undefined for a negative char, which a UTF-8 byte can be.
    return c == '-' ? '_' : (char)tolower((unsigned char)c);
}

bool SameCode(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (CodeLetter(*a) != CodeLetter(*b))
            return false;
    // At least one text has ended here, so they are equal only if both have: "pt" is not "pt_BR".
    return *a == *b;
}

// How many leading letters of the text are the code's, where the code ends there and the text
// goes on with anything but a letter; 0 when it does not begin with it.
size_t BeginsWithCode(const char* text, const char* code, size_t codeLength) {
    size_t n = 0;
    while (n < codeLength && text[n] && CodeLetter(text[n]) == CodeLetter(code[n]))
        n++;
    // The letter test keeps "jav" from matching "ja", while "ja_JP" and "ja" itself pass.
    return n == codeLength && !isalpha((unsigned char)text[n]) ? n : 0;
}

// The language part of a code: its letters before "-" or "_".
size_t LanguagePart(const char* code) {
    size_t n = 0;
    while (isalpha((unsigned char)code[n]))
        n++;
    return n;
}

} // namespace

void ResetLanguages() {
    for (int i = BuiltInLanguageCount; i < LanguageCapacity; i++)
        Languages[i] = {};
    LanguageCount = BuiltInLanguageCount;
}

bool IsLanguageCode(const char* code) {
    if (!code || !isalpha((unsigned char)code[0]))
        return false;
    size_t n = 0;
    for (; code[n]; n++)
        if (!isalnum((unsigned char)code[n]) && code[n] != '-' && code[n] != '_')
            return false;
    // At most 15 characters, which leaves room for the closing zero in a row's 16 bytes.
    return n < LanguageCodeBytes;
}

bool AddLanguage(const LanguageRow& given) {
    LanguageRow row = given; // it may be a row of the table itself
    row.ownName[sizeof row.ownName - 1] = row.face[sizeof row.face - 1] = 0;
    if (!IsLanguageCode(row.code))
        return false;
    GameLanguage known;
    if (LanguageOfCode(row.code, &known)) {
        LanguageRow& old = Languages[known];
        // Only an empty name is taken from the old row; the code's spelling, the face and the
        // story format become the new row's.
        if (!row.ownName[0])
            memcpy(row.ownName, old.ownName, sizeof row.ownName);
        old = row;
        return true;
    }
    if (LanguageCount >= LanguageCapacity)
        return false;
    LanguageRow& added = Languages[LanguageCount++];
    added = row;
    if (!added.ownName[0])
        memcpy(added.ownName, row.code, sizeof row.code); // a name of its own is its code
    return true;
}

const char* LanguageCode(GameLanguage language) {
    return language >= 0 && language < LanguageCount ? Languages[language].code : "";
}

const char* LanguageOwnName(GameLanguage language) {
    return language >= 0 && language < LanguageCount ? Languages[language].ownName : "";
}

bool LanguageOfCode(const char* code, GameLanguage* language) {
    for (int i = 0; code && i < LanguageCount; i++)
        if (SameCode(code, Languages[i].code)) {
            *language = (GameLanguage)i;
            return true;
        }
    return false;
}

int LocaleMatch(const char* locale, GameLanguage language) {
    if (!locale || language < 0 || language >= LanguageCount)
        return 0;
    const char* code = Languages[language].code;
    if (BeginsWithCode(locale, code, strlen(code)))
        return 2;
    size_t part = LanguagePart(code);
    // For "pt_PT" against "pt_BR" the whole code fails at "P", but the first two letters match and
    // "_" follows, giving 1.
    return part > 0 && BeginsWithCode(locale, code, part) ? 1 : 0;
}

GameLanguage LanguageOfLocaleName(const char* locale) {
    GameLanguage best = OtherLocalesLanguage;
    int bestMatch = 0;
    for (int i = 0; i < LanguageCount; i++) {
        int match = LocaleMatch(locale, (GameLanguage)i);
        // Only a better match replaces the best, so among equals the earliest row wins; with no
        // match the default stays.
        if (match > bestMatch) {
            best = (GameLanguage)i;
            bestMatch = match;
        }
    }
    return best;
}

std::string LanguageCodesText(const char* first) {
    std::string text = first;
    for (int i = 0; i < LanguageCount; i++)
        text += std::string(i == LanguageCount - 1 ? " or " : ", ") + Languages[i].code;
    return text;
}
