#include "front/data_folder.h"

#include "front/layers.h"
#include "front/platform.h"
#include "front/text_file.h"
#include "game_state/texts.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_host.h"
#include "kit/words.h"

#include <cstdio>

namespace {
std::string ChosenFolder; // the data folder given on the command line, if any

// Breaks a text into lines of at most width bytes at spaces (a message box shows it as it is).
std::string Wrapped(const std::string& text, size_t width) {
    std::string out, line;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find_first_of(" \n", at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        if (end == std::string::npos)
            break;
        if (text[end] == '\n') {
            out += line + "\n";
            line.clear();
        }
        at = end + 1;
    }
    return out + line;
}
} // namespace

void ChooseDataFolder(const std::string& dir) {
    ChosenFolder = dir;
    std::string inner = dir + "/dat";
    KitSetDataFolder(IsFolder(inner) ? inner.c_str() : dir.c_str());
}

bool DataFolderThere(const char* program, bool messageBox) {
    std::string folder = KitDataFolder();
    if (IsFolder(folder) && HoldsGameFolders(folder))
        return true;
    // Said to the player in the system's language: there is no data to speak any other.
    GameLanguage language = SystemLanguage();
    auto text = [language](TextId id) { return std::string(GameTextIn(id, language)); };
    std::string said;
    const std::string& chosen = ChosenFolder;
    if (!chosen.empty()) {
        said = text(TextNoDataAtBefore) + ShownText(chosen) + text(TextNoDataAtAfter) +
               text(IsFolder(chosen) ? TextNoGameFolders : TextNoSuchFolder) + "\n";
    } else {
        char places[3][KitPathBytes];
        int n = KitDataFolderPlaces(places, 3);
        said = text(TextNoDataLookedIn);
        for (int i = 0; i < n; i++)
            said += "  " + ShownText(places[i]) + "\n";
    }
    said += text(PlatformMakesDemoData() ? TextMakeDemoData : TextStartWithData);
    said += text(chosen.empty() ? TextOrYourOwnFolder : TextFullStop);
    fprintf(stderr, "%s: %s\n", program, said.c_str());
    if (messageBox)
        KitMessageBox(text(TextNoDataCaption).c_str(), Wrapped(said, 64).c_str());
    return false;
}
