// SDL's renderer behind the kit: pictures as textures, the frame as a 640 x 480 texture that
// textures are copied, turned and stretched into (on the GPU in a window), shown in the window
// through the same renderer; headless, SDL's software renderer draws into a surface of its own.
#include "kit/sdl/render.h"
#include "kit/sdl/window.h"
#include "raster/raster.h"

#include <cmath>
#include <cstdlib>

#include <SDL.h>

namespace {

// Open picks the renderer, Begin makes the frame texture on it and selects it, the draws fill that
// texture, and Present shows it. These three pointers are the state shared between those steps. A
// non-null Headless also means that Drawer was created here, and so must be destroyed by Close.
SDL_Renderer* Drawer;    // the window's renderer, or headless a software one of its own
SDL_Surface* Headless;   // what the headless software renderer draws into
SDL_Texture* BackBuffer; // the frame: all drawing goes to it, made by Begin

// The SDL blending of the draw state; opaque draws blend only when transparent.
void BlendOf(const RasterState& s, bool transparent, SDL_BlendMode* mode, Uint8* alpha) {
    *mode = transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    *alpha = 255;
    // The cast keeps the low eight bits of param, so it has to be 0 to 255: 128 blends at about
    // half strength, but 256 would become 0 and draw nothing.
    if (s.blend == RasterBlendAlpha) {
        *mode = SDL_BLENDMODE_BLEND;
        *alpha = (Uint8)s.param;
    } else if (s.blend == RasterBlendAdd) {
        *mode = SDL_BLENDMODE_ADD;
        *alpha = (Uint8)s.param;
    }
}

// Sets a texture up for one draw with the state's brightness, blending and filter.
void Prepare(SDL_Texture* texture, int transparent, const RasterState& s) {
    // These settings stay on the texture after the draw, so each one is set every time; otherwise
    // the tint or blending of an earlier draw would carry over. A brightness of 255 leaves a
    // channel unchanged.
    SDL_SetTextureColorMod(texture, (Uint8)s.brightR, (Uint8)s.brightG, (Uint8)s.brightB);
    SDL_BlendMode mode;
    Uint8 alpha;
    BlendOf(s, transparent != 0, &mode, &alpha);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureScaleMode(texture, s.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// A null window renderer selects headless drawing. On failure the target is left untouched, and a
// surface already made stays in Headless, where Close frees it.
bool Open(SDL_Renderer* window, KitRenderTarget* target) {
    Drawer = window;
    if (!Drawer) {
        Headless = SDL_CreateRGBSurfaceWithFormat(0, KitScreenWidth, KitScreenHeight, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!Headless)
            return false;
        Drawer = SDL_CreateSoftwareRenderer(Headless);
        if (!Drawer)
            return false;
    }
    *target = {nullptr, Drawer};
    return true;
}

void Close() {
    // The texture goes before its renderer, because destroying a renderer also destroys its
    // textures. The surface goes last, since the software renderer draws into it.
    if (BackBuffer)
        SDL_DestroyTexture(BackBuffer);
    BackBuffer = nullptr;
    if (Headless) { // the renderer is its own, not the window's
        if (Drawer)
            SDL_DestroyRenderer(Drawer);
        SDL_FreeSurface(Headless);
    }
    Headless = nullptr;
    Drawer = nullptr;
}

int Begin() {
    // The texture is made once and reused. It is not cleared here, so a frame that needs a black
    // start must ask for Clear.
    if (!BackBuffer) {
        BackBuffer = SDL_CreateTexture(Drawer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       KitScreenWidth, KitScreenHeight);
        if (!BackBuffer)
            return -1;
        // Unblended, the frame replaces what lies under it, whatever alpha the draws left in its
        // pixels.
        SDL_SetTextureBlendMode(BackBuffer, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(BackBuffer, SDL_ScaleModeNearest);
    }
    return SDL_SetRenderTarget(Drawer, BackBuffer) == 0 ? 0 : -1;
}

bool HasFrame() {
    return BackBuffer != nullptr;
}

bool FromSurface(SDL_Surface* surface, bool, KitPicture* out) {
    out->texture = SDL_CreateTextureFromSurface(Drawer, surface);
    // Four bytes a pixel, widened before multiplying: a 640 x 480 picture counts as 1,228,800
    // bytes. The surface remains the caller's to free.
    out->bytes = out->texture ? (long long)surface->w * surface->h * 4 : 0;
    return out->texture != nullptr;
}

bool Blank(int width, int height, KitPicture* out) {
    // The same pixel format as ReadFrame delivers, so CopyFrame can upload its pixels unconverted.
    // The contents are undefined until something is written.
    out->texture = SDL_CreateTexture(Drawer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
    return out->texture != nullptr;
}

void Free(KitPicture* picture) {
    // The pointer in the picture is not reset, so the picture must not be drawn or freed again
    // afterwards.
    if (picture->texture)
        SDL_DestroyTexture(picture->texture);
}

void ReadFrame(Uint32* pixels) {
    // Reading takes from the current target, so the frame is selected first, and it stays
    // selected. The caller's buffer must hold a whole frame, KitScreenWidth * KitScreenHeight
    // values.
    SDL_SetRenderTarget(Drawer, BackBuffer);
    SDL_RenderReadPixels(Drawer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, KitScreenWidth * 4);
}

void CopyFrame(SDL_Rect from, const KitPicture& to, SDL_Rect at) {
    // The whole frame is read, overwriting the shared KitScreenPixels, even when only a small part
    // is wanted.
    ReadFrame(KitScreenPixels);
    // Only the position of "at" counts; the size comes from "from", so nothing is stretched.
    SDL_Rect dst = {at.x, at.y, from.w, from.h};
    // With a width of 640, a part at (10, 2) starts at pixel 2 * 640 + 10 = 1290. The pitch is
    // that of the full frame, so each row steps to the one below. Nothing is clipped here: "from"
    // must lie within the frame.
    SDL_UpdateTexture(to.texture, &dst, KitScreenPixels + from.y * KitScreenWidth + from.x,
                      KitScreenWidth * 4);
}

void Present() {
    // Headless, the queued draws are carried out but nothing is shown; the picture stays in
    // BackBuffer for ReadFrame.
    if (Headless) {
        SDL_RenderFlush(Drawer);
        return;
    }
    // The frame cannot be a source while it is the target, so the window is selected for showing
    // it. Afterwards the frame is selected again, so later draws do not land in the window.
    SDL_SetRenderTarget(Drawer, nullptr);
    KitShowFrame(BackBuffer);
    SDL_SetRenderTarget(Drawer, BackBuffer);
}

int Clear(const KitRenderTarget& t) {
    SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 255);
    return SDL_RenderClear(t.renderer) == 0 ? 0 : -1;
}

void Part(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part, int x, int y,
          int mirror, int transparent, const RasterState& state) {
    Prepare(picture.texture, transparent, state);
    SDL_FRect dst = {(float)x, (float)y, (float)part.w, (float)part.h};
    SDL_RenderCopyExF(t.renderer, picture.texture, &part, &dst, 0.0, nullptr,
                      mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Turned(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part, double left,
            double top, double scale, double angle, int mirror, int transparent,
            const RasterState& state) {
    Prepare(picture.texture, transparent, state);
    // left and top place the rectangle before turning, and the null centre turns it about its
    // middle. A 32 x 16 part at scale 2 placed at (100, 50) becomes 64 x 32 and pivots on (132,
    // 66).
    SDL_FRect dst = {(float)left, (float)top, (float)(part.w * scale), (float)(part.h * scale)};
    // The angle comes in radians, while SDL wants degrees, clockwise.
    SDL_RenderCopyExF(t.renderer, picture.texture, &part, &dst, angle * (180.0 / M_PI), nullptr,
                      mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Quad(const KitRenderTarget& t, const KitPicture& picture, SDL_Rect part, const double c[8],
          int transparent, const RasterState& state) {
    Prepare(picture.texture, transparent, state);
    // The corners are x, y pairs running top left, top right, bottom right, bottom left. Flipped
    // or slanted shapes fail this test and are drawn as triangles.
    if (c[1] == c[3] && c[5] == c[7] && c[0] == c[6] && c[2] == c[4] && c[2] > c[0] &&
        c[7] > c[1]) {
        // An upright rectangle (gauges are stacks of them, some thinner than a pixel): the rows
        // and columns whose pixel centres it covers, so thin slices still tile without gaps.
        int left = (int)ceil(c[0] - 0.5), right = (int)ceil(c[2] - 0.5);
        // A slice from y 10.2 to 10.6 gives 10 and 11, one row; the next, from 10.6 to 11.4, gives
        // 11 and 11, none. A shared edge rounds alike for both neighbours, so they neither overlap
        // nor leave a gap.
        int top = (int)ceil(c[1] - 0.5), bottom = (int)ceil(c[7] - 0.5);
        if (right > left && bottom > top) {
            SDL_Rect dst = {left, top, right - left, bottom - top};
            SDL_RenderCopy(t.renderer, picture.texture, &part, &dst);
        }
        return;
    }
    int tw, th;
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &tw, &th);
    // Vertices take texture positions as fractions: a part at x 32, 32 wide, in a texture 128 wide
    // runs from 0.25 to 0.5.
    float u0 = (float)part.x / tw, v0 = (float)part.y / th;
    float u1 = (float)(part.x + part.w) / tw;
    float v1 = (float)(part.y + part.h) / th;
    // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so both are repeated
    // in the vertices. Prepare still supplies the blending and filter.
    Uint8 alpha = state.blend == RasterBlendNone ? 255 : (Uint8)state.param;
    SDL_Color colour = {(Uint8)state.brightR, (Uint8)state.brightG, (Uint8)state.brightB, alpha};
    SDL_Vertex v[4] = {
        {{(float)c[0], (float)c[1]}, colour, {u0, v0}},
        {{(float)c[2], (float)c[3]}, colour, {u1, v0}},
        {{(float)c[4], (float)c[5]}, colour, {u1, v1}},
        {{(float)c[6], (float)c[7]}, colour, {u0, v1}},
    };
    // Two triangles share the diagonal from corner 0 to corner 2. Each is mapped on its own, so
    // the picture can bend along that line when the shape is not a parallelogram.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(t.renderer, picture.texture, v, 4, indices, 6);
}

void Box(const KitRenderTarget& t, int x1, int y1, int x2, int y2, unsigned colour, int fill,
         const RasterState& state) {
    // The colour is 0xRRGGBB, each channel scaled by its brightness: 200 at brightness 128 gives
    // 25600 / 255 = 100.
    int r = (int)((colour >> 16) & 255) * state.brightR / 255;
    int g = (int)((colour >> 8) & 255) * state.brightG / 255;
    int b = (int)(colour & 255) * state.brightB / 255;
    SDL_BlendMode mode;
    Uint8 alpha;
    BlendOf(state, false, &mode, &alpha);
    SDL_SetRenderDrawBlendMode(t.renderer, mode);
    SDL_SetRenderDrawColor(t.renderer, (Uint8)r, (Uint8)g, (Uint8)b, alpha);
    // The corners may come in either order, and the far edge is left out: x from 10 to 20 covers
    // columns 10 to 19.
    SDL_Rect rect = {SDL_min(x1, x2), SDL_min(y1, y2), abs(x2 - x1), abs(y2 - y1)};
    if (fill)
        SDL_RenderFillRect(t.renderer, &rect);
    else
        SDL_RenderDrawRect(t.renderer, &rect);
}

// The white glyphs tinted by the colour and the multiplier; blended over, or added.
void Text(const KitRenderTarget& t, const KitPicture& glyphs, int x, int y, unsigned colour,
          const RasterState& s) {
    SDL_Texture* texture = glyphs.texture;
    SDL_SetTextureColorMod(texture, (Uint8)(((colour >> 16) & 255) * s.brightR / 255),
                           (Uint8)(((colour >> 8) & 255) * s.brightG / 255),
                           (Uint8)((colour & 255) * s.brightB / 255));
    // Without a blend state the glyphs are still blended, at full alpha, so that their transparent
    // surroundings do not cover the picture.
    SDL_SetTextureAlphaMod(texture, s.blend == RasterBlendNone ? 255 : (Uint8)s.param);
    SDL_SetTextureBlendMode(texture,
                            s.blend == RasterBlendAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    int w, h;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Rect dst = {x, y, w, h};
    SDL_RenderCopy(t.renderer, texture, nullptr, &dst);
}

void Draw(const KitRenderTarget& t, const KitDraw& d) {
    // The kind decides which of the draw's own fields are read. Copy, Turned, Quad and Text
    // dereference the picture, so it must not be null there. Drawing lands in whichever target is
    // selected, so Begin has to come first.
    switch (d.kind) {
    case KitDrawKind::Clear:
        Clear(t);
        break;
    case KitDrawKind::Copy:
        Part(t, *d.picture, d.part, d.copy.x, d.copy.y, d.mirror, d.transparent, d.state);
        break;
    case KitDrawKind::Turned:
        Turned(t, *d.picture, d.part, d.turned.left, d.turned.top, d.turned.scale, d.turned.angle,
               d.mirror, d.transparent, d.state);
        break;
    case KitDrawKind::Quad:
        Quad(t, *d.picture, d.part, d.quad.corners, d.transparent, d.state);
        break;
    case KitDrawKind::Box:
        Box(t, d.box.x1, d.box.y1, d.box.x2, d.box.y2, d.box.colour, d.box.fill, d.state);
        break;
    case KitDrawKind::Text:
        Text(t, *d.picture, d.text.x, d.text.y, d.text.colour, d.state);
        break;
    }
}

} // namespace

// The functions above are private to their file and are reached through this table. The null
// finish means this renderer supplies no function for that step.
const KitRenderer KitSdlRenderer = {
    .open = Open,
    .close = Close,
    .begin = Begin,
    .hasFrame = HasFrame,
    .fromSurface = FromSurface,
    .blank = Blank,
    .free = Free,
    .copyFrame = CopyFrame,
    .readFrame = ReadFrame,
    .clear = Clear,
    .draw = Draw,
    .finish = nullptr,
    .present = Present,
};
