// The SDL kit's window and frame: the renderer chosen (the kit's own CPU renderer where SDL's
// would rasterise on the CPU anyway), the window, clearing and presenting the frame scaled by
// whole steps, and reading it back for screenshots.
#include "kit/sdl/window.h"
#include "kit/kit.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"
#include "kit/screen_fit.h"
#include "kit/sdl/draw.h"
#include "kit/sdl/input_latency.h"
#include "kit/sdl/present_timing.h"
#include "kit/sdl/render.h"
#include "kit/sdl/rw_file.h"
#include "kit/sdl/state.h"
#include "kit/sdl/text.h"

#include <SDL_image.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

// Pixels of the back buffer for GetDrawScreenGraph and screenshots.
Uint32 KitScreenPixels[KitScreenWidth * KitScreenHeight];

namespace {

char RendererName[160] = "none";
int ThreadsAsked; // 0: as the machine has cores

int WindowScale; // 0: chosen by the screen's size
int FitMode = KitHostFitAuto;
SDL_Texture* SharpTexture; // the picture scaled by a whole step before a smooth fill
int SharpScale;

void ChooseWindowSize(int* w, int* h) {
    *w = KitScreenWidth;
    *h = KitScreenHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return;
    bool shrunk = false;
    int scale = KitWindowScale(usable.w, usable.h, WindowScale, &shrunk);
    if (shrunk)
        fprintf(stderr,
                "pakuso: a window %d times 640 x 480 does not fit the screen's %d x %d: it opens "
                "%d times as large\n",
                WindowScale, usable.w, usable.h, scale);
    *w = KitScreenWidth * scale;
    *h = KitScreenHeight * scale;
}

// The game's icon on the window, from the icons the build draws: beside the program in a build
// tree, in the hicolor theme where it is installed. Without one the window keeps SDL's.
void SetWindowIcon() {
    char folder[KitPathBytes];
    if (!KitProgramFolder(folder, sizeof folder))
        return;
    for (const char* place :
         {"/icons/64x64/apps/pakuso.png", "/../share/icons/hicolor/64x64/apps/pakuso.png"}) {
        char path[KitPathBytes + 64];
        snprintf(path, sizeof path, "%s%s", folder, place);
        SDL_RWops* file = KitKindOfPath(path) == KitPathFile ? KitReadingRwops(path) : nullptr;
        SDL_Surface* icon = file ? IMG_Load_RW(file, 1) : nullptr;
        if (!icon)
            continue;
        SDL_SetWindowIcon(Kit.window, icon);
        SDL_FreeSurface(icon);
        return;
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

// The renderer the front end asked for (the command line's, or its environment's), else auto.
int RendererWanted() {
    return Kit.rendererAsked;
}

// Headless: no window; the CPU renderer unless SDL's software renderer was asked for.
const KitRenderer* HeadlessRenderer(int wanted) {
    bool sdl = wanted == KitHostRendererSdl;
    snprintf(RendererName, sizeof RendererName, "%s",
             sdl ? "sdl (SDL's software renderer, as asked)" : "cpu (headless)");
    return sdl ? &KitSdlRenderer : &KitCpuRenderer;
}

// The window and its renderer, and which of the kit's renderers draws into it: the CPU renderer
// where SDL's would rasterise on the CPU anyway (SDL then only shows the frame, one texture
// upload a frame), or as asked.
bool OpenWindow(int wanted, const KitRenderer** render) {
    int w, h;
    ChooseWindowSize(&w, &h);
#ifdef __EMSCRIPTEN__
    // A page's canvas keeps its 640 x 480 pixels; the page scales it by whole steps.
    Uint32 flags = 0;
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    Kit.fullscreen = !Kit.windowed;
    if (Kit.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Kit.window =
        SDL_CreateWindow("Pakuso", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!Kit.window)
        return false;
    SDL_SetWindowMinimumSize(Kit.window, KitScreenWidth / 2, KitScreenHeight / 2);
    SetWindowIcon();
    Kit.renderer =
        SDL_CreateRenderer(Kit.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!Kit.renderer)
        Kit.renderer = SDL_CreateRenderer(Kit.window, -1, SDL_RENDERER_SOFTWARE);
    if (!Kit.renderer)
        return false;
    char why[120];
    bool software = SoftwareRenderer(Kit.renderer, why, sizeof why);
    bool cpu = wanted == KitHostRendererCpu || (wanted == KitHostRendererAuto && software);
    snprintf(RendererName, sizeof RendererName, "%s (%s; %s)", cpu ? "cpu" : "gpu", why,
             wanted == KitHostRendererAuto ? "chosen by itself" : "as asked");
    *render = cpu ? &KitCpuRenderer : &KitSdlRenderer;
    return true;
}

// The CPU renderer on as many threads as asked; on one, it draws each call at once.
const KitRenderer* WithThreads(const KitRenderer* render) {
    if (render != &KitCpuRenderer)
        return render;
    int threads = KitDrawThreadsWanted(ThreadsAsked);
    if (threads > 1) {
        KitStartDrawThreads(threads);
        threads = KitDrawThreads(); // fewer when the system would not give more
    }
    // "cpu (why; ...)" becomes "cpu (why; ...; N threads)".
    size_t n = strlen(RendererName);
    if (n > 0 && RendererName[n - 1] == ')')
        n--;
    snprintf(RendererName + n, sizeof RendererName - n, "; %d thread%s)", threads,
             threads == 1 ? "" : "s");
    return threads > 1 ? &KitBandRenderer : &KitCpuRenderer;
}

} // namespace

void KitHostSetWindowScale(int scale) {
    WindowScale = scale >= 1 && scale <= 4 ? scale : 0;
    if (!Kit.window || Kit.fullscreen)
        return;
#ifndef __EMSCRIPTEN__ // a page's canvas keeps its size
    int w, h;
    ChooseWindowSize(&w, &h);
    SDL_SetWindowSize(Kit.window, w, h);
    SDL_SetWindowPosition(Kit.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
#endif
}

int KitHostLargestWindowScale() {
    SDL_Rect usable;
    if (Kit.headless || !Kit.window ||
        SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(Kit.window), &usable) != 0)
        return 4;
    bool shrunk = false;
    return KitWindowScale(usable.w, usable.h, 4, &shrunk);
}

void KitHostSetFullscreen(int on) {
    if (Kit.window && Kit.fullscreen != (on != 0))
        KitToggleFullscreen();
}

int KitHostFullscreen() {
    return Kit.window && Kit.fullscreen ? 1 : 0;
}

void KitHostSetFit(int fit) {
    FitMode = fit == KitHostFitWhole || fit == KitHostFitFill ? fit : KitHostFitAuto;
}

int KitHostFitMode() {
    return FitMode;
}

void KitHostSetOutputSize(int w, int h) {
    if (Kit.window && !Kit.fullscreen && w > 0 && h > 0)
        SDL_SetWindowSize(Kit.window, w, h);
}

bool KitOpenWindow() {
    int wanted = RendererWanted();
    const KitRenderer* render = nullptr;
    if (Kit.headless)
        render = HeadlessRenderer(wanted);
    else if (!OpenWindow(wanted, &render))
        return false;
    // After the renderer: SDL may make the window anew for it.
    if (Kit.window && Kit.fullscreen)
        KitPlaceWindowWithoutManager();
    render = WithThreads(render);
    if (!render->open(Kit.renderer, &Kit.target)) {
        render->close();
        return false;
    }
    Kit.render = render;
    KitApplyVsync();
    return true;
}

void KitCloseWindow() {
    KitFinishDrawing();
    if (Kit.render)
        Kit.render->close();
    Kit.render = nullptr;
    Kit.target = {};
    KitStopDrawThreads();
    if (SharpTexture)
        SDL_DestroyTexture(SharpTexture);
    SharpTexture = nullptr;
    SharpScale = 0;
    if (Kit.renderer)
        SDL_DestroyRenderer(Kit.renderer);
    Kit.renderer = nullptr;
    if (Kit.window)
        SDL_DestroyWindow(Kit.window);
    Kit.window = nullptr;
}

void KitReadBackBuffer() {
    KitFinishDrawing();
    Kit.render->readFrame(KitScreenPixels);
}

void KitHostSetRenderer(int renderer) {
    Kit.rendererAsked = renderer;
}

long long KitHostDrawHelpersCpuUs() {
    return KitDrawHelpersCpuUs();
}

void KitHostSetDrawThreads(int threads) {
    ThreadsAsked = threads;
}

const char* KitHostRendererName() {
    return RendererName;
}

void KitToggleFullscreen() {
    if (!Kit.window)
        return;
    KitRememberWindowedPlace();
    Kit.fullscreen = !Kit.fullscreen;
    SDL_SetWindowFullscreen(Kit.window, Kit.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    KitPlaceWindowWithoutManager();
    KitApplyVsync(); // the full screen may be on another display
}

int KitSetBackBuffer() {
    if (!Kit.alive)
        return -1;
    return Kit.render->begin();
}

int KitClearScreen() {
    KitDrawTimer timer;
    // SDL's renderer draws only once its back buffer is chosen (KitSetBackBuffer).
    if (!Kit.alive || !Kit.render->hasFrame())
        return -1;
    return Kit.render->clear(Kit.target);
}

// The picture scaled by a whole step with no smoothing, in a texture kept for the next frames.
static SDL_Texture* SharpenedFrame(SDL_Texture* frame, int scale) {
    if (!SharpTexture || SharpScale != scale) {
        if (SharpTexture)
            SDL_DestroyTexture(SharpTexture);
        SharpTexture =
            SDL_CreateTexture(Kit.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              KitScreenWidth * scale, KitScreenHeight * scale);
        SharpScale = scale;
        if (!SharpTexture)
            return nullptr;
        SDL_SetTextureBlendMode(SharpTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(SharpTexture, SDL_ScaleModeLinear);
    }
    if (SDL_SetRenderTarget(Kit.renderer, SharpTexture) != 0)
        return nullptr;
    SDL_RenderCopy(Kit.renderer, frame, nullptr, nullptr);
    SDL_SetRenderTarget(Kit.renderer, nullptr);
    return SharpTexture;
}

// The 640 x 480 frame in the window or on the screen, letterboxed on black: by whole steps, or
// filling the output's height (or width) as sharp as it can be.
void KitShowFrame(SDL_Texture* frame) {
    SDL_SetRenderDrawColor(Kit.renderer, 0, 0, 0, 255);
    SDL_RenderClear(Kit.renderer);
    // The size the window really got (a full screen without a window manager may differ from
    // what was asked).
    int outW, outH;
    SDL_GetRendererOutputSize(Kit.renderer, &outW, &outH);
    KitScreenFit fit = KitFitScreen(outW, outH, FitMode);
    SDL_Rect dst = {fit.rect.x, fit.rect.y, fit.rect.w, fit.rect.h};
    SDL_Texture* shown = frame;
    if (fit.smooth && fit.prescale > 1)
        shown = SharpenedFrame(frame, fit.prescale);
    if (!shown) // no texture for it: smoothed straight from the picture
        shown = frame;
    bool smoothFrame = fit.smooth && shown == frame;
    if (smoothFrame)
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    SDL_RenderCopy(Kit.renderer, shown, nullptr, &dst);
    if (smoothFrame)
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
    SDL_RenderPresent(Kit.renderer);
}

static long long PresentCpuUs;

long long KitHostPresentCpuUs() {
    return PresentCpuUs;
}

void KitFlipScreen() {
    KitDrawTimer timer;
    if (!Kit.alive)
        return;
    KitDrawDebugOverlay();
    KitFinishDrawing();
    Kit.frames++;
    KitNotePresentStarts();
    long long cpu = KitThreadCpuUs();
    Kit.render->present();
    PresentCpuUs += KitThreadCpuUs() - cpu;
    KitNotePresentEnded();
    KitNoteFramePresented();
}

// The frame as 8-bit red, green and blue, row after row, for a test to compare byte for byte.
int SaveRawScreenshot(const char* path) {
    FILE* file = KitOpenFile(path, "wb");
    if (!file)
        return -1;
    static unsigned char rgb[KitScreenWidth * KitScreenHeight * 3];
    for (int i = 0; i < KitScreenWidth * KitScreenHeight; i++) {
        rgb[3 * i] = (unsigned char)(KitScreenPixels[i] >> 16);
        rgb[3 * i + 1] = (unsigned char)(KitScreenPixels[i] >> 8);
        rgb[3 * i + 2] = (unsigned char)KitScreenPixels[i];
    }
    bool whole = fwrite(rgb, 1, sizeof rgb, file) == sizeof rgb;
    return fclose(file) == 0 && whole ? 0 : -1;
}

int KitHostSaveScreenshot(const char* path) {
    if (Kit.alive && Kit.render->hasFrame())
        KitReadBackBuffer();
    else if (!Kit.lastFrameKept)
        return -1;
    size_t n = strlen(path);
    if (n > 4 && strcmp(path + n - 4, ".rgb") == 0)
        return SaveRawScreenshot(path);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(KitScreenPixels, KitScreenWidth, KitScreenHeight, 32,
                                           KitScreenWidth * 4, SDL_PIXELFORMAT_RGB888);
    if (!surface)
        return -1;
    SDL_RWops* file = KitWritingRwops(path);
    int result = file ? IMG_SavePNG_RW(surface, file, 1) : -1;
    SDL_FreeSurface(surface);
    return result == 0 ? 0 : -1;
}

int KitHostReadScreen(unsigned* pixels) {
    if (!Kit.alive || !Kit.render->hasFrame())
        return -1;
    KitReadBackBuffer();
    for (int i = 0; i < KitScreenWidth * KitScreenHeight; i++)
        pixels[i] = KitScreenPixels[i] & 0xFFFFFFu;
    return 0;
}

long long KitHostTakeDrawMicros() {
    Uint64 ticks = KitDrawTicks;
    KitDrawTicks = 0;
    return (long long)(ticks * 1000000 / SDL_GetPerformanceFrequency());
}
