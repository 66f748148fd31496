// Words of the text files the front ends read (input scripts, recordings, the settings file):
// trimmed of white space, and lowered for names read in any case.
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
