/*
 * Carries the game's texts between the program, its translators and the web page. The template,
 * the translated texts.po and the page script all walk the same TextId range and name a text by
 * its TextKey, so a key has to stay the same from one step to the next. A translation goes out
 * under its key as msgctxt, and the page script later finds it again by that context. The script
 * takes Japanese and English from the program itself and the other languages from the texts.po
 * files in the data folder.
 */
#include "game_texts.h"

#include "canvas.h"
#include "game_state/texts.h"

#include "data/po_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

void WriteGameTextsTemplate(std::ostream& out) {
    for (int i = 0; i < TextIdCount; i++) {
        TextId id = TextId(i);
        // The game says these when it finds no data folder, before any language folder is read.
        if (id >= TextNoDataCaption && id <= TextFullStop)
            continue;
        std::string japanese = GameTextIn(id, LanguageJapanese);
        WriteTemplateMessage(out, TextKey(id),
                             "The game's own text. Japanese: " +
                                 (japanese.empty() ? std::string("(nothing)") : japanese),
                             GameTextIn(id, LanguageEnglish));
    }
}

void WriteTranslatedTexts(const Translation& t) {
    std::string folder = "dat/lang/" + t.code;
    std::string path = OutputPath(folder + "/texts.po");
    MakeParentFolders(path);
    std::ofstream out(path, std::ios::binary);
    out << "# The game's texts in " << t.name << ", made by pakuso-mkdat from its PO file.\n"
        << "msgid \"\"\nmsgstr \"\"\n\"Language: " << t.code
        << "\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    // A text whose lookup comes back empty gets no entry, so the file holds only what was
    // translated.
    for (int i = 0; i < TextIdCount; i++) {
        TextId id = TextId(i);
        std::string translated = t.Of(TextKey(id), "");
        if (!translated.empty())
            out << "msgctxt " << PoQuoted(TextKey(id)) << "\nmsgid "
                << PoQuoted(GameTextIn(id, LanguageEnglish)) << "\nmsgstr " << PoQuoted(translated)
                << "\n\n";
    }
    // The folder already exists here, because MakeParentFolders made it for texts.po.
    std::ofstream ini(OutputPath(folder + "/language.ini"), std::ios::binary);
    ini << "# " << t.name << ", made by pakuso-mkdat from its PO file.\nname = " << t.name
        << "\nencoding = utf-8\n";
    if (!t.font.empty())
        ini << "font = " << t.font << "\n";
}

namespace {

// rfind from position 0 can match only at the very start, so this tests for a prefix.
bool PageText(TextId id) {
    return std::string(TextKey(id)).rfind("page-", 0) == 0;
}

// A text as a JavaScript string.
std::string JsQuoted(const std::string& text) {
    std::string q = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            q += '\\';
        if (c < 0x20) {
            char hex[8];
            snprintf(hex, sizeof hex, "\\u%04x", c);
            q += hex;
            continue;
        }
        q += (char)c;
    }
    return q + "\"";
}

// ReadPoMessages calls this with the map from WritePageTexts as context. The id is read only after
// TextOfKey succeeds, and a repeated key keeps its last translation.
void TakePageText(const PoMessage& message, void* context) {
    TextId id;
    if (TextOfKey(message.context.c_str(), &id) && PageText(id))
        (*(std::map<std::string, std::string>*)context)[message.context] = message.translation;
}

void WriteLanguage(std::ostream& out, const std::string& code,
                   const std::map<std::string, std::string>& texts, bool first) {
    out << (first ? "" : ",\n") << "  " << JsQuoted(code) << ": {";
    bool any = false;
    for (const auto& [key, text] : texts) {
        out << (any ? ", " : "") << JsQuoted(key) << ": " << JsQuoted(text);
        any = true;
    }
    out << "}";
}

} // namespace

void WritePageTexts(const std::string& dataFolder, std::ostream& out) {
    out << "// The page's own words in each language of its data, made by pakuso-mkdat "
           "--page-texts.\n'use strict';\nwindow.pakusoTexts = {\n";
    // Japanese must stay first in this list, since it alone is written without a leading comma.
    for (GameLanguage language : {LanguageJapanese, LanguageEnglish}) {
        std::map<std::string, std::string> texts;
        for (int i = 0; i < TextIdCount; i++)
            if (PageText(TextId(i)))
                texts[TextKey(TextId(i))] = GameTextIn(TextId(i), language);
        WriteLanguage(out, LanguageCode(language), texts, language == LanguageJapanese);
    }
    std::vector<std::filesystem::path> folders;
    std::error_code ec;
    // With the error code, a lang folder that cannot be opened gives an empty loop, leaving just
    // the two built-in languages.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder + "/lang", ec))
        if (std::filesystem::exists(entry.path() / "texts.po"))
            folders.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the script's language order stable.
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        std::ifstream in(folder / "texts.po", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::map<std::string, std::string> texts;
        std::vector<PoProblem> problems;
        ReadPoMessages(text.str(), TakePageText, &texts, &problems);
        WriteLanguage(out, folder.filename().string(), texts, false);
    }
    out << "\n};\n";
}
