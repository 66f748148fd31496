// The picture table (pictures.cpp): one slot a handle, the cells of one picture sharing its pixels;
// pictures made from surfaces, changed and freed.
#pragma once

#include "kit/kit.h"
#include "kit/sdl/render.h"

#include <SDL.h>

// The pixels of every picture held, in bytes.
extern long long HeldPictureBytes;
// A picture made by the renderer in use from the surface's pixels (which stay the caller's), with
// a generation of its own; false when nothing could be made. keepStraight: see KitRenderer.
bool KitPictureFromSurface(SDL_Surface* surface, KitPicture* out, bool keepStraight = false);
// The one way to write or free a picture's pixels: every kept draw is drawn first (the band
// renderer reads its pictures only when the frame is needed), then the picture's generation moves
// on. KitPictureFree and the copies of the frame into pictures go through it.
void KitPictureWillChange(KitPicture* picture);
// A generation no picture has had (for pictures the renderers make of their own).
unsigned KitNewPictureGeneration();
void KitPictureFree(KitPicture* picture);
// The picture table (pictures.cpp): one slot a handle; the cells of one picture share its pixels.
struct KitImageSlot {
    KitPicture* picture; // the picture's one record, shared by its cells (never null once used)
    SDL_Rect rect;       // the cell's part of the picture
    bool owner;          // the first cell: holds the record and frees the picture at the end
};
// The slot of a handle that holds a picture, or null.
KitImageSlot* KitImageOf(ImageHandle image);

// The pictures' stored colours, for KitHostMemoryInUse.
long long KitStoredColourBytes();
// The picture's stored colours made whole, for a draw that shows them (an opaque one), where the
// picture keeps only those that differ from its premultiplied pixels.
void KitShowStoredColours(ImageHandle image);

// The picture table, for the benchmark: how many slots, and one slot's picture and rectangle.
int KitImageCount();
KitPicture* KitImagePicture(int image, SDL_Rect* rect);
void KitImagesShutdown();
