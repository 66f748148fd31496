/*
 * Turns the text of a PO file into a Translation and writes PO text for the template.
 * ReadTranslation passes the whole text to ReadPoMessages with Take as the callback. Take fills
 * the Translation, whose header fields are checked before it is returned.
 */
#include "translation.h"

#include "data/po_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

// PO files leave the text of an untranslated message empty, so an empty one counts as missing.
std::string Translation::Of(const std::string& context, const std::string& english) const {
    auto found = messages.find(context);
    return found == messages.end() || found->second.empty() ? english : found->second;
}

namespace {

void Take(const PoMessage& message, void* context) {
    auto* t = (Translation*)context;
    // The PO entry with an empty original is the header: its fields are in the translation's text,
    // so it must not land among the messages.
    if (message.original.empty()) {
        t->code = PoHeaderField(message.translation, "Language");
        t->name = PoHeaderField(message.translation, "X-Language-Name");
        t->font = PoHeaderField(message.translation, "X-Font");
        return;
    }
    t->messages[message.context] = message.translation;
}

} // namespace

Translation ReadTranslation(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    Translation t;
    std::vector<PoProblem> problems;
    ReadPoMessages(text.str(), Take, &t, &problems);
    if (!problems.empty())
        throw std::runtime_error(path + ":" + std::to_string(problems[0].line) + ": " +
                                 problems[0].what);
    if (t.code.empty())
        throw std::runtime_error(path + ": its header names no Language");
    // The cast matters: a UTF-8 byte may be negative as a char, which isalnum does not allow.
    for (char c : t.code)
        if (!isalnum((unsigned char)c) && c != '_' && c != '-')
            throw std::runtime_error(path + ": the Language \"" + t.code + "\" is no code");
    if (t.name.empty())
        t.name = t.code;
    return t;
}

std::string PoQuoted(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            q += '\\';
        // A line break becomes a backslash and an n, so the quoted string stays on one line.
        if (c == '\n') {
            q += "\\n";
            continue;
        }
        q += c;
    }
    return q + "\"";
}

void WriteTemplateMessage(std::ostream& out, const std::string& context, const std::string& notes,
                          const std::string& english) {
    std::istringstream lines(notes);
    for (std::string line; std::getline(lines, line);)
        out << "#. " << line << "\n";
    out << "msgctxt " << PoQuoted(context) << "\nmsgid " << PoQuoted(english)
        << "\nmsgstr \"\"\n\n";
}
