/*
 * Stands in for the kit in tests: instead of drawing, playing or waiting, its functions note their
 * calls in the shared FakeKit state and answer from values the tests put there. Draws pass through
 * Record and sound calls through RecordSound, and neither keeps anything while the kit is quiet.
 * Images exist just as a path and a size, with their index as the handle. Time is a counter that
 * sleeping moves forward, and frames are counted by flips. The state is global, so FakeKitReset
 * has to run between tests that must not see each other's calls.
 */
#include "kit/fake_kit.h"

#include "kit/picture_format.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

FakeKitState FakeKit;

namespace {

// The path is empty for images made without a file and for those loaded while quiet.
struct FakeImage {
    std::string path;
    int w, h;
};

// An image's handle is its index here. Entries are only appended until the reset, so a handle
// keeps its meaning within a test.
std::vector<FakeImage> Images;
std::map<std::string, std::pair<int, int>> ImageSizes;
// Being in the map is what makes a load fail; the stored value is not read.
std::map<std::string, bool> FailingImages;
int FontCount;
// The next sound handle. Deleting a sound does not lower it, so handles are not reused before a
// reset.
int SoundCount;

// Text beyond 1023 bytes is cut off, as the buffer also holds the closing zero.
std::string Format(const char* format, va_list args) {
    char text[1024];
    vsnprintf(text, sizeof text, format, args);
    return text;
}

bool ValidImage(ImageHandle image) {
    return image >= 0 && image < (int)Images.size();
}

// The draw just recorded; when quiet, a scratch record nobody keeps.
FakeDraw& Record(const char* op, ImageHandle image, double x, double y, int transparent,
                 int mirror) {
    // Static because callers get a reference and still write a colour, text or corners through it
    // after the return.
    static FakeDraw scratch;
    if (FakeKit.quiet)
        return scratch;
    FakeDraw d{};
    d.op = op;
    d.image = image;
    d.x = x;
    d.y = y;
    // Brightness and blending are copied at the moment of the draw, so later changes do not alter
    // draws already recorded.
    d.r = FakeKit.bright[0];
    d.g = FakeKit.bright[1];
    d.b = FakeKit.bright[2];
    d.blend = FakeKit.blend;
    d.blendParam = FakeKit.blendParam;
    d.transparent = transparent;
    d.mirror = mirror;
    FakeKit.draws.push_back(d);
    // Callers add their own fields through this reference, and must do so before another draw is
    // recorded, since growing the list may move its entries.
    return FakeKit.draws.back();
}

void RecordSound(const FakeSoundCall& call) {
    if (!FakeKit.quiet)
        FakeKit.sounds.push_back(call);
}

int Clamp255(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

} // namespace

void FakeKitReset() {
    FakeKit.nowMs = 0;
    FakeKit.sleeps.clear();
    FakeKit.flipsAtSleep.clear();
    memset(FakeKit.keys, 0, sizeof FakeKit.keys);
    memset(FakeKit.heldByControls, 0, sizeof FakeKit.heldByControls);
    FakeKit.touchControls = false;
    FakeKit.touchSize = FakeKit.touchOpacity = 0;
    FakeKit.padBits = 0;
    FakeKit.largestWindowScale = 4;
    FakeKit.realClock = false;
    // A negative number means that the run is not ended by a frame count.
    FakeKit.quitAfterFrames = -1;
    FakeKit.frames = 0;
    FakeKit.ended = 0;
    FakeKit.yesNoAnswer = 0;
    FakeKit.windowedAsked = 0;
    FakeKit.quiet = false;
    FakeKit.draws.clear();
    FakeKit.sounds.clear();
    FakeKit.debug.clear();
    FakeKit.messageBoxes.clear();
    FakeKit.loadedImages.clear();
    FakeKit.loadedSounds.clear();
    FakeKit.playingSounds.clear();
    FakeKit.prefetched.clear();
    FakeKit.forgotten.clear();
    FakeKit.hintEvents.clear();
    FakeKit.bright[0] = FakeKit.bright[1] = FakeKit.bright[2] = 255;
    FakeKit.blend = KitBlendNone;
    FakeKit.blendParam = 255;
    // From here old image handles are invalid, and the next image gets handle 0 again.
    Images.clear();
    ImageSizes.clear();
    FailingImages.clear();
    FontCount = 0;
    SoundCount = 0;
}

// Has to come before the load: the size is copied into the image then, and loaded images keep
// theirs.
void FakeKitSetImageSize(const std::string& path, int width, int height) {
    ImageSizes[path] = {width, height};
}

void FakeKitFailImage(const std::string& path) {
    FailingImages[path] = true;
}

std::string FakeKitImagePath(ImageHandle image) {
    return ValidImage(image) ? Images[image].path : "";
}

// Clears the ended count so that a game started again after KitEnd gets its messages processed.
int KitInit() {
    FakeKit.ended = 0;
    return 0;
}

void KitEnd() {
    FakeKit.ended++;
}

void ChangeWindowMode(int windowed) {
    FakeKit.windowedAsked += windowed == 1;
}

// Returns 1 when the game should stop. With quitAfterFrames at 3 it returns 0 after 0, 1 or 2
// flips and 1 from the third on.
int KitProcessMessages() {
    if (FakeKit.ended)
        return 1;
    return FakeKit.quitAfterFrames >= 0 && FakeKit.frames >= FakeKit.quitAfterFrames ? 1 : 0;
}

int KitSetBackBuffer() {
    return 0;
}

int KitClearScreen() {
    return 0;
}

void KitFlipScreen() {
    FakeKit.frames++;
}

int KitAskYesNo(const char*, const char*) {
    return FakeKit.yesNoAnswer;
}

void KitMessageBox(const char* caption, const char* text) {
    FakeKit.messageBoxes.push_back(std::string(caption) + ": " + text);
}

// A quiet kit (the fuzz targets) keeps no names and looks nothing up unless a test set something:
// building the strings was most of a load.
namespace {
// Called before the failure check, so loads that fail are listed too.
void NoteImageLoad(const char* path) {
    if (!FakeKit.quiet)
        FakeKit.loadedImages.push_back(path);
}

// The check for an empty map comes first because the lookup has to build a string from the path.
bool ImageFails(const char* path) {
    return !FailingImages.empty() && FailingImages.count(path);
}

std::pair<int, int> ImageSizeOr(const char* path, std::pair<int, int> otherwise) {
    if (ImageSizes.empty())
        return otherwise;
    auto it = ImageSizes.find(path);
    return it == ImageSizes.end() ? otherwise : it->second;
}
} // namespace

ImageHandle KitLoadImage(const char* path) {
    NoteImageLoad(path);
    if (ImageFails(path))
        return KitInvalidHandle;
    // Without a size set by the test, an image is 32 by 32.
    auto size = ImageSizeOr(path, {32, 32});
    Images.push_back({FakeKit.quiet ? std::string() : path, size.first, size.second});
    return (ImageHandle)Images.size() - 1;
}

int KitLoadImageCells(const char* path, int total, int columns, int rows, int cellW, int cellH,
                      ImageHandle* handles) {
    NoteImageLoad(path);
    // Cleared first, so that after a failed load, or for a cell that cannot be cut, the caller
    // finds an invalid handle and not an old value.
    for (int i = 0; i < total; i++)
        handles[i] = KitInvalidHandle;
    if (ImageFails(path))
        return -1;
    // The default sheet just fits its cells: 4 columns of 32 and 2 rows of 16 make 128 by 32.
    auto size = ImageSizeOr(path, {columns * cellW, rows * cellH});
    KitCell cell;
    for (int i = 0; i < total; i++) {
        // A cell that KitCutCell refuses is skipped and keeps its invalid handle; the rest are
        // still made and the load still returns 0.
        if (!KitCutCell(i, columns, rows, cellW, cellH, size.first, size.second, &cell))
            continue;
        // Cells are named after their sheet and index, such as "path#3", so a test can tell which
        // one was drawn.
        std::string name;
        if (!FakeKit.quiet)
            name.append(path).append("#").append(std::to_string(i));
        Images.push_back({name, cellW, cellH});
        handles[i] = (ImageHandle)Images.size() - 1;
    }
    return 0;
}

int KitImageSize(ImageHandle image, int* width, int* height) {
    if (!ValidImage(image)) {
        *width = *height = 0;
        return -1;
    }
    *width = Images[image].w;
    *height = Images[image].h;
    return 0;
}

ImageHandle KitMakeImage(int width, int height) {
    Images.push_back({"", width, height});
    return (ImageHandle)Images.size() - 1;
}

// The grab is recorded even when the image is invalid; only the result tells the two apart.
int GetDrawScreenGraph(int x1, int y1, int, int, ImageHandle image) {
    Record("grab", image, x1, y1, 0, 0);
    return ValidImage(image) ? 0 : -1;
}

void KitDrawImage(int x, int y, ImageHandle image, int transparent) {
    Record("image", image, x, y, transparent, 0);
}

// Scale and angle are not recorded, so tests cannot check them through the draw list.
void KitDrawRotated(double x, double y, double, double, ImageHandle image, int transparent,
                    int mirror) {
    Record("rotated", image, x, y, transparent, mirror);
}

// Recorded under the same name as the version with fractions.
void KitDrawRotatedInt(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                       int mirror) {
    KitDrawRotated(x, y, scale, angle, image, transparent, mirror);
}

void KitDrawPart(int dx, int dy, int, int, int, int, ImageHandle image, int transparent,
                 int mirror) {
    Record("part", image, dx, dy, transparent, mirror);
}

void KitDrawQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, ImageHandle image, int transparent) {
    // The record's position is the first corner; all four follow in the order they were passed.
    FakeDraw& d = Record("quad", image, x1, y1, transparent, 0);
    const double corners[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    memcpy(d.corners, corners, sizeof corners);
}

void KitDrawQuadInt(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                    ImageHandle image, int transparent) {
    KitDrawQuad(x1, y1, x2, y2, x3, y3, x4, y4, image, transparent);
}

void KitFillBox(int x1, int y1, int, int, unsigned colour, int fill) {
    // A box has no transparency of its own, so its fill flag is kept in the transparent field.
    Record("box", KitInvalidHandle, x1, y1, fill, 0).colour = colour;
}

// Applies to the draws that follow. The parameter is limited to 0 to 255, so 300 is recorded as
// 255 and -5 as 0.
void KitBlendMode(int mode, int param) {
    FakeKit.blend = mode;
    FakeKit.blendParam = Clamp255(param);
}

void KitDrawBright(int r, int g, int b) {
    FakeKit.bright[0] = Clamp255(r);
    FakeKit.bright[1] = Clamp255(g);
    FakeKit.bright[2] = Clamp255(b);
}

void KitFilterMode(int) {}

void KitDrawText(int x, int y, unsigned colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    FakeDraw& d = Record("text", KitInvalidHandle, x, y, 1, 0);
    d.colour = colour;
    d.text = Format(format, args);
    va_end(args);
}

FontHandle CreateFontToHandle(const char*, int, int, int) {
    return FontCount++;
}

void KitDrawTextFont(int x, int y, unsigned colour, FontHandle font, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The font's handle goes into the image field, where KitDrawText puts the invalid handle.
    FakeDraw& d = Record("text", font, x, y, 1, 0);
    d.colour = colour;
    d.text = Format(format, args);
    va_end(args);
}

// Every byte is 8 pixels wide in the fake.
int KitTextWidthFont(FontHandle, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    // Bytes are counted, not characters: a two-byte UTF-8 character is 16 pixels wide.
    return 8 * (int)text.size();
}

void KitDebugPrint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FakeKit.debug.push_back(Format(format, args));
    va_end(args);
}

void KitHostScreenLog(const char* text) {
    FakeKit.debug.push_back(text);
}

const char* KitHostRendererName() {
    return "fake";
}

void KitPrefetchSound(const char* path) {
    if (!FakeKit.quiet) {
        FakeKit.prefetched.push_back(path);
        // The sign tells naming from letting go, so this one list keeps the order of both, which
        // the two separate lists cannot show.
        FakeKit.hintEvents.push_back(std::string("+") + path);
    }
}

void KitForgetPrefetch(const char* path) {
    if (!FakeKit.quiet) {
        FakeKit.forgotten.push_back(path);
        FakeKit.hintEvents.push_back(std::string("-") + path);
    }
}

SoundHandle KitLoadSound(const char* path, int, int) {
    if (!FakeKit.quiet)
        FakeKit.loadedSounds.push_back(path);
    // Recorded with the handle about to be returned, before the count moves on. When nothing was
    // loaded quietly since the reset, that handle is also the path's index in loadedSounds.
    RecordSound({"load", SoundCount, 0});
    return SoundCount++;
}

void KitPlaySound(SoundHandle sound, int playType, int) {
    RecordSound({"play", sound, playType});
}

void KitStopSound(SoundHandle sound) {
    RecordSound({"stop", sound, 0});
}

// Answers from the list the test filled; playing or stopping a sound does not change that list.
int KitSoundPlaying(SoundHandle sound) {
    for (int s : FakeKit.playingSounds)
        if (s == sound)
            return 1;
    return 0;
}

void KitDeleteSound(SoundHandle sound) {
    RecordSound({"delete", sound, 0});
}

void KitSoundVolume(int volume, SoundHandle sound) {
    RecordSound({"volume", sound, volume});
}

void KitSoundLoopPos(int ms, SoundHandle sound) {
    RecordSound({"looppos", sound, ms});
}

// The caller's buffer must hold 256 bytes. Keys held by the on-screen controls are laid over the
// scripted ones, so either source is enough to hold a key.
void KitKeyboardAll(char* keys256) {
    memcpy(keys256, FakeKit.keys, 256);
    for (int i = 0; i < 256; i++)
        if (FakeKit.heldByControls[i] > 0)
            keys256[i] = 1;
}

// Only pad 1 has buttons; other numbers read as nothing pressed.
int KitPadBits(int pad) {
    return pad == 1 ? FakeKit.padBits : 0;
}

int KitPadLabels() {
    return FakeKit.padLabels;
}

int KitNowMs() {
    return FakeKit.nowMs;
}

void KitSleepMs(int ms) {
    FakeKit.sleeps.push_back(ms);
    // Entry by entry this matches sleeps, telling how many frames had been shown when each wait
    // began.
    FakeKit.flipsAtSleep.push_back(FakeKit.frames);
    // A wait of zero or less is listed but does not move the clock.
    if (ms > 0)
        FakeKit.nowMs += ms;
}

// --- The front ends' side, as far as tests need it. -------------------------------------------

#include "kit/kit_host.h"

void KitHostSetHeadless(int) {}

void KitHostSetKeys(const char* keys256) {
    memcpy(FakeKit.keys, keys256, sizeof FakeKit.keys);
}

void KitHostSetPadBits(int bits) {
    FakeKit.padBits = bits;
}

// The fake kit's keys and pad are always the scripted ones.
void KitHostScriptInput(int) {}
void KitHostTellFocusLoss(int) {}
void KitHostSetAnswers(const char*, const char*) {}
void KitHostWindowLeft() {}
void KitHostSetFit(int) {}
void KitHostSetVsync(int) {}
// Counts holds, so a key pressed by two controls stays down until both let go: 1, 2, then 1, then
// 0. A release too many leaves the count at 0, and scan codes outside 1 to 255 are ignored.
void KitHostHoldKey(int scan, int down) {
    if (scan > 0 && scan < 256)
        FakeKit.heldByControls[scan] += down ? 1 : FakeKit.heldByControls[scan] > 0 ? -1 : 0;
}
int KitHostTouchControls() {
    return FakeKit.touchControls ? 1 : 0;
}
void KitHostSetTouchLook(int sizePercent, int opacityPercent) {
    FakeKit.touchSize = sizePercent;
    FakeKit.touchOpacity = opacityPercent;
}
const char* KitHostVsyncState() {
    return "no vsync (no window)";
}
int KitHostLivePictures() {
    return 0;
}
int KitHostLiveSounds() {
    return 0;
}
int KitHostSignalled() {
    return 0;
}

void KitHostListenToLoadProblems(void (*)(const char*, const char*)) {}
void KitHostQuitOnSignals() {}
void KitHostSetRenderer(int) {}
void KitHostSetDrawThreads(int) {}
unsigned KitHostFirstMissingGlyph(FontHandle, const char*) {
    return 0;
}

bool KitHostSetTextFace(const char*) {
    return true;
}
long long KitHostPresentCpuUs() {
    return 0;
}
long long KitHostDrawHelpersCpuUs() {
    return 0;
}
int KitHostInputLatencies(int*, int) {
    return 0;
}
int KitHostFitMode() {
    return 0;
}
void KitHostSetOutputSize(int, int) {}
// Reports the choice made in realClock; KitNowMs returns the counter in both cases.
int KitHostClockIsVirtual() {
    return FakeKit.realClock ? 0 : 1;
}
void KitHostSetWindowScale(int) {}
int KitHostLargestWindowScale() {
    return FakeKit.largestWindowScale;
}
void KitHostSetFullscreen(int) {}
void KitHostTurnedPictures(KitHostTurnedStats* stats) {
    *stats = {};
}
void KitHostReuseTurnedPictures(int) {}
void KitHostMemoryInUse(KitHostMemory* memory) {
    *memory = {};
}
int KitHostFullscreen() {
    return 0;
}

// Sets the limit to the frames already shown, so the next KitProcessMessages returns 1 without
// another flip.
void KitHostRequestQuit() {
    FakeKit.quitAfterFrames = FakeKit.frames;
}

int KitHostFrameCount() {
    return FakeKit.frames;
}

// Nothing is really drawn, so saving or reading the screen reports failure.
int KitHostSaveScreenshot(const char*) {
    return -1;
}

int KitHostReadScreen(unsigned*) {
    return -1;
}

long long KitHostTakeDrawMicros() {
    return 0;
}

// Flipping does not empty this list; the lines add up until they are cleared or the kit is reset.
int KitHostFrameDebugLineCount() {
    return (int)FakeKit.debug.size();
}

// An index outside the list gives an empty string. The pointer belongs to the stored line, so it
// must not be kept past a clear or a new line.
const char* KitHostFrameDebugLine(int index) {
    return index >= 0 && index < (int)FakeKit.debug.size() ? FakeKit.debug[index].c_str() : "";
}

void KitHostClearFrameDebugLines() {
    FakeKit.debug.clear();
}

void KitHostQuietDebugLog(int) {}
