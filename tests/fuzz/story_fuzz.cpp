// A story script: read as a story scene reads it, then played to its end or for 80 frames,
// pages turned with the attack button (a page every two frames) and fast-forwarded with the mode
// button (a page a frame): far enough for a script of 60 pages. The first byte's lowest bit
// chooses how the script is read: Shift_JIS, or UTF-8 as a language folder's, laid out by width.
#include "fuzz_support.h"
#include "story/story.h"

namespace {
bool Utf8(const char*) {
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    FreshGame();
    ScriptFileInUtf8 = data[0] & 1 ? Utf8 : nullptr;
    WriteDataFile("dat/csv/0_0.csv", data + 1, size - 1);
    LoadStoryImages();
    StageIndex = 0;
    LoadScript(StoryPrologue);
    RunFrames(40, ScenePrologue, {}, ScanZ);
    RunFrames(40, ScenePrologue, {ScanLeftCtrl});
    ScriptFileInUtf8 = nullptr;
    return 0;
}
