// A story script: read as a story scene reads it, then played to its end or for 160 frames,
// pages turned with the attack button and fast-forwarded with the mode button.
#include "fuzz_support.h"
#include "story/story.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGame();
    WriteDataFile("dat/csv/0_0.csv", data, size);
    LoadStoryImages();
    StageIndex = 0;
    LoadScript(0);
    RunFrames(80, ScenePrologue, {}, ScanZ);
    RunFrames(80, ScenePrologue, {ScanLeftCtrl});
    return 0;
}
