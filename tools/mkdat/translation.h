// A language the demo data is translated into from a translator's PO file: its messages by
// context, the header's fields, and the template the PO files are made from.
#pragma once

#include <map>
#include <ostream>
#include <string>

struct Translation {
    std::string code; // the header's Language: "fr", "pt_BR"
    std::string name; // X-Language-Name: "Français"
    std::string font; // X-Font: the face its texts are drawn in ("" the game's)
    std::map<std::string, std::string> messages; // by context
    // The translation of a message, or the English where it has none.
    std::string Of(const std::string& context, const std::string& english) const;
};

// Reads a PO file; throws with what is wrong (a file that cannot be read, no Language, damage).
Translation ReadTranslation(const std::string& path);
// One message of the template: its context, the translator's notes and the English.
void WriteTemplateMessage(std::ostream& out, const std::string& context, const std::string& notes,
                          const std::string& english);
// A C-quoted string as PO files write it.
std::string PoQuoted(const std::string& text);
