// The SDL kit: window, frame, pictures and drawing, message boxes and the clock.
#include "kit/kit.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_host.h"
#include "kit/kit_sdl_internal.h"

#include <SDL_image.h>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>

KitSdlState Kit;
Uint64 KitDrawTicks;
int KitDrawDepth;

long long HeldPictureBytes;

namespace {

struct ImageSlot {
    KitPicture picture; // shared by the cells of one picture
    SDL_Rect rect;      // the cell's part of the picture
    bool owner;         // frees the picture at the end
};

constexpr int MaxImages = 4096;
ImageSlot Images[MaxImages];
int ImageCount;

// Every picture file loaded so far, so that loading it again (a stage entered once more) hands
// back the pictures already held instead of growing the table. A file changed on disk since is
// read again into the same handles.
struct LoadedPicture {
    char path[PATH_MAX]; // resolved path of the file
    KitFileStamp stamp;
    int total, columns, rows, cellW, cellH; // the cutting; total 0 for a whole picture
    int w, h;                               // the picture's size
    int first, count;                       // its slots: Images[first .. first + count)
};
constexpr int MaxLoadedPictures = 1024;
LoadedPicture LoadedPictures[MaxLoadedPictures];
int LoadedPictureCount;
bool PictureTableFullSaid, PictureFilesFullSaid;

// Drawing state that applies to every following draw.
int BrightR = 255, BrightG = 255, BrightB = 255;
int Blend = KitBlendNone, BlendParam = 255;
int Filter = 0;
RasterState DrawState; // the same, for the CPU renderer
char RendererName[160] = "none";

// Pixels of the back buffer for GetDrawScreenGraph and screenshots.
Uint32 ScreenPixels[KitScreenWidth * KitScreenHeight];

int Clamp255(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

ImageSlot* ImageOf(ImageHandle image) {
    if (image < 0 || image >= ImageCount || !KitPictureValid(Images[image].picture))
        return nullptr;
    return &Images[image];
}

RasterRect Part(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

ImageHandle AddImage(KitPicture picture, SDL_Rect rect, bool owner, const char* what) {
    if (ImageCount >= MaxImages) {
        if (!PictureTableFullSaid)
            KitDebugPrint("picture table full (%d pictures): %s not loaded\n", MaxImages, what);
        PictureTableFullSaid = true;
        return KitInvalidHandle;
    }
    Images[ImageCount] = {picture, rect, owner};
    return ImageCount++;
}

// The loaded picture of this file and cutting, or null.
LoadedPicture* FindLoadedPicture(const char* full, int total, int columns, int rows, int cellW,
                                 int cellH) {
    for (int i = 0; i < LoadedPictureCount; i++) {
        LoadedPicture& p = LoadedPictures[i];
        if (p.total == total && p.columns == columns && p.rows == rows && p.cellW == cellW &&
            p.cellH == cellH && strcmp(p.path, full) == 0)
            return &p;
    }
    return nullptr;
}

void RememberPicture(const char* full, const KitFileStamp& stamp, int total, int columns, int rows,
                     int cellW, int cellH, int w, int h, int first, int count) {
    if (LoadedPictureCount >= MaxLoadedPictures) {
        if (!PictureFilesFullSaid)
            KitDebugPrint("picture file table full (%d files): %s will load anew each time\n",
                          MaxLoadedPictures, full);
        PictureFilesFullSaid = true;
        return;
    }
    LoadedPicture& p = LoadedPictures[LoadedPictureCount++];
    p = {{}, stamp, total, columns, rows, cellW, cellH, w, h, first, count};
    snprintf(p.path, sizeof p.path, "%s", full);
}

// Frees the slots of a picture whose file changed shape: their handles draw nothing from now on.
// Slots at the end of the table are taken again by the next picture.
void ForgetPictureSlots(LoadedPicture* p) {
    for (int i = p->first; i < p->first + p->count; i++) {
        if (Images[i].owner)
            KitPictureFree(&Images[i].picture);
        Images[i].picture = {};
    }
    if (p->first + p->count == ImageCount)
        ImageCount = p->first;
    *p = LoadedPictures[--LoadedPictureCount];
}

// The largest picture the kit takes: a side of 8192 pixels and 32 million pixels in all (the
// game's biggest, a stage background, is 2560 x 720).
constexpr int MaxPictureSide = 8192;
constexpr long MaxPicturePixels = 1L << 25;

constexpr long MaxPictureFileBytes = 64L << 20;
// All pictures held at once, decoded (the demo data's take about 30 MB).
constexpr long long MaxHeldPictureBytes = 256LL << 20;

unsigned long BigEndian(const unsigned char* p, int bytes) {
    unsigned long v = 0;
    for (int i = 0; i < bytes; i++)
        v = v << 8 | p[i];
    return v;
}

// A PNG file whose chunks all lie inside the file and end with IEND: its size from IHDR. (A
// chunk running past the end of the file would have the decoder read on and on past it.)
bool PngSize(const unsigned char* data, long size, int* w, int* h) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 33 || memcmp(data, signature, 8) != 0 || memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    unsigned long pw = BigEndian(data + 16, 4), ph = BigEndian(data + 20, 4);
    if (pw > (unsigned long)MaxPictureSide || ph > (unsigned long)MaxPictureSide)
        return false;
    *w = (int)pw;
    *h = (int)ph;
    for (long at = 8; at + 12 <= size;) {
        unsigned long length = BigEndian(data + at, 4);
        if (length > (unsigned long)(size - at - 12))
            return false;
        if (memcmp(data + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + (long)length;
    }
    return false;
}

// The size a JPEG file says it has, from its first frame header.
bool JpegSize(const unsigned char* data, long size, int* w, int* h) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    for (long at = 2; at + 4 <= size;) {
        if (data[at] != 0xFF)
            return false;
        while (at + 1 < size && data[at + 1] == 0xFF)
            at++; // fill bytes
        if (at + 1 >= size)
            return false;
        int marker = data[at + 1];
        if (marker == 0xD9 || marker == 0xDA)
            return false; // the end, or the image data, before any frame header
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a length
            continue;
        }
        if (at + 4 > size)
            return false;
        long length = (long)BigEndian(data + at + 2, 2);
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > size)
                return false;
            *h = (int)BigEndian(data + at + 5, 2);
            *w = (int)BigEndian(data + at + 7, 2);
            return true;
        }
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

// Whether a JPEG runs to its end marker: walks the marker segments to each scan and the scan's
// coded data (where a 0xFF byte is followed by 0 or a restart marker) to the next marker. A file
// cut short has no end marker; its decoder would only warn and paint the rest grey.
bool JpegWhole(const unsigned char* data, long size) {
    long at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xFF)
            return false;
        int marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            at++;
            continue;
        }
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 4 > size)
            return false;
        long length = (long)BigEndian(data + at + 2, 2);
        if (length < 2)
            return false;
        at += 2 + length;
        if (marker != 0xDA)
            continue;
        // Coded data up to the next marker.
        while (at + 1 < size && !(data[at] == 0xFF && data[at + 1] != 0 && data[at + 1] != 0xFF &&
                                  !(data[at + 1] >= 0xD0 && data[at + 1] <= 0xD7)))
            at++;
    }
    return false;
}

// The whole file in memory when it is a PNG or a JPEG (the two kinds the game's data uses) of a
// size the kit takes, with its kind and the size its header gives; nothing is decoded yet.
bool ReadPictureFile(const char* full, std::vector<unsigned char>* bytes, const char** type, int* w,
                     int* h) {
    if (!KitReadWholeFile(full, 1, MaxPictureFileBytes, bytes))
        return false;
    long size = (long)bytes->size();
    const unsigned char* data = bytes->data();
    bool known = false;
    if (PngSize(data, size, w, h)) {
        *type = "PNG";
        known = true;
    } else if (JpegSize(data, size, w, h) && JpegWhole(data, size)) {
        *type = "JPG";
        known = true;
    }
    return known && *w > 0 && *h > 0 && *w <= MaxPictureSide && *h <= MaxPictureSide &&
           (long)*w * *h <= MaxPicturePixels;
}

// Why a picture file was not loaded, for the report.
const char* const NotAPicture = "not a whole PNG or JPEG picture of at most 8192 pixels a side and "
                                "33554432 in all";
static_assert(MaxPictureSide == 8192 && MaxPicturePixels == 33554432, "the words above");
const char* const NoRoomForPictures =
    "the pictures held already take all the room for pictures (256 MB): it is not loaded";

// Loads a picture file; null, or why not. Its size is known from its header before anything is
// decoded: pictures that would take the held pictures past their budget are refused at once (a
// folder of the largest pictures the kit takes would otherwise ask for gigabytes).
const char* LoadPictureFile(const char* full, int* w, int* h, KitPicture* picture, bool whole) {
    const char* type;
    std::vector<unsigned char> bytes;
    if (!ReadPictureFile(full, &bytes, &type, w, h))
        return NotAPicture;
    if (HeldPictureBytes + (long long)*w * *h * 4 > MaxHeldPictureBytes)
        return NoRoomForPictures;
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
    if (!file)
        return NotAPicture;
    SDL_Surface* surface = IMG_LoadTyped_RW(file, 1, type);
    if (!surface)
        return NotAPicture;
    bool made = KitPictureFromSurface(surface, picture, whole);
    *w = surface->w;
    *h = surface->h;
    SDL_FreeSurface(surface);
    return made ? nullptr : NotAPicture;
}

// The SDL blending of the current blend mode; opaque draws blend only when transparent.
void CurrentBlend(bool transparent, SDL_BlendMode* mode, Uint8* alpha) {
    *mode = transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    *alpha = 255;
    if (Blend == KitBlendAlpha) {
        *mode = SDL_BLENDMODE_BLEND;
        *alpha = (Uint8)BlendParam;
    } else if (Blend == KitBlendAdd) {
        *mode = SDL_BLENDMODE_ADD;
        *alpha = (Uint8)BlendParam;
    }
}

// Sets a texture up for one draw with the current brightness, blending and filter.
void PrepareTexture(SDL_Texture* texture, int transparent) {
    SDL_SetTextureColorMod(texture, (Uint8)BrightR, (Uint8)BrightG, (Uint8)BrightB);
    SDL_BlendMode mode;
    Uint8 alpha;
    CurrentBlend(transparent != 0, &mode, &alpha);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureScaleMode(texture, Filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void CopyImage(ImageSlot* slot, const SDL_Rect* src, const SDL_FRect* dst, double degrees,
               int mirror) {
    SDL_RenderCopyExF(Kit.renderer, slot->picture.texture, src, dst, degrees, nullptr,
                      mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Largest whole scale of the 640 x 480 screen that fits the output; below 1 it shrinks to fit.
SDL_Rect FitScreen(int outW, int outH) {
    double fit = SDL_min((double)outW / KitScreenWidth, (double)outH / KitScreenHeight);
    double scale = fit >= 1.0 ? floor(fit) : fit;
    int w = (int)(KitScreenWidth * scale), h = (int)(KitScreenHeight * scale);
    return SDL_Rect{(outW - w) / 2, (outH - h) / 2, w, h};
}

void ChooseWindowSize(int* w, int* h) {
    *w = KitScreenWidth;
    *h = KitScreenHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return;
    // Leave room for the window frame.
    if (usable.w >= KitScreenWidth * 2 + 32 && usable.h >= KitScreenHeight * 2 + 64) {
        *w = KitScreenWidth * 2;
        *h = KitScreenHeight * 2;
    }
}

// Whether SDL's renderer draws on the CPU: its own software renderer, or an OpenGL whose
// renderer string names a software rasteriser.
bool SoftwareRenderer(SDL_Renderer* renderer, char* why, int whySize) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) || strcmp(info.name, "software") == 0) {
        snprintf(why, whySize, "SDL's renderer is its software one");
        return true;
    }
    if (strncmp(info.name, "opengl", 6) != 0) {
        snprintf(why, whySize, "SDL's renderer is %s", info.name);
        return false;
    }
    typedef const unsigned char* (*GetString)(unsigned);
    GetString getString = (GetString)SDL_GL_GetProcAddress("glGetString");
    const char* name = getString ? (const char*)getString(0x1F01 /* GL_RENDERER */) : nullptr;
    snprintf(why, whySize, "SDL's renderer is %s on %s", info.name, name ? name : "an unknown GPU");
    if (!name)
        return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SVGA3D"})
        if (strstr(name, soft))
            return true;
    return false;
}

// The renderer asked for on the command line or in PAKUSO_RENDERER, else auto.
int RendererWanted() {
    if (Kit.rendererAsked != KitHostRendererAuto)
        return Kit.rendererAsked;
    // The environment speaks for the windowed game only, in its words (cpu or gpu).
    const char* env = Kit.headless ? nullptr : getenv("PAKUSO_RENDERER");
    if (!env || !*env)
        return KitHostRendererAuto;
    if (strcmp(env, "cpu") == 0)
        return KitHostRendererCpu;
    if (strcmp(env, "gpu") == 0)
        return KitHostRendererSdl;
    fprintf(stderr, "pakuso: PAKUSO_RENDERER=%s is neither cpu nor gpu; choosing by itself\n", env);
    return KitHostRendererAuto;
}

bool MakeCpuScreen() {
    uint32_t* pixels = (uint32_t*)calloc((size_t)KitScreenWidth * KitScreenHeight, 4);
    if (!pixels)
        return false;
    Kit.screen = {pixels, KitScreenWidth, KitScreenHeight, KitScreenWidth};
    Kit.cpu = true;
    return true;
}

bool CreateWindowAndRenderer() {
    int wanted = RendererWanted();
    if (Kit.headless && wanted != KitHostRendererSdl) {
        snprintf(RendererName, sizeof RendererName, "cpu (headless)");
        return MakeCpuScreen();
    }
    if (Kit.headless) {
        snprintf(RendererName, sizeof RendererName, "sdl (SDL's software renderer, as asked)");
        Kit.headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, KitScreenWidth, KitScreenHeight, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        if (!Kit.headlessSurface)
            return false;
        Kit.renderer = SDL_CreateSoftwareRenderer(Kit.headlessSurface);
        return Kit.renderer != nullptr;
    }
    int w, h;
    ChooseWindowSize(&w, &h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    Kit.fullscreen = !Kit.windowed;
    if (Kit.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Kit.window =
        SDL_CreateWindow("Pakuso", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!Kit.window)
        return false;
    SDL_SetWindowMinimumSize(Kit.window, KitScreenWidth / 2, KitScreenHeight / 2);
    Kit.renderer =
        SDL_CreateRenderer(Kit.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!Kit.renderer)
        Kit.renderer = SDL_CreateRenderer(Kit.window, -1, SDL_RENDERER_SOFTWARE);
    if (!Kit.renderer)
        return false;
    // Where SDL's renderer would rasterise on the CPU anyway, the kit's own renderer draws the
    // frame and SDL only shows it: one texture upload a frame.
    char why[120];
    bool software = SoftwareRenderer(Kit.renderer, why, sizeof why);
    bool cpu = wanted == KitHostRendererCpu || (wanted == KitHostRendererAuto && software);
    snprintf(RendererName, sizeof RendererName, "%s (%s; %s)", cpu ? "cpu" : "gpu", why,
             wanted == KitHostRendererAuto ? "chosen by itself" : "as asked");
    if (!cpu)
        return true;
    Kit.streaming = SDL_CreateTexture(Kit.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, KitScreenWidth, KitScreenHeight);
    if (!Kit.streaming)
        return false;
    SDL_SetTextureBlendMode(Kit.streaming, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(Kit.streaming, SDL_ScaleModeNearest);
    return MakeCpuScreen();
}

void ReadBackBuffer() {
    if (Kit.cpu) {
        memcpy(ScreenPixels, Kit.screen.pixels, sizeof ScreenPixels);
        return;
    }
    SDL_SetRenderTarget(Kit.renderer, Kit.backBuffer);
    SDL_RenderReadPixels(Kit.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, ScreenPixels,
                         KitScreenWidth * 4);
}

} // namespace

// --- Life cycle -------------------------------------------------------------------------------

void KitHostSetRenderer(int renderer) {
    Kit.rendererAsked = renderer;
}

const char* KitHostRendererName() {
    return RendererName;
}

bool KitPictureFromSurface(SDL_Surface* surface, KitPicture* out, bool keepStraight) {
    *out = {};
    if (!Kit.cpu) {
        out->texture = SDL_CreateTextureFromSurface(Kit.renderer, surface);
        out->bytes = out->texture ? (long long)surface->w * surface->h * 4 : 0;
        HeldPictureBytes += out->bytes;
        return out->texture != nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return false;
    int w = argb->w, h = argb->h;
    uint32_t* pixels = (uint32_t*)malloc((size_t)w * h * 4);
    if (pixels) {
        SDL_LockSurface(argb);
        for (int y = 0; y < h; y++)
            memcpy(pixels + (size_t)y * w, (const char*)argb->pixels + (size_t)y * argb->pitch,
                   (size_t)w * 4);
        SDL_UnlockSurface(argb);
        size_t n = (size_t)w * h;
        bool opaque = true;
        for (size_t i = 0; i < n && opaque; i++)
            opaque = pixels[i] >> 24 == 0xFF;
        uint32_t* straight = keepStraight && !opaque ? (uint32_t*)malloc(n * 4) : nullptr;
        if (straight) {
            memcpy(straight, pixels, n * 4);
            out->straight = {straight, w, h, w};
        }
        RasterPremultiply(pixels, w * h);
        out->raster = {pixels, w, h, w};
        out->bytes = (long long)n * 4 * (straight ? 2 : 1);
        HeldPictureBytes += out->bytes;
    }
    SDL_FreeSurface(argb);
    return pixels != nullptr;
}

void KitPictureFree(KitPicture* picture) {
    if (picture->texture)
        SDL_DestroyTexture(picture->texture);
    free(picture->raster.pixels);
    free(picture->straight.pixels);
    HeldPictureBytes -= picture->bytes;
    *picture = {};
}

void KitHostSetHeadless(int headless) {
    Kit.headless = headless != 0;
}

int KitHostIsHeadless() {
    return Kit.headless ? 1 : 0;
}

void ChangeWindowMode(int windowed) {
    Kit.windowed = windowed != 0;
}

int KitInit() {
    if (Kit.alive)
        return 0;
    if (Kit.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        fprintf(stderr, "pakuso: cannot open the game window (%s); is a display available?\n",
                SDL_GetError());
        return -1;
    }
    if (!CreateWindowAndRenderer()) {
        fprintf(stderr, "pakuso: cannot create the game window: %s\n", SDL_GetError());
        SDL_Quit();
        return -1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    Kit.alive = true;
    if (!Kit.headless)
        fprintf(stderr, "pakuso: drawing with the %s renderer\n", RendererName);
    Kit.lastFrameKept = false;
    if (!KitTextInit())
        fprintf(stderr, "pakuso: no usable font found; texts will not show\n");
    KitSoundInit();
    KitInputInit();
    return 0;
}

void KitEnd() {
    if (!Kit.alive)
        return;
    // The frame in which the game ends can still be looked at (a screenshot of the last frame).
    if (Kit.backBuffer || Kit.cpu) {
        ReadBackBuffer();
        Kit.lastFrameKept = true;
    }
    KitInputShutdown();
    KitSoundShutdown();
    KitTextShutdown();
    KitImagesShutdown();
    if (Kit.backBuffer)
        SDL_DestroyTexture(Kit.backBuffer);
    Kit.backBuffer = nullptr;
    if (Kit.streaming)
        SDL_DestroyTexture(Kit.streaming);
    Kit.streaming = nullptr;
    free(Kit.screen.pixels);
    Kit.screen = {};
    Kit.cpu = false;
    if (Kit.renderer)
        SDL_DestroyRenderer(Kit.renderer);
    Kit.renderer = nullptr;
    if (Kit.window)
        SDL_DestroyWindow(Kit.window);
    Kit.window = nullptr;
    if (Kit.headlessSurface)
        SDL_FreeSurface(Kit.headlessSurface);
    Kit.headlessSurface = nullptr;
    IMG_Quit();
    SDL_Quit();
    Kit.alive = false;
}

void KitImagesShutdown() {
    for (int i = 0; i < ImageCount; i++)
        if (Images[i].owner)
            KitPictureFree(&Images[i].picture);
    ImageCount = 0;
    LoadedPictureCount = 0;
    PictureTableFullSaid = PictureFilesFullSaid = false;
}

int KitHostLivePictures() {
    int live = 0;
    for (int i = 0; i < ImageCount; i++)
        live += KitPictureValid(Images[i].picture);
    return live;
}

static void ToggleFullscreen() {
    if (!Kit.window)
        return;
    Kit.fullscreen = !Kit.fullscreen;
    SDL_SetWindowFullscreen(Kit.window, Kit.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

namespace {
volatile sig_atomic_t SignalledToQuit;
volatile sig_atomic_t LoopRunning; // the kit is up: a signal asks the game to end

void OnQuitSignal(int sig) {
    if (!LoopRunning)
        _exit(128 + sig); // nothing to save yet (the screen-mode question may be up)
    SignalledToQuit = 1;
}
} // namespace

void KitHostQuitOnSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int KitProcessMessages() {
    if (!Kit.alive)
        return 1;
    LoopRunning = 1;
    if (SignalledToQuit)
        Kit.quit = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Kit.quit = true;
        } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            SDL_Keycode key = event.key.keysym.sym;
            bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
                ToggleFullscreen();
            else if (alt && key == SDLK_F4)
                Kit.quit = true;
        }
        KitInputHandleEvent(event);
    }
    return Kit.quit ? 1 : 0;
}

void KitHostRequestQuit() {
    Kit.quit = true;
}

int KitHostFrameCount() {
    return Kit.frames;
}

int KitSetBackBuffer() {
    if (!Kit.alive)
        return -1;
    if (Kit.cpu)
        return 0;
    if (!Kit.backBuffer) {
        Kit.backBuffer =
            SDL_CreateTexture(Kit.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              KitScreenWidth, KitScreenHeight);
        if (!Kit.backBuffer)
            return -1;
        SDL_SetTextureBlendMode(Kit.backBuffer, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(Kit.backBuffer, SDL_ScaleModeNearest);
    }
    return SDL_SetRenderTarget(Kit.renderer, Kit.backBuffer) == 0 ? 0 : -1;
}

int KitClearScreen() {
    KitDrawTimer timer;
    if (Kit.alive && Kit.cpu) {
        RasterClear(&Kit.screen, 0xFF000000u);
        return 0;
    }
    if (!Kit.alive || !Kit.backBuffer)
        return -1;
    SDL_SetRenderTarget(Kit.renderer, Kit.backBuffer);
    SDL_SetRenderDrawBlendMode(Kit.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Kit.renderer, 0, 0, 0, 255);
    return SDL_RenderClear(Kit.renderer) == 0 ? 0 : -1;
}

// The 640 x 480 frame in the window: scaled by whole steps, letterboxed on black.
static void ShowFrame(SDL_Texture* frame) {
    SDL_SetRenderDrawColor(Kit.renderer, 0, 0, 0, 255);
    SDL_RenderClear(Kit.renderer);
    int outW, outH;
    SDL_GetRendererOutputSize(Kit.renderer, &outW, &outH);
    SDL_Rect dst = FitScreen(outW, outH);
    SDL_RenderCopy(Kit.renderer, frame, nullptr, &dst);
    SDL_RenderPresent(Kit.renderer);
}

void KitFlipScreen() {
    KitDrawTimer timer;
    if (!Kit.alive)
        return;
    KitDrawDebugOverlay();
    Kit.frames++;
    if (Kit.cpu && Kit.headless)
        return;
    if (Kit.cpu) {
        SDL_UpdateTexture(Kit.streaming, nullptr, Kit.screen.pixels, KitScreenWidth * 4);
        ShowFrame(Kit.streaming);
        return;
    }
    if (Kit.headless) {
        SDL_RenderFlush(Kit.renderer);
        return;
    }
    SDL_SetRenderTarget(Kit.renderer, nullptr);
    ShowFrame(Kit.backBuffer);
    SDL_SetRenderTarget(Kit.renderer, Kit.backBuffer);
}

int KitHostSaveScreenshot(const char* path) {
    if (Kit.alive && (Kit.backBuffer || Kit.cpu))
        ReadBackBuffer();
    else if (!Kit.lastFrameKept)
        return -1;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(ScreenPixels, KitScreenWidth, KitScreenHeight, 32,
                                           KitScreenWidth * 4, SDL_PIXELFORMAT_RGB888);
    if (!surface)
        return -1;
    int result = IMG_SavePNG(surface, path);
    SDL_FreeSurface(surface);
    return result == 0 ? 0 : -1;
}

int KitHostReadScreen(unsigned* pixels) {
    if (!Kit.alive || (!Kit.backBuffer && !Kit.cpu))
        return -1;
    ReadBackBuffer();
    for (int i = 0; i < KitScreenWidth * KitScreenHeight; i++)
        pixels[i] = ScreenPixels[i] & 0xFFFFFFu;
    return 0;
}

// --- Message boxes ----------------------------------------------------------------------------

int KitAskYesNo(const char* caption, const char* text) {
    if (Kit.headless)
        return 0;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "はい (Yes)"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "いいえ (No)"},
    };
    SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION, Kit.window, caption, text, 2, buttons, nullptr};
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0)
        return 0;
    return answer == 1 ? 1 : 0;
}

void KitMessageBox(const char* caption, const char* text) {
    if (Kit.headless) {
        KitDebugPrint("[%s] %s\n", caption, text);
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, Kit.window) != 0)
        fprintf(stderr, "pakuso: %s: %s\n", caption, text);
}

// --- Pictures ---------------------------------------------------------------------------------

// Cuts a picture of w x h into cells, row by row; a whole picture (total 0) is one cell. Calls
// cell(i, rect) for each cell that lies inside the picture.
template <typename CellFn>
static void ForEachCell(int total, int columns, int rows, int cellW, int cellH, int w, int h,
                        CellFn cell) {
    if (total == 0) {
        cell(0, SDL_Rect{0, 0, w, h});
        return;
    }
    for (int i = 0; i < total && columns > 0 && i < columns * rows; i++) {
        int x = (i % columns) * cellW, y = (i / columns) * cellH;
        if (cellW <= 0 || cellH <= 0 || x + cellW > w || y + cellH > h)
            continue;
        cell(i, SDL_Rect{x, y, cellW, cellH});
    }
}

// Loads a picture file cut as asked, or hands back the handles it already has; writes a handle
// per cell (invalid where a cell lies outside the picture). False when nothing could be loaded.
static bool LoadPicture(const char* path, int total, int columns, int rows, int cellW, int cellH,
                        ImageHandle* handles) {
    char full[PATH_MAX];
    if (!Kit.alive)
        return false;
    if (!KitDataPath(path, full, sizeof full)) {
        KitTellLoadProblem(path, "not a path inside the data folder");
        return false;
    }
    KitFileStamp stamp;
    if (!KitStampFile(full, &stamp)) {
        KitTellLoadProblem(path, "missing, or not a plain file");
        return false;
    }
    LoadedPicture* known = FindLoadedPicture(full, total, columns, rows, cellW, cellH);
    if (known && !KitSameStamp(known->stamp, stamp)) {
        // Changed on disk: the new picture goes into the same slots when it has the same size.
        int w, h;
        KitPicture picture = {};
        if (const char* problem = LoadPictureFile(full, &w, &h, &picture, total == 0)) {
            KitTellLoadProblem(path, "%s", problem);
            return false;
        }
        if (w == known->w && h == known->h) {
            KitPictureFree(&Images[known->first].picture);
            for (int i = known->first; i < known->first + known->count; i++)
                Images[i].picture = picture;
            known->stamp = stamp;
        } else {
            KitPictureFree(&picture); // loaded below into new slots, cut to its new shape
            ForgetPictureSlots(known);
            known = nullptr;
        }
    }
    if (known) {
        int next = known->first;
        ForEachCell(total, columns, rows, cellW, cellH, known->w, known->h,
                    [&](int i, SDL_Rect) { handles[i] = next++; });
        return true;
    }
    int w, h;
    KitPicture picture = {};
    if (const char* problem = LoadPictureFile(full, &w, &h, &picture, total == 0)) {
        KitTellLoadProblem(path, "%s", problem);
        return false;
    }
    int first = ImageCount, count = 0;
    ForEachCell(total, columns, rows, cellW, cellH, w, h, [&](int i, SDL_Rect rect) {
        handles[i] = AddImage(picture, rect, count == 0, full);
        count += handles[i] != KitInvalidHandle;
    });
    if (total > 0 && count < total)
        KitTellLoadProblem(path,
                           "the picture is %d x %d: %d of the %d cells of %d x %d cut from "
                           "it do not fit",
                           w, h, total - count, total, cellW, cellH);
    if (count == 0) {
        KitPictureFree(&picture);
        return true;
    }
    RememberPicture(full, stamp, total, columns, rows, cellW, cellH, w, h, first, count);
    return true;
}

ImageHandle KitLoadImage(const char* path) {
    ImageHandle image = KitInvalidHandle;
    LoadPicture(path, 0, 1, 1, 0, 0, &image);
    return image;
}

int KitLoadImageCells(const char* path, int total, int columns, int rows, int cellW, int cellH,
                      ImageHandle* handles) {
    for (int i = 0; i < total; i++)
        handles[i] = KitInvalidHandle;
    return total > 0 && LoadPicture(path, total, columns, rows, cellW, cellH, handles) ? 0 : -1;
}

int KitImageSize(ImageHandle image, int* width, int* height) {
    ImageSlot* slot = ImageOf(image);
    if (!slot) {
        *width = *height = 0;
        return -1;
    }
    *width = slot->rect.w;
    *height = slot->rect.h;
    return 0;
}

ImageHandle KitMakeImage(int width, int height) {
    if (!Kit.alive || width <= 0 || height <= 0)
        return KitInvalidHandle;
    KitPicture picture = {};
    if (Kit.cpu) {
        if (width > MaxPictureSide || height > MaxPictureSide)
            return KitInvalidHandle;
        picture.raster = {(uint32_t*)calloc((size_t)width * height, 4), width, height, width};
        if (!picture.raster.pixels)
            return KitInvalidHandle;
    } else {
        picture.texture = SDL_CreateTexture(Kit.renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, width, height);
        if (!picture.texture)
            return KitInvalidHandle;
    }
    ImageHandle image = AddImage(picture, SDL_Rect{0, 0, width, height}, true, "a made picture");
    if (image == KitInvalidHandle)
        KitPictureFree(&picture);
    return image;
}

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, ImageHandle image) {
    KitDrawTimer timer;
    ImageSlot* slot = ImageOf(image);
    if (!slot || !Kit.alive)
        return -1;
    x1 = SDL_max(x1, 0);
    y1 = SDL_max(y1, 0);
    x2 = SDL_min(x2, KitScreenWidth);
    y2 = SDL_min(y2, KitScreenHeight);
    int w = SDL_min(x2 - x1, slot->rect.w), h = SDL_min(y2 - y1, slot->rect.h);
    if (w <= 0 || h <= 0)
        return -1;
    if (Kit.cpu) {
        const RasterImage& to = slot->picture.raster;
        for (int row = 0; row < h; row++)
            for (int col = 0; col < w; col++)
                to.pixels[(slot->rect.y + row) * to.stride + slot->rect.x + col] =
                    Kit.screen.pixels[(y1 + row) * Kit.screen.stride + x1 + col] | 0xFF000000u;
        return 0;
    }
    ReadBackBuffer();
    SDL_Rect dst = {slot->rect.x, slot->rect.y, w, h};
    SDL_UpdateTexture(slot->picture.texture, &dst, ScreenPixels + y1 * KitScreenWidth + x1,
                      KitScreenWidth * 4);
    return 0;
}

void KitDrawImage(int x, int y, ImageHandle image, int transparent) {
    KitRecordDraw(KitDrawCallImage, image, {(double)x, (double)y, (double)transparent});
    KitDrawTimer timer;
    ImageSlot* slot = ImageOf(image);
    if (!slot || !Kit.alive)
        return;
    if (Kit.cpu) {
        RasterDrawPart(&Kit.screen, KitDrawSource(slot->picture, transparent), Part(slot->rect), x,
                       y, 0, transparent, DrawState);
        return;
    }
    PrepareTexture(slot->picture.texture, transparent);
    SDL_FRect dst = {(float)x, (float)y, (float)slot->rect.w, (float)slot->rect.h};
    CopyImage(slot, &slot->rect, &dst, 0.0, 0);
}

void KitDrawRotated(double x, double y, double scale, double angle, ImageHandle image,
                    int transparent, int mirror) {
    KitRecordDraw(KitDrawCallRotated, image,
                  {x, y, scale, angle, (double)transparent, (double)mirror});
    KitDrawTimer timer;
    ImageSlot* slot = ImageOf(image);
    if (!slot || !Kit.alive)
        return;
    // The picture's centre at (x, y), both renderers alike: the scaled picture's top-left corner
    // at the nearest whole pixel, the picture turned about the middle of that rectangle.
    double w = slot->rect.w * scale, h = slot->rect.h * scale;
    double left = floor(x - w / 2 + 0.5), top = floor(y - h / 2 + 0.5);
    if (Kit.cpu) {
        RasterDrawRotated(&Kit.screen, KitDrawSource(slot->picture, transparent), Part(slot->rect),
                          left + w / 2, top + h / 2, scale, angle, mirror, transparent, DrawState);
        return;
    }
    PrepareTexture(slot->picture.texture, transparent);
    SDL_FRect dst = {(float)left, (float)top, (float)w, (float)h};
    CopyImage(slot, &slot->rect, &dst, angle * (180.0 / M_PI), mirror);
}

void KitDrawRotatedInt(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                       int mirror) {
    KitDrawRotated(x, y, scale, angle, image, transparent, mirror);
}

void KitDrawPart(int dx, int dy, int sx, int sy, int width, int height, ImageHandle image,
                 int transparent, int mirror) {
    KitRecordDraw(KitDrawCallPart, image,
                  {(double)dx, (double)dy, (double)sx, (double)sy, (double)width, (double)height,
                   (double)transparent, (double)mirror});
    KitDrawTimer timer;
    ImageSlot* slot = ImageOf(image);
    if (!slot || !Kit.alive)
        return;
    // Only the picture's own pixels are drawn, whatever rectangle is asked for.
    int x0 = SDL_max(sx, 0), y0 = SDL_max(sy, 0);
    int x1 = SDL_min(sx + width, slot->rect.w), y1 = SDL_min(sy + height, slot->rect.h);
    if (x1 <= x0 || y1 <= y0)
        return;
    int left = mirror ? dx + (sx + width - x1) : dx + (x0 - sx);
    if (Kit.cpu) {
        RasterDrawPart(&Kit.screen, KitDrawSource(slot->picture, transparent),
                       {slot->rect.x + x0, slot->rect.y + y0, x1 - x0, y1 - y0}, left,
                       dy + (y0 - sy), mirror, transparent, DrawState);
        return;
    }
    PrepareTexture(slot->picture.texture, transparent);
    SDL_Rect src = {slot->rect.x + x0, slot->rect.y + y0, x1 - x0, y1 - y0};
    SDL_FRect dst = {(float)left, (float)(dy + (y0 - sy)), (float)(x1 - x0), (float)(y1 - y0)};
    CopyImage(slot, &src, &dst, 0.0, mirror);
}

void KitDrawQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, ImageHandle image, int transparent) {
    KitRecordDraw(KitDrawCallQuad, image, {x1, y1, x2, y2, x3, y3, x4, y4, (double)transparent});
    KitDrawTimer timer;
    ImageSlot* slot = ImageOf(image);
    if (!slot || !Kit.alive)
        return;
    if (Kit.cpu) {
        const float corners[8] = {(float)x1, (float)y1, (float)x2, (float)y2,
                                  (float)x3, (float)y3, (float)x4, (float)y4};
        RasterDrawQuad(&Kit.screen, KitDrawSource(slot->picture, transparent), Part(slot->rect),
                       corners, transparent, DrawState);
        return;
    }
    PrepareTexture(slot->picture.texture, transparent);
    if (y1 == y2 && y3 == y4 && x1 == x4 && x2 == x3 && x2 > x1 && y4 > y1) {
        // An upright rectangle (gauges are stacks of them, some thinner than a pixel): the rows
        // and columns whose pixel centres it covers, so thin slices still tile without gaps.
        int left = (int)ceil(x1 - 0.5), right = (int)ceil(x2 - 0.5);
        int top = (int)ceil(y1 - 0.5), bottom = (int)ceil(y4 - 0.5);
        if (right > left && bottom > top) {
            SDL_Rect dst = {left, top, right - left, bottom - top};
            SDL_RenderCopy(Kit.renderer, slot->picture.texture, &slot->rect, &dst);
        }
        return;
    }
    int tw, th;
    SDL_QueryTexture(slot->picture.texture, nullptr, nullptr, &tw, &th);
    float u0 = (float)slot->rect.x / tw, v0 = (float)slot->rect.y / th;
    float u1 = (float)(slot->rect.x + slot->rect.w) / tw;
    float v1 = (float)(slot->rect.y + slot->rect.h) / th;
    Uint8 alpha = Blend == KitBlendNone ? 255 : (Uint8)BlendParam;
    SDL_Color colour = {(Uint8)BrightR, (Uint8)BrightG, (Uint8)BrightB, alpha};
    SDL_Vertex v[4] = {
        {{(float)x1, (float)y1}, colour, {u0, v0}},
        {{(float)x2, (float)y2}, colour, {u1, v0}},
        {{(float)x3, (float)y3}, colour, {u1, v1}},
        {{(float)x4, (float)y4}, colour, {u0, v1}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(Kit.renderer, slot->picture.texture, v, 4, indices, 6);
}

void KitDrawQuadInt(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                    ImageHandle image, int transparent) {
    KitDrawQuad(x1, y1, x2, y2, x3, y3, x4, y4, image, transparent);
}

void KitFillBox(int x1, int y1, int x2, int y2, unsigned colour, int fill) {
    KitRecordDraw(KitDrawCallBox, KitInvalidHandle,
                  {(double)x1, (double)y1, (double)x2, (double)y2, (double)colour, (double)fill});
    KitDrawTimer timer;
    if (!Kit.alive)
        return;
    if (Kit.cpu) {
        RasterFillBox(&Kit.screen, x1, y1, x2, y2, colour, fill, DrawState);
        return;
    }
    int r = (int)((colour >> 16) & 255) * BrightR / 255;
    int g = (int)((colour >> 8) & 255) * BrightG / 255;
    int b = (int)(colour & 255) * BrightB / 255;
    SDL_BlendMode mode;
    Uint8 alpha;
    CurrentBlend(false, &mode, &alpha);
    SDL_SetRenderDrawBlendMode(Kit.renderer, mode);
    SDL_SetRenderDrawColor(Kit.renderer, (Uint8)r, (Uint8)g, (Uint8)b, alpha);
    SDL_Rect rect = {SDL_min(x1, x2), SDL_min(y1, y2), abs(x2 - x1), abs(y2 - y1)};
    if (fill)
        SDL_RenderFillRect(Kit.renderer, &rect);
    else
        SDL_RenderDrawRect(Kit.renderer, &rect);
}

void KitBlendMode(int mode, int param) {
    Blend = (mode == KitBlendAlpha || mode == KitBlendAdd) ? mode : KitBlendNone;
    BlendParam = Clamp255(param);
    DrawState.blend = Blend;
    DrawState.param = BlendParam;
}

void KitDrawBright(int r, int g, int b) {
    BrightR = Clamp255(r);
    BrightG = Clamp255(g);
    BrightB = Clamp255(b);
    DrawState.brightR = BrightR;
    DrawState.brightG = BrightG;
    DrawState.brightB = BrightB;
}

void KitFilterMode(int bilinear) {
    Filter = bilinear ? 1 : 0;
    DrawState.bilinear = Filter;
}

const RasterState& KitRasterState() {
    return DrawState;
}

int KitImageCount() {
    return ImageCount;
}

KitPicture* KitImagePicture(ImageHandle image, SDL_Rect* rect) {
    if (image < 0 || image >= ImageCount)
        return nullptr;
    *rect = Images[image].rect;
    return &Images[image].picture;
}

unsigned KitColor(int r, int g, int b) {
    return (unsigned)Clamp255(r) << 16 | (unsigned)Clamp255(g) << 8 | (unsigned)Clamp255(b);
}

// Current brightness for the text drawer.
void KitCurrentDrawState(int* r, int* g, int* b, int* blend, int* param) {
    *r = BrightR;
    *g = BrightG;
    *b = BrightB;
    *blend = Blend;
    *param = BlendParam;
}

// --- Clock ------------------------------------------------------------------------------------

// Milliseconds since the process first asked. SDL's own counter starts again at every SDL_Init,
// and the quit scene ends the kit in the middle of a frame: the frame pacing would then wait for
// the whole time the game had run. This clock never starts again.
int KitNowMs() {
    if (Kit.headless)
        return (int)(Kit.frames * (1000.0 / 60.0));
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return (int)duration_cast<milliseconds>(steady_clock::now() - origin).count();
}

void KitSleepMs(int ms) {
    if (Kit.headless || ms <= 0)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

static KitLoadProblemListener LoadProblemListener;

void KitHostListenToLoadProblems(KitLoadProblemListener listener) {
    LoadProblemListener = listener;
}

void KitTellLoadProblem(const char* path, const char* format, ...) {
    if (!LoadProblemListener)
        return;
    char what[200];
    va_list args;
    va_start(args, format);
    vsnprintf(what, sizeof what, format, args);
    va_end(args);
    LoadProblemListener(path, what);
}

bool KitDataPath(const char* path, char* out, int outSize) {
    return KitResolveDataPath(path, out, outSize) == 0;
}

long long KitHostTakeDrawMicros() {
    Uint64 ticks = KitDrawTicks;
    KitDrawTicks = 0;
    return (long long)(ticks * 1000000 / SDL_GetPerformanceFrequency());
}
