// A translator's PO file, read as a language folder's texts.po is: every message taken, each
// translation of a text of the game kept in the table of translations.
#include "data/po_file.h"
#include "game_state/texts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
void Take(const PoMessage& message, void*) {
    TextId id;
    if (TextOfKey(message.context.c_str(), &id))
        TranslateText(id, message.translation.c_str());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ForgetTranslations();
    std::vector<PoProblem> problems;
    ReadPoMessages(std::string((const char*)data, size), Take, nullptr, &problems);
    for (int i = 0; i < TextIdCount; i++)
        (void)GameText(TextId(i));
    return 0;
}
