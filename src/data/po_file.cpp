/*
 * Walks PO text line by line and hands each finished, translated message to a callback.
 * ReadPoMessages keeps the current field between lines, so a line holding only a quoted string is
 * appended to what the last keyword began. Reader gathers one message; its Finish decides whether
 * the callback gets it, then starts afresh. Problems are listed with their line and reading
 * continues. PoHeaderField looks up one field in header text that has already been unquoted.
 */
#include "data/po_file.h"

#include <cstring>

namespace {

// The value of one C-quoted string at p (just after its opening quote) onto out; false when
// the line ends first.
bool ReadQuoted(const std::string& text, size_t* p, std::string* out) {
    static const char escapes[] = "n\nt\tr\ra\ab\bf\fv\v\"\"\\\\''??";
    size_t i = *p;
    while (i < text.size() && text[i] != '\n') {
        char c = text[i++];
        if (c == '"') {
            *p = i;
            return true;
        }
        if (c != '\\' || i >= text.size()) {
            out->push_back(c);
            continue;
        }
        c = text[i++];
        const char* e = strchr(escapes, c);
        // Escape letters sit at even offsets with their characters after them: t is at 2, the tab
        // at 3. The test of c is needed because strchr finds the table's closing zero when given a
        // zero byte.
        if (c && e && (e - escapes) % 2 == 0) {
            out->push_back(e[1]);
        } else if (c >= '0' && c <= '7') { // up to three octal digits
            // For \101 the value goes 1, 8, 65, the letter A.
            int v = c - '0';
            for (int k = 0; k < 2 && i < text.size() && text[i] >= '0' && text[i] <= '7'; k++)
                v = v * 8 + (text[i++] - '0');
            out->push_back((char)v);
        } else {
            out->push_back(c);
        }
    }
    *p = i;
    return false;
}

enum Field { FieldNone, FieldContext, FieldOriginal, FieldPlural, FieldTranslation, FieldOther };

struct Reader {
    PoMessage message;
    bool begun = false;
    int taken = 0;
    void (*take)(const PoMessage&, void*);
    void* context;

    // Resets the message whether or not it was taken, so a second call with nothing gathered has
    // no effect. The callback gets a reference to this message and must copy what it wants to
    // keep.
    void Finish() {
        bool translated = !message.translation.empty();
        if (begun && translated && !message.fuzzy) {
            take(message, context);
            taken++;
        }
        message = PoMessage();
        begun = false;
    }
};

// The keyword at the start of a line, and the field it begins; FieldNone for none.
Field KeywordField(const std::string& line, size_t* length) {
    // msgstr[0] must stand before msgstr[, which needs no blank after it and would otherwise claim
    // the singular too.
    static const struct {
        const char* word;
        Field field;
    } words[] = {{"msgctxt", FieldContext},    {"msgid_plural", FieldPlural},
                 {"msgid", FieldOriginal},     {"msgstr[0]", FieldTranslation},
                 {"msgstr", FieldTranslation}, {"msgstr[", FieldOther}};
    for (const auto& w : words) {
        size_t n = strlen(w.word);
        if (line.compare(0, n, w.word) == 0 &&
            (w.field == FieldOther || line.size() == n || line[n] == ' ' || line[n] == '\t')) {
            *length = n;
            return w.field;
        }
    }
    return FieldNone;
}

} // namespace

int ReadPoMessages(const std::string& text, void (*take)(const PoMessage&, void*), void* context,
                   std::vector<PoProblem>* problems) {
    Reader r;
    r.take = take;
    r.context = context;
    Field field = FieldNone;
    int lineNumber = 0;
    size_t p = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        p = 3; // a byte-order mark
    while (p < text.size()) {
        size_t end = text.find('\n', p);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(p, end - p);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t lineStart = p;
        p = end + 1;
        ++lineNumber;
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) {
            r.Finish(); // a blank line ends a message
            field = FieldNone;
            continue;
        }
        // Apart from the fuzzy flag, comments neither end the message nor change the field;
        // obsolete messages, marked #~, are passed over here as well.
        if (line[start] == '#') {
            if (line.compare(start, 2, "#,") == 0 && line.find("fuzzy") != std::string::npos) {
                if (field == FieldTranslation)
                    r.Finish();
                r.message.fuzzy = r.begun = true;
                r.message.line = lineNumber;
            }
            continue;
        }
        size_t keyword = 0;
        Field begins = line[start] == '"' ? FieldNone : KeywordField(line.substr(start), &keyword);
        if (line[start] != '"' && begins == FieldNone) {
            problems->push_back({lineNumber, "a line that is no part of a message"});
            continue;
        }
        if (begins != FieldNone) {
            // A new message begins at its context or its original after a translation.
            if ((begins == FieldContext || begins == FieldOriginal) && field == FieldTranslation)
                r.Finish();
            if (!r.begun)
                r.message.line = lineNumber;
            r.begun = true;
            // Set before the string is looked for, so quoted lines that follow go to this field
            // even when the keyword stands alone.
            field = begins;
            start = line.find('"', start + keyword);
            if (start == std::string::npos) {
                problems->push_back({lineNumber, "a keyword without its string"});
                continue;
            }
        }
        // Plural originals, further plural forms and strings before any keyword have no place in
        // the message; they are still read, so that a missing closing quote is reported.
        std::string* out = field == FieldContext       ? &r.message.context
                           : field == FieldOriginal    ? &r.message.original
                           : field == FieldTranslation ? &r.message.translation
                                                       : nullptr;
        std::string ignored;
        // ReadQuoted works on the whole text, so the line's start is added: a line at 100 reading
        // msgid "a" has its quote at 106, and q is 107.
        size_t q = lineStart + start + 1;
        if (!ReadQuoted(text, &q, out ? out : &ignored))
            problems->push_back({lineNumber, "a string without its closing quote"});
    }
    r.Finish();
    return r.taken;
}

std::string PoHeaderField(const std::string& header, const char* name) {
    size_t n = strlen(name);
    for (size_t p = 0; p < header.size();) {
        size_t end = header.find('\n', p);
        if (end == std::string::npos)
            end = header.size();
        // The colon must follow the name directly, so Language does not match Language-Team.
        if (header.compare(p, n, name) == 0 && p + n < header.size() && header[p + n] == ':') {
            size_t v = header.find_first_not_of(' ', p + n + 1);
            // For "Language: de" v is 10 and end 12, giving de. With an empty value v lands on the
            // line feed or finds nothing, so it is not below end.
            return v < end ? header.substr(v, end - v) : "";
        }
        p = end + 1;
    }
    return "";
}
