#include "game_texts.h"

#include "canvas.h"
#include "game_state/texts.h"

#include <fstream>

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
    for (int i = 0; i < TextIdCount; i++) {
        TextId id = TextId(i);
        std::string translated = t.Of(TextKey(id), "");
        if (!translated.empty())
            out << "msgctxt " << PoQuoted(TextKey(id)) << "\nmsgid "
                << PoQuoted(GameTextIn(id, LanguageEnglish)) << "\nmsgstr " << PoQuoted(translated)
                << "\n\n";
    }
    std::ofstream ini(OutputPath(folder + "/language.ini"), std::ios::binary);
    ini << "# " << t.name << ", made by pakuso-mkdat from its PO file.\nname = " << t.name
        << "\nencoding = utf-8\n";
    if (!t.font.empty())
        ini << "font = " << t.font << "\n";
}
