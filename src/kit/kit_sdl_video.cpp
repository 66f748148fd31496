// The SDL kit: window, frame, pictures and drawing, message boxes and the clock.
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_sdl_internal.h"

#include <SDL_image.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

KitSdlState Kit;
Uint64 KitDrawTicks;
int KitDrawDepth;

namespace {

struct ImageSlot {
    SDL_Texture* texture; // shared by the cells of one picture
    SDL_Rect rect;        // the picture's part of the texture
    bool owner;           // frees the texture at the end
};

constexpr int MaxImages = 4096;
ImageSlot Images[MaxImages];
int ImageCount;

// Drawing state that applies to every following draw.
int BrightR = 255, BrightG = 255, BrightB = 255;
int Blend = KitBlendNone, BlendParam = 255;
int Filter = 0;

// Pixels of the back buffer for GetDrawScreenGraph and screenshots.
Uint32 ScreenPixels[KitScreenWidth * KitScreenHeight];

int Clamp255(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

ImageSlot* ImageOf(ImageHandle image) {
    if (image < 0 || image >= ImageCount || !Images[image].texture)
        return nullptr;
    return &Images[image];
}

ImageHandle AddImage(SDL_Texture* texture, SDL_Rect rect, bool owner) {
    if (ImageCount >= MaxImages)
        return KitInvalidHandle;
    Images[ImageCount] = {texture, rect, owner};
    return ImageCount++;
}

SDL_Texture* LoadTexture(const char* path, int* w, int* h) {
    if (!Kit.alive)
        return nullptr;
    char full[PATH_MAX];
    if (!KitDataPath(path, full, sizeof full))
        return nullptr;
    SDL_Surface* surface = IMG_Load(full);
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(Kit.renderer, surface);
    *w = surface->w;
    *h = surface->h;
    SDL_FreeSurface(surface);
    return texture;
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
    SDL_RenderCopyExF(Kit.renderer, slot->texture, src, dst, degrees, nullptr,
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

bool CreateWindowAndRenderer() {
    if (Kit.headless) {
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
    return Kit.renderer != nullptr;
}

void ReadBackBuffer() {
    SDL_SetRenderTarget(Kit.renderer, Kit.backBuffer);
    SDL_RenderReadPixels(Kit.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, ScreenPixels,
                         KitScreenWidth * 4);
}

} // namespace

// --- Life cycle -------------------------------------------------------------------------------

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
    if (Kit.backBuffer) {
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
        if (Images[i].owner && Images[i].texture)
            SDL_DestroyTexture(Images[i].texture);
    ImageCount = 0;
}

static void ToggleFullscreen() {
    if (!Kit.window)
        return;
    Kit.fullscreen = !Kit.fullscreen;
    SDL_SetWindowFullscreen(Kit.window, Kit.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int KitProcessMessages() {
    if (!Kit.alive)
        return 1;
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
    if (!Kit.alive || !Kit.backBuffer)
        return -1;
    SDL_SetRenderTarget(Kit.renderer, Kit.backBuffer);
    SDL_SetRenderDrawBlendMode(Kit.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Kit.renderer, 0, 0, 0, 255);
    return SDL_RenderClear(Kit.renderer) == 0 ? 0 : -1;
}

void KitFlipScreen() {
    KitDrawTimer timer;
    if (!Kit.alive)
        return;
    KitDrawDebugOverlay();
    Kit.frames++;
    if (Kit.headless) {
        SDL_RenderFlush(Kit.renderer);
        return;
    }
    SDL_SetRenderTarget(Kit.renderer, nullptr);
    SDL_SetRenderDrawColor(Kit.renderer, 0, 0, 0, 255);
    SDL_RenderClear(Kit.renderer);
    int outW, outH;
    SDL_GetRendererOutputSize(Kit.renderer, &outW, &outH);
    SDL_Rect dst = FitScreen(outW, outH);
    SDL_RenderCopy(Kit.renderer, Kit.backBuffer, nullptr, &dst);
    SDL_RenderPresent(Kit.renderer);
    SDL_SetRenderTarget(Kit.renderer, Kit.backBuffer);
}

int KitHostSaveScreenshot(const char* path) {
    if (Kit.alive && Kit.backBuffer)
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
    if (!Kit.alive || !Kit.backBuffer)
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

ImageHandle KitLoadImage(const char* path) {
    int w, h;
    SDL_Texture* texture = LoadTexture(path, &w, &h);
    if (!texture)
        return KitInvalidHandle;
    ImageHandle image = AddImage(texture, SDL_Rect{0, 0, w, h}, true);
    if (image == KitInvalidHandle)
        SDL_DestroyTexture(texture);
    return image;
}

int KitLoadImageCells(const char* path, int total, int columns, int rows, int cellW, int cellH,
                      ImageHandle* handles) {
    for (int i = 0; i < total; i++)
        handles[i] = KitInvalidHandle;
    int w, h;
    SDL_Texture* texture = LoadTexture(path, &w, &h);
    if (!texture)
        return -1;
    bool owned = false;
    for (int i = 0; i < total && columns > 0 && i < columns * rows; i++) {
        int x = (i % columns) * cellW, y = (i / columns) * cellH;
        if (cellW <= 0 || cellH <= 0 || x + cellW > w || y + cellH > h)
            continue;
        handles[i] = AddImage(texture, SDL_Rect{x, y, cellW, cellH}, !owned);
        if (handles[i] != KitInvalidHandle)
            owned = true;
    }
    if (!owned)
        SDL_DestroyTexture(texture);
    return 0;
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
    SDL_Texture* texture = SDL_CreateTexture(Kit.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return KitInvalidHandle;
    ImageHandle image = AddImage(texture, SDL_Rect{0, 0, width, height}, true);
    if (image == KitInvalidHandle)
        SDL_DestroyTexture(texture);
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
    ReadBackBuffer();
    SDL_Rect dst = {slot->rect.x, slot->rect.y, w, h};
    SDL_UpdateTexture(slot->texture, &dst, ScreenPixels + y1 * KitScreenWidth + x1,
                      KitScreenWidth * 4);
    return 0;
}

void KitDrawImage(int x, int y, ImageHandle image, int transparent) {
    KitDrawTimer timer;
    ImageSlot* slot = ImageOf(image);
    if (!slot || !Kit.alive)
        return;
    PrepareTexture(slot->texture, transparent);
    SDL_FRect dst = {(float)x, (float)y, (float)slot->rect.w, (float)slot->rect.h};
    CopyImage(slot, &slot->rect, &dst, 0.0, 0);
}

void KitDrawRotated(double x, double y, double scale, double angle, ImageHandle image,
                    int transparent, int mirror) {
    KitDrawTimer timer;
    ImageSlot* slot = ImageOf(image);
    if (!slot || !Kit.alive)
        return;
    PrepareTexture(slot->texture, transparent);
    float w = (float)(slot->rect.w * scale), h = (float)(slot->rect.h * scale);
    SDL_FRect dst = {(float)x - w / 2, (float)y - h / 2, w, h};
    CopyImage(slot, &slot->rect, &dst, angle * (180.0 / M_PI), mirror);
}

void KitDrawRotatedInt(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                       int mirror) {
    KitDrawRotated(x, y, scale, angle, image, transparent, mirror);
}

void KitDrawPart(int dx, int dy, int sx, int sy, int width, int height, ImageHandle image,
                 int transparent, int mirror) {
    KitDrawTimer timer;
    ImageSlot* slot = ImageOf(image);
    if (!slot || !Kit.alive)
        return;
    // Only the picture's own pixels are drawn, whatever rectangle is asked for.
    int x0 = SDL_max(sx, 0), y0 = SDL_max(sy, 0);
    int x1 = SDL_min(sx + width, slot->rect.w), y1 = SDL_min(sy + height, slot->rect.h);
    if (x1 <= x0 || y1 <= y0)
        return;
    PrepareTexture(slot->texture, transparent);
    SDL_Rect src = {slot->rect.x + x0, slot->rect.y + y0, x1 - x0, y1 - y0};
    float left = mirror ? (float)(dx + (sx + width - x1)) : (float)(dx + (x0 - sx));
    SDL_FRect dst = {left, (float)(dy + (y0 - sy)), (float)(x1 - x0), (float)(y1 - y0)};
    CopyImage(slot, &src, &dst, 0.0, mirror);
}

void KitDrawQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, ImageHandle image, int transparent) {
    KitDrawTimer timer;
    ImageSlot* slot = ImageOf(image);
    if (!slot || !Kit.alive)
        return;
    PrepareTexture(slot->texture, transparent);
    if (y1 == y2 && y3 == y4 && x1 == x4 && x2 == x3 && x2 > x1 && y4 > y1) {
        // An upright rectangle (gauges are stacks of them, some thinner than a pixel): the rows
        // and columns whose pixel centres it covers, so thin slices still tile without gaps.
        int left = (int)ceil(x1 - 0.5), right = (int)ceil(x2 - 0.5);
        int top = (int)ceil(y1 - 0.5), bottom = (int)ceil(y4 - 0.5);
        if (right > left && bottom > top) {
            SDL_Rect dst = {left, top, right - left, bottom - top};
            SDL_RenderCopy(Kit.renderer, slot->texture, &slot->rect, &dst);
        }
        return;
    }
    int tw, th;
    SDL_QueryTexture(slot->texture, nullptr, nullptr, &tw, &th);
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
    SDL_RenderGeometry(Kit.renderer, slot->texture, v, 4, indices, 6);
}

void KitDrawQuadInt(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                    ImageHandle image, int transparent) {
    KitDrawQuad(x1, y1, x2, y2, x3, y3, x4, y4, image, transparent);
}

void KitFillBox(int x1, int y1, int x2, int y2, unsigned colour, int fill) {
    KitDrawTimer timer;
    if (!Kit.alive)
        return;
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
}

void KitDrawBright(int r, int g, int b) {
    BrightR = Clamp255(r);
    BrightG = Clamp255(g);
    BrightB = Clamp255(b);
}

void KitFilterMode(int bilinear) {
    Filter = bilinear ? 1 : 0;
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

int KitNowMs() {
    if (Kit.headless)
        return (int)(Kit.frames * (1000.0 / 60.0));
    return (int)SDL_GetTicks();
}

void KitSleepMs(int ms) {
    if (Kit.headless || ms <= 0)
        return;
    SDL_Delay((Uint32)ms);
}

bool KitDataPath(const char* path, char* out, int outSize) {
    return KitResolveDataPath(path, out, outSize) == 0;
}

long long KitHostTakeDrawMicros() {
    Uint64 ticks = KitDrawTicks;
    KitDrawTicks = 0;
    return (long long)(ticks * 1000000 / SDL_GetPerformanceFrequency());
}
