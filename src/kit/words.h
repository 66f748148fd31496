// Words of the text files the front ends read (input scripts, recordings, the settings file):
// trimmed of white space, lowered for names read in any case, and shown safely in messages.
#pragma once

#include <cctype>
#include <string>

inline std::string TrimSpace(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && isspace((unsigned char)s[a]))
        a++;
    while (b > a && isspace((unsigned char)s[b - 1]))
        b--;
    return s.substr(a, b - a);
}

inline std::string LowerCase(std::string s) {
    for (char& c : s)
        c = (char)tolower((unsigned char)c);
    return s;
}

// The UTF-8 character at text[at] (of size bytes in all): its length, and its code point into
// *code (when not null); 0 when the bytes there are no whole, shortest character of Unicode's
// range.
size_t Utf8Character(const char* text, size_t size, size_t at, unsigned long* code);
// Whether the text is whole UTF-8 throughout.
bool Utf8IsValid(const char* text);
// A file's text as a message may show it: control characters and bytes that are no UTF-8 as
// \xNN (a terminal would act on them: retitle itself, clear the screen), at most 60 bytes of it,
// then "...". Whole UTF-8 characters stay as they are.
std::string ShownQuote(const std::string& text);
// The same for a whole line of a message, paths in it (a folder may be named with a terminal's
// escapes), up to maxShown bytes.
std::string ShownText(const std::string& text, size_t maxShown = 4096);
