// The settings file's text: whatever the file holds, what a save writes back reads as the same
// settings, and a second save of the same settings changes nothing.
#include "front/settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;
    std::string text((const char*)data, size);
    std::vector<SettingsProblem> problems;
    Settings read = ParseSettings(text, &problems);
    std::string saved = UpdatedSettingsText(text, read);
    std::vector<SettingsProblem> again;
    if (SettingsValues(ParseSettings(saved, &again)) != SettingsValues(read))
        abort(); // the save changed a setting
    if (UpdatedSettingsText(saved, read) != saved)
        abort(); // a second save of the same settings changed the file
    return 0;
}
