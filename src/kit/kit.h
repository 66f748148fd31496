// The platform kit: every service the game needs from the machine (window, drawing, text,
// sound, input, data files, clock). The game calls only these functions; the SDL build lives in
// src/kit/sdl/ and unit tests link a recording fake instead.
#pragma once

#include <cstdint>
#include <cstdio>

typedef int ImageHandle;
typedef int SoundHandle;
typedef int FontHandle;

// A load that fails hands out this value; drawing or playing it does nothing.
constexpr int KitInvalidHandle = -1;

// A table of count handles, each KitInvalidHandle: where loaders keep what they load.
template <int count> struct KitHandles {
    int handles[count];
    constexpr KitHandles() : handles() {
        for (int& handle : handles)
            handle = KitInvalidHandle;
    }
    constexpr int& operator[](int i) {
        return handles[i];
    }
    constexpr const int& operator[](int i) const {
        return handles[i];
    }
    constexpr int* begin() {
        return handles;
    }
    constexpr int* end() {
        return handles + count;
    }
};

#define KIT_PRINTF(fmt, first) __attribute__((format(printf, fmt, first)))

// --- Life cycle -------------------------------------------------------------------------------

int KitInit(); // -1 on failure
void KitEnd();
void ChangeWindowMode(int windowed); // before KitInit
int KitProcessMessages();            // non-zero once quit was asked for or the window closed
int KitSetBackBuffer();              // non-zero on failure
int KitClearScreen();                // non-zero on failure
void KitFlipScreen();

// Message boxes. KitAskYesNo answers 1 for Yes, 0 for No.
int KitAskYesNo(const char* caption, const char* text);
void KitMessageBox(const char* caption, const char* text);

// --- Pictures ---------------------------------------------------------------------------------

ImageHandle KitLoadImage(const char* path);
// Cuts a picture into total cells of cellW x cellH, numbered row by row; cells that do not fit
// inside the picture get the invalid handle. Returns 0, or -1 when the picture did not load.
int KitLoadImageCells(const char* path, int total, int columns, int rows, int cellW, int cellH,
                      ImageHandle* handles);
int KitImageSize(ImageHandle image, int* width, int* height); // -1 for an invalid handle
ImageHandle KitMakeImage(int width, int height);
int GetDrawScreenGraph(int x1, int y1, int x2, int y2, ImageHandle image);

void KitDrawImage(int x, int y, ImageHandle image, int transparent);
void KitDrawRotated(double x, double y, double scale, double angle, ImageHandle image,
                    int transparent, int mirror);
void KitDrawRotatedInt(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                       int mirror);
void KitDrawPart(int dx, int dy, int sx, int sy, int width, int height, ImageHandle image,
                 int transparent, int mirror);
// Corners in the order top-left, top-right, bottom-right, bottom-left.
void KitDrawQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, ImageHandle image, int transparent);
void KitDrawQuadInt(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                    ImageHandle image, int transparent);
void KitFillBox(int x1, int y1, int x2, int y2, unsigned colour, int fill);

enum { KitBlendNone = 0, KitBlendAlpha = 1, KitBlendAdd = 2 };
void KitBlendMode(int mode, int param);
void KitDrawBright(int r, int g, int b);
void KitFilterMode(int bilinear);
unsigned KitColor(int r, int g, int b);

// --- Text (UTF-8) -----------------------------------------------------------------------------

void KitDrawText(int x, int y, unsigned colour, const char* format, ...) KIT_PRINTF(4, 5);
FontHandle CreateFontToHandle(const char* name, int size, int thickness, int fontType);
void KitDrawTextFont(int x, int y, unsigned colour, FontHandle font, const char* format, ...)
    KIT_PRINTF(5, 6);
int KitTextWidthFont(FontHandle font, const char* format, ...) KIT_PRINTF(2, 3);
// A line on the on-screen debug log (also written to standard error).
void KitDebugPrint(const char* format, ...) KIT_PRINTF(1, 2);

// --- Sound ------------------------------------------------------------------------------------

enum { KitPlayOnce = 1, KitPlayLoop = 3 };
SoundHandle KitLoadSound(const char* path, int buffers, int unused = -1);
void KitPlaySound(SoundHandle sound, int playType, int fromTop);
void KitStopSound(SoundHandle sound);
int KitSoundPlaying(SoundHandle sound);
void KitDeleteSound(SoundHandle sound);
// A hint that the sound at path is to be loaded soon: the kit may decode it ahead, on another
// core, so that the load then takes no time. Nothing else changes; a hint not followed by the
// load (or for a file changed meanwhile) only costs the work.
void KitPrefetchSound(const char* path);
// The hint for path no longer holds (another sound will be loaded instead): what was decoded ahead
// for it is let go. A load of it afterwards decodes it then.
void KitForgetPrefetch(const char* path);
void KitSoundVolume(int volume, SoundHandle sound); // 0..255, logarithmic
void KitSoundLoopPos(int ms, SoundHandle sound);

// --- Data files (paths are "dat/...") --------------------------------------------------------

constexpr int KitPathBytes = 4096; // the longest path the kit takes, its end included

// The data's text files (stage lists, scripts, terrain) are read no larger than this.
constexpr long KitMaxTextFileBytes = 16L << 20;
int KitFileOpen(const char* path); // 0 on failure
// Why the last KitFileOpen gave 0, in the words of a load problem ("missing, or not a plain file").
const char* KitFileOpenProblem();
void KitFileClose(int file);
int KitFileEof(int file);
int KitFileGetc(int file); // -1 at the end
// Reads one line ending at CR LF (not stored); at most size - 1 bytes are taken at once.
// Returns the number of bytes stored, or -1 at the end of the file.
int KitFileGets(char* buffer, int size, int file);
// Creates (or empties) a plain file for writing, such as the frame log; null when it cannot, or
// when something other than a plain file (a pipe, a device, a folder, a link) has that name.
FILE* KitCreatePlainFile(const char* path);

// FNV-1a of a text, from a start value (tables that find a text again keep its hash).
constexpr unsigned KitHashStart = 2166136261u;
unsigned KitHashText(const char* text, unsigned start = KitHashStart);

// Whether a "dat/..." file is there (a plain file in a layer or the data folder): for the files
// the game reads only where the data has them, without telling their absence as a problem.
bool KitDataFileThere(const char* path);
// A "dat/..." path as the user finds it on disk (in the layer it is read from), for messages;
// any other path as it is.
void KitShownPath(const char* path, char* out, int outSize);

// --- Input, clock, chance ---------------------------------------------------------------------

void KitKeyboardAll(char* keys256); // 1 for every key held, indexed by PC set-1 scan code
int KitPadBits(int pad);
// How the pad in use labels its buttons, for the names the game shows them by (from SDL's type
// of controller; Xbox's with no pad): the buttons at SDL's A, B, X and Y places are labelled A, B,
// X, Y on Xbox's; ×, ○, □, △ on PlayStation's; on Nintendo's, B, A, Y, X where SDL reads them by
// place, A, B, X, Y where it reads them by label (its default).
enum KitPadLabelsKind {
    KitPadLabelsXbox,
    KitPadLabelsPlayStation,
    KitPadLabelsNintendoByPlace,
    KitPadLabelsNintendoByLabel,
};
int KitPadLabels();
int KitNowMs();
void KitSleepMs(int ms);
int KitRandom(int n); // 0..n inclusive
