// The headless driver's input script: parsed, then asked for the keys of the frames it names.
#include "front/input_script.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript script;
    std::string error;
    if (!ParseInputScript(std::string((const char*)data, size), &script, &error))
        return 0;
    char keys[256];
    int pad = 0;
    int asked = 0;
    for (const ScriptedPress& press : script.presses) {
        for (int frame : {press.first - 1, press.first, press.last, press.last + 1})
            ScriptKeysForFrame(script, frame, keys, &pad);
        if (++asked == 32)
            break;
    }
    return 0;
}
