// The SDL kit: fonts, cached text drawing and the on-screen debug log.
#include "kit/sdl/text.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/sdl/draw.h"
#include "kit/sdl/pictures.h"
#include "kit/sdl/render.h"
#include "kit/sdl/rw_file.h"
#include "kit/sdl/state.h"
#include "kit/words.h"
#include "raster/raster.h"

#include <SDL_ttf.h>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <SDL.h>

namespace {

constexpr int DefaultFontSize = 16;

struct FontSlot {
    TTF_Font* face;
    TTF_Font* outline; // the same face with a one-pixel outline, or null
    int size;
    bool outlined;      // asked for with an outline
    TTF_Font* fallback; // the fallback face at its size (and its outline), or null
    TTF_Font* fallbackOutline;
};

constexpr int MaxFonts = 16;
FontSlot Fonts[MaxFonts];
int FontCount;
char FontFile[1024];     // the face the game's texts are drawn in
int FontIndex;           // its face in the file, for a collection
char GameFontFile[1024]; // the game's own face, found at start
char AskedFace[128];     // the family asked for, "" the game's own
// A text with a character the face has no glyph for (Hangul, simplified Chinese in a Japanese
// face: a language's name on the settings screen) is drawn whole in the fallback face, which has
// them all.
constexpr const char* FallbackFamily = "Noto Sans CJK SC";
char FallbackFile[1024];
int FallbackIndex;
FontHandle DefaultFont = KitInvalidHandle;
FontHandle DebugFont = KitInvalidHandle;

// The longest text drawn: what the drawing calls format their arguments into.
constexpr int TextBytes = 512;

// Rendered strings, white glyphs on a dark outline, tinted by the draw colour. Every text the
// game can draw fits an entry: a long one drawn again in the next frames is not rendered again.
struct CachedText {
    FontHandle font;
    unsigned hash;
    int lastUse;
    int w, h;
    KitPicture picture;
    char text[TextBytes];
};

constexpr int CacheSize = 512;
constexpr int CacheProbe = 8;
CachedText Cache[CacheSize];
int CacheClock;

// The debug log: newest line at the bottom.
constexpr int DebugLines = 24;
constexpr int DebugLineBytes = 256;
char DebugLog[DebugLines][DebugLineBytes];
int DebugLogCount;
char FrameDebug[64][DebugLineBytes];
int FrameDebugCount;
bool DebugQuiet;

unsigned HashText(FontHandle font, const char* text) {
    return KitHashText(text, KitHashStart ^ (unsigned)font);
}

FontSlot* FontOf(FontHandle font) {
    if (font < 0 || font >= FontCount || !Fonts[font].face)
        return nullptr;
    return &Fonts[font];
}

SDL_Surface* RenderWhite(TTF_Font* face, const char* text) {
    SDL_Color white = {255, 255, 255, 255};
    return TTF_RenderUTF8_Blended(face, text, white);
}

// The text over its outline, both as SDL_ttf gives them (32-bit, straight alpha), laid with the
// renderer's own arithmetic: SDL's blitters round as the machine's instruction set suits them,
// and the text should look the same to the byte everywhere. False when they are not as expected.
bool LayOver(SDL_Surface* text, SDL_Surface* outline, int x, int y) {
    if (text->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        outline->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(text) != 0)
        return false;
    if (SDL_LockSurface(outline) != 0) {
        SDL_UnlockSurface(text);
        return false;
    }
    RasterImage source = {(uint32_t*)text->pixels, text->w, text->h, text->pitch / 4};
    RasterImage target = {(uint32_t*)outline->pixels, outline->w, outline->h, outline->pitch / 4};
    RasterLayStraight(&target, source, x, y);
    SDL_UnlockSurface(outline);
    SDL_UnlockSurface(text);
    return true;
}

// The first character of the text the face has no glyph for; 0 for none.
unsigned FirstMissingIn(TTF_Font* face, const char* utf8) {
    size_t size = strlen(utf8);
    for (size_t at = 0, n; at < size; at += n ? n : 1) { // a byte that is no UTF-8 passed over
        unsigned long c = 0;
        n = Utf8Character(utf8, size, at, &c);
        if (n > 0 && c >= 0x20 && !TTF_GlyphIsProvided32(face, (Uint32)c))
            return (unsigned)c;
    }
    return 0;
}

TTF_Font* OpenFaceOf(const char* path, int index, int size) {
    SDL_RWops* file = KitReadingRwops(path);
    return file ? TTF_OpenFontIndexRW(file, 1, size, index) : nullptr;
}

// A face and its outlined copy where it is asked for, from a file.
bool OpenFacePair(const char* path, int index, int size, bool outlined, TTF_Font** face,
                  TTF_Font** outline) {
    *face = OpenFaceOf(path, index, size);
    *outline = nullptr;
    if (!*face)
        return false;
    TTF_SetFontHinting(*face, TTF_HINTING_LIGHT);
    if (outlined) {
        *outline = OpenFaceOf(path, index, size);
        if (*outline) {
            TTF_SetFontHinting(*outline, TTF_HINTING_LIGHT);
            TTF_SetFontOutline(*outline, 1);
        }
    }
    return true;
}

// Whether the text is drawn in the fallback face: the slot's face lacks a glyph of it, and the
// system has the fallback (opened for the slot the first time a text needs it: most players never
// see one).
bool FallsBack(FontSlot* slot, const char* text) {
    if (!FallbackFile[0] || FirstMissingIn(slot->face, text) == 0)
        return false;
    if (!slot->fallback)
        OpenFacePair(FallbackFile, FallbackIndex, slot->size, slot->outlined, &slot->fallback,
                     &slot->fallbackOutline);
    return slot->fallback != nullptr;
}

// White text over a dark one-pixel outline when the font has one.
KitPicture RenderText(FontSlot* slot, const char* text, int* w, int* h) {
    KitPicture picture = {};
    bool fallback = FallsBack(slot, text);
    TTF_Font* face = fallback ? slot->fallback : slot->face;
    TTF_Font* outline = fallback ? slot->fallbackOutline : slot->outline;
    SDL_Surface* glyphs = RenderWhite(face, text);
    if (!glyphs)
        return picture;
    if (outline) {
        SDL_Color dark = {16, 16, 24, 255};
        SDL_Surface* edge = TTF_RenderUTF8_Blended(outline, text, dark);
        if (edge && LayOver(glyphs, edge, 1, 1)) {
            SDL_FreeSurface(glyphs);
            glyphs = edge;
        } else if (edge) {
            SDL_FreeSurface(edge);
        }
    }
    KitPictureFromSurface(glyphs, &picture);
    *w = glyphs->w;
    *h = glyphs->h;
    SDL_FreeSurface(glyphs);
    return picture;
}

CachedText* LookUpText(FontHandle font, const char* text) {
    FontSlot* slot = FontOf(font);
    if (!slot || !text[0] || !Kit.alive)
        return nullptr;
    if (strlen(text) >= sizeof Cache[0].text) // longer than any drawing call formats
        return nullptr;
    unsigned hash = HashText(font, text);
    CachedText* oldest = nullptr;
    for (int i = 0; i < CacheProbe; i++) {
        CachedText* entry = &Cache[(hash + i) % CacheSize];
        if (KitPictureValid(entry->picture) && entry->hash == hash && entry->font == font &&
            strcmp(entry->text, text) == 0) {
            entry->lastUse = ++CacheClock;
            return entry;
        }
        if (!oldest || !KitPictureValid(entry->picture) ||
            (KitPictureValid(oldest->picture) && entry->lastUse < oldest->lastUse))
            oldest = entry;
    }
    KitPictureFree(&oldest->picture);
    oldest->picture = RenderText(slot, text, &oldest->w, &oldest->h);
    if (!KitPictureValid(oldest->picture))
        return nullptr;
    oldest->font = font;
    oldest->hash = hash;
    oldest->lastUse = ++CacheClock;
    snprintf(oldest->text, sizeof oldest->text, "%s", text);
    return oldest;
}

void DrawTextAt(int x, int y, unsigned colour, FontHandle font, const char* text) {
    KitDrawTimer timer;
    CachedText* entry = LookUpText(font, text);
    if (!entry)
        return;
    int shift = FontOf(font)->outline ? 1 : 0;
    KitDraw d = {};
    d.kind = KitDrawKind::Text;
    d.image = KitInvalidHandle;
    d.picture = &entry->picture;
    d.generation = entry->picture.generation;
    d.state = KitRasterState();
    d.text = {x - shift, y - shift, colour};
    Kit.render->draw(Kit.target, d);
}

// A slot's faces from the file (its fallback is opened when a text first needs it).
bool OpenSlotFaces(FontSlot* slot, const char* path, int index) {
    slot->fallback = slot->fallbackOutline = nullptr;
    return OpenFacePair(path, index, slot->size, slot->outlined, &slot->face, &slot->outline);
}

void CloseSlotFaces(FontSlot* slot) {
    for (TTF_Font* face : {slot->face, slot->outline, slot->fallback, slot->fallbackOutline})
        if (face)
            TTF_CloseFont(face);
    slot->face = slot->outline = slot->fallback = slot->fallbackOutline = nullptr;
}

// Every font but the debug overlay's in the face asked for (the game's own where there is no such
// face: false); the texts drawn before are drawn again.
bool TakeAskedFace() {
    char file[sizeof FontFile];
    int index = 0;
    bool found = true;
    if (!AskedFace[0] || !KitFindFaceFile(AskedFace, file, sizeof file, &index)) {
        found = !AskedFace[0];
        snprintf(file, sizeof file, "%s", GameFontFile);
        index = 0;
    }
    if (strcmp(file, FontFile) == 0 && index == FontIndex)
        return found;
    for (int i = 0; i < FontCount; i++) {
        if (i == DebugFont)
            continue;
        FontSlot opened = Fonts[i];
        if (!OpenSlotFaces(&opened, file, index))
            return false; // the face in use stays
        CloseSlotFaces(&Fonts[i]);
        Fonts[i] = opened;
    }
    snprintf(FontFile, sizeof FontFile, "%s", file);
    FontIndex = index;
    for (CachedText& entry : Cache)
        KitPictureFree(&entry.picture);
    return found;
}

FontHandle OpenFont(int size, bool outlined) {
    // A font asked for again is the one already open.
    for (int i = 0; i < FontCount; i++)
        if (Fonts[i].size == size && Fonts[i].outlined == outlined)
            return i;
    if (!FontFile[0] || size <= 0)
        return KitInvalidHandle;
    if (FontCount >= MaxFonts) {
        KitDebugPrint("font table full (%d fonts): size %d not opened\n", MaxFonts, size);
        return KitInvalidHandle;
    }
    FontSlot slot = {nullptr, nullptr, size, outlined, nullptr, nullptr};
    if (!OpenSlotFaces(&slot, FontFile, FontIndex))
        return KitInvalidHandle;
    Fonts[FontCount] = slot;
    return FontCount++;
}

} // namespace

bool KitTextInit() {
    if (TTF_Init() != 0)
        return false;
    if (!KitFindFontFile("HGPｺﾞｼｯｸE", FontFile, sizeof FontFile))
        return false;
    FontIndex = 0;
    snprintf(GameFontFile, sizeof GameFontFile, "%s", FontFile);
    if (!KitFindFaceFile(FallbackFamily, FallbackFile, sizeof FallbackFile, &FallbackIndex))
        FallbackFile[0] = 0;
    DefaultFont = OpenFont(DefaultFontSize, false);
    DebugFont = OpenFont(14, true); // the debug overlay's, in the game's own face
    TakeAskedFace();
    return DefaultFont != KitInvalidHandle;
}

void KitTextShutdown() {
    for (CachedText& entry : Cache)
        KitPictureFree(&entry.picture);
    for (int i = 0; i < FontCount; i++) {
        CloseSlotFaces(&Fonts[i]);
        Fonts[i] = {};
    }
    FontCount = 0;
    FontFile[0] = GameFontFile[0] = FallbackFile[0] = 0;
    FontIndex = 0;
    DefaultFont = DebugFont = KitInvalidHandle;
    TTF_Quit();
}

FontHandle CreateFontToHandle(const char* name, int size, int thickness, int fontType) {
    (void)name; // the face was chosen when the kit started: the named one or a gothic fallback
    (void)thickness;
    if (!Kit.alive)
        return KitInvalidHandle;
    // Types with an edge (outlined) get the dark one-pixel outline.
    bool outlined = fontType == 3 || fontType == 2 || fontType == 5;
    return OpenFont(size, outlined);
}

void KitDrawText(int x, int y, unsigned colour, const char* format, ...) {
    char text[TextBytes];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DrawTextAt(x, y, colour, DefaultFont, text);
}

void KitDrawTextFont(int x, int y, unsigned colour, FontHandle font, const char* format, ...) {
    char text[TextBytes];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DrawTextAt(x, y, colour, font, text);
}

int KitTextWidthFont(FontHandle font, const char* format, ...) {
    FontSlot* slot = FontOf(font);
    if (!slot)
        return 0;
    char text[TextBytes];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(FallsBack(slot, text) ? slot->fallback : slot->face, text, &w, &h) != 0)
        return 0;
    return w;
}

// --- Debug log --------------------------------------------------------------------------------

static void AddDebugLine(const char* line, bool echo) {
    char text[DebugLineBytes];
    snprintf(text, sizeof text, "%s", line);
    size_t len = strlen(text);
    while (len > 0 && (text[len - 1] == '\n' || text[len - 1] == '\r'))
        text[--len] = 0;
    if (echo && !DebugQuiet)
        fprintf(stderr, "%s\n", text);
    if (DebugLogCount == DebugLines) {
        memmove(DebugLog[0], DebugLog[1], sizeof DebugLog[0] * (DebugLines - 1));
        DebugLogCount--;
    }
    snprintf(DebugLog[DebugLogCount++], DebugLineBytes, "%s", text);
    if (FrameDebugCount < (int)(sizeof FrameDebug / sizeof FrameDebug[0]))
        snprintf(FrameDebug[FrameDebugCount++], DebugLineBytes, "%s", text);
}

void KitDebugPrint(const char* format, ...) {
    char text[DebugLineBytes];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    AddDebugLine(text, true);
}

void KitHostScreenLog(const char* text) {
    AddDebugLine(text, false);
}

void KitDrawDebugOverlay() {
    if (DebugLogCount == 0 || DebugFont == KitInvalidHandle)
        return;
    RasterState saved = KitRasterState();
    KitDrawBright(255, 255, 255);
    KitBlendMode(KitBlendNone, 0);
    for (int i = 0; i < DebugLogCount; i++)
        DrawTextAt(4, 2 + 16 * i, 0xFFFFFFu, DebugFont, DebugLog[i]);
    KitDrawBright(saved.brightR, saved.brightG, saved.brightB);
    KitBlendMode(KitBlendOf(saved.blend), saved.param);
}

int KitHostFrameDebugLineCount() {
    return FrameDebugCount;
}

const char* KitHostFrameDebugLine(int index) {
    return index >= 0 && index < FrameDebugCount ? FrameDebug[index] : "";
}

void KitHostClearFrameDebugLines() {
    FrameDebugCount = 0;
}

void KitHostQuietDebugLog(int quiet) {
    DebugQuiet = quiet != 0;
}

long long KitTextCacheBytes() {
    long long bytes = 0;
    for (const CachedText& entry : Cache)
        bytes += entry.picture.bytes;
    return bytes;
}

unsigned KitHostFirstMissingGlyph(FontHandle font, const char* utf8) {
    FontSlot* slot = FontOf(font);
    if (!slot)
        return 0;
    unsigned missing = FirstMissingIn(slot->face, utf8);
    return missing && FallsBack(slot, utf8) ? FirstMissingIn(slot->fallback, utf8) : missing;
}

bool KitHostSetTextFace(const char* family) {
    snprintf(AskedFace, sizeof AskedFace, "%s", family ? family : "");
    if (!GameFontFile[0]) // the kit has not started: it takes the face when it does
        return true;
    return TakeAskedFace();
}
