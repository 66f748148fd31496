// A story script: read as a story scene reads it, then played to its end or for 80 frames,
// pages turned with the attack button (a page every two frames) and fast-forwarded with the mode
// button (a page a frame): far enough for a script of 60 pages.
#include "fuzz_support.h"
#include "story/story.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreshGame();
    WriteDataFile("dat/csv/0_0.csv", data, size);
    LoadStoryImages();
    StageIndex = 0;
    LoadScript(StoryPrologue);
    RunFrames(40, ScenePrologue, {}, ScanZ);
    RunFrames(40, ScenePrologue, {ScanLeftCtrl});
    return 0;
}
