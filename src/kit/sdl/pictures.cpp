// The SDL kit's pictures: the table of handles (the cells of one picture share its pixels), the
// files loaded so far (loaded again, a file hands back the handles it has), loading and decoding
// within the held pictures' budget, pictures made blank, and copies of the frame into them.
#include "kit/sdl/pictures.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_host.h"
#include "kit/picture_format.h"
#include "kit/sdl/decoders.h"
#include "kit/sdl/draw.h"
#include "kit/sdl/render.h"
#include "kit/sdl/sound.h"
#include "kit/sdl/state.h"
#include "kit/sdl/system.h"
#include "kit/sdl/text.h"
#include "kit/sdl/turned_cache.h"
#include "raster/raster.h"

#include <SDL_image.h>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

namespace {

constexpr int MaxImages = 4096;

KitImageSlot Images[MaxImages];
// The pictures' records, each in the place of the slot of its first cell.
KitPicture Records[MaxImages];
KitPicture NoPicture; // the record of a slot whose picture was let go: draws nothing

int ImageCount;

// Every picture file loaded so far, so that loading it again (a stage entered once more) hands
// back the pictures already held instead of growing the table. A file changed on disk since is
// read again into the same handles.
struct LoadedPicture {
    char path[KitPathBytes]; // resolved path of the file
    KitFileStamp stamp;
    int total, columns, rows, cellW, cellH; // the cutting; total 0 for a whole picture
    int w, h;                               // the picture's size
    int first, count;                       // its slots: Images[first .. first + count)
};

constexpr int MaxLoadedPictures = 1024;

LoadedPicture LoadedPictures[MaxLoadedPictures];

int LoadedPictureCount;

bool PictureTableFullSaid, PictureFilesFullSaid;

// A slot for a cell: of a new picture (its record kept in the slot's place), or of the picture of
// an earlier cell (shared, null: a new one).
ImageHandle AddImage(const KitPicture& picture, KitPicture* shared, SDL_Rect rect,
                     const char* what) {
    if (ImageCount >= MaxImages) {
        if (!PictureTableFullSaid)
            KitDebugPrint("picture table full (%d pictures): %s not loaded\n", MaxImages, what);
        PictureTableFullSaid = true;
        return KitInvalidHandle;
    }
    if (!shared) {
        Records[ImageCount] = picture;
        shared = &Records[ImageCount];
    }
    Images[ImageCount] = {shared, rect, shared == &Records[ImageCount]};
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
            KitPictureFree(Images[i].picture);
        Images[i].picture = &NoPicture;
    }
    if (p->first + p->count == ImageCount)
        ImageCount = p->first;
    *p = LoadedPictures[--LoadedPictureCount];
}

// All pictures held at once, decoded (the demo data's take about 63 MB).
constexpr long long MaxHeldPictureBytes = 256LL << 20;

// Why a picture file was not loaded, for the report.
const char* const NotAPicture = "not a whole PNG or JPEG picture of at most 8192 pixels a side and "
                                "33554432 in all";

static_assert(KitMaxPictureSide == 8192 && KitMaxPicturePixels == 33554432, "the words above");

const char* const NoRoomForPictures =
    "the pictures held already take all the room for pictures (256 MB): it is not loaded";

// Pictures refused after their decoding began cost that work for nothing. What each folder's
// refused pictures cost is counted; past MaxRefusedPictureBytes of decoded pixels the folder's
// pictures are decoded no more, so a folder of pictures made to fail late is refused quickly as a
// whole (each costs at most the largest picture's decoding).
constexpr long long MaxRefusedPictureBytes = 256LL << 20;

const char* const FolderGivenUp = "the pictures of its folder refused so far took 256 MB of "
                                  "decoding for nothing: no more of them are decoded";

struct RefusedWork {
    char folder[KitPathBytes];
    long long bytes;
};

RefusedWork RefusedWorks[KitMaxDataLayers + 1];
int RefusedWorkCount;

RefusedWork* RefusedWorkOf(const char* full) {
    const char* folder = KitFolderOfDataPath(full);
    for (int i = 0; i < RefusedWorkCount; i++)
        if (strcmp(RefusedWorks[i].folder, folder) == 0)
            return &RefusedWorks[i];
    if (RefusedWorkCount == KitMaxDataLayers + 1)
        return &RefusedWorks[KitMaxDataLayers]; // not reached: one per layer and the data folder
    RefusedWork& w = RefusedWorks[RefusedWorkCount++];
    snprintf(w.folder, sizeof w.folder, "%s", folder);
    w.bytes = 0;
    return &w;
}

// Files refused for what they hold, so that a file asked for again unchanged (a stage entered
// once more) is refused at once for the same reason, not decoded again.
struct RefusedPicture {
    char path[KitPathBytes];
    KitFileStamp stamp;
    const char* problem;
};

constexpr int MaxRefusedPictures = 256;

RefusedPicture RefusedPictures[MaxRefusedPictures];
int RefusedPictureCount, NextRefusedPicture;

const char* RefusedBefore(const char* full, const KitFileStamp& stamp) {
    for (int i = 0; i < RefusedPictureCount; i++)
        if (strcmp(RefusedPictures[i].path, full) == 0 &&
            KitSameStamp(RefusedPictures[i].stamp, stamp))
            return RefusedPictures[i].problem;
    return nullptr;
}

const char* RememberRefusal(const char* full, const KitFileStamp& stamp, const char* problem) {
    RefusedPicture& r = RefusedPictures[NextRefusedPicture];
    NextRefusedPicture = (NextRefusedPicture + 1) % MaxRefusedPictures;
    if (RefusedPictureCount < MaxRefusedPictures)
        RefusedPictureCount++;
    snprintf(r.path, sizeof r.path, "%s", full);
    r.stamp = stamp;
    r.problem = problem;
    return problem;
}

// The whole file in memory, when it is a PNG or a JPEG (the two kinds the game's data uses) of a
// size the kit takes, with its kind and the size its header gives; nothing is decoded yet.
// Otherwise why not.
const char* ReadPictureFile(const char* full, std::vector<unsigned char>* bytes, const char** type,
                            int* w, int* h) {
    KitReadOutcome read =
        KitReadWholeDataFile(full, KitFolderOfDataPath(full), 1, KitMaxPictureFileBytes, bytes);
    if (read == KitReadTooLarge)
        return "larger than 64 MB, the most a picture file may have";
    static_assert(KitMaxPictureFileBytes == 64L << 20, "the words above");
    if (read != KitReadWhole)
        return KitReadOutcomeWords(read);
    const char* why = nullptr;
    *type = KitPictureKind(bytes->data(), (long)bytes->size(), w, h, &why);
    return *type ? nullptr : why ? why : NotAPicture;
}

// The file's pixels decoded, or null with why not.
SDL_Surface* DecodePicture(const std::vector<unsigned char>& bytes, const char* type,
                           const char** problem) {
    *problem = NotAPicture;
    if (strcmp(type, "JPG") == 0) {
        SDL_Surface* surface = KitDecodeJpeg(bytes.data(), bytes.size(), problem);
        *problem = surface ? nullptr : *problem ? *problem : NotAPicture;
        return surface;
    }
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
    SDL_Surface* surface = file ? IMG_LoadTyped_RW(file, 1, type) : nullptr;
    *problem = surface ? nullptr : NotAPicture;
    return surface;
}

// Loads a picture file; null, or why not. Its size is known from its header before anything is
// decoded: pictures that would take the held pictures past their budget are refused at once (a
// folder of the largest pictures the kit takes would otherwise ask for gigabytes).
const char* LoadPictureFile(const char* full, const KitFileStamp& stamp, int* w, int* h,
                            KitPicture* picture, bool whole) {
    if (const char* problem = RefusedBefore(full, stamp))
        return problem;
    const char* type = nullptr;
    std::vector<unsigned char> bytes;
    if (const char* problem = ReadPictureFile(full, &bytes, &type, w, h))
        return RememberRefusal(full, stamp, problem);
    long long pixelBytes = (long long)*w * *h * 4;
    if (HeldPictureBytes + pixelBytes > MaxHeldPictureBytes)
        return NoRoomForPictures;
    RefusedWork* refused = RefusedWorkOf(full);
    if (refused->bytes >= MaxRefusedPictureBytes)
        return FolderGivenUp;
    const char* problem;
    SDL_Surface* surface = DecodePicture(bytes, type, &problem);
    if (!surface) {
        refused->bytes += pixelBytes;
        return RememberRefusal(full, stamp, problem);
    }
    bool made = KitPictureFromSurface(surface, picture, whole);
    *w = surface->w;
    *h = surface->h;
    SDL_FreeSurface(surface);
    return made ? nullptr : NotAPicture;
}

} // namespace

KitImageSlot* KitImageOf(ImageHandle image) {
    if (image < 0 || image >= ImageCount || !KitPictureValid(*Images[image].picture))
        return nullptr;
    return &Images[image];
}

long long HeldPictureBytes;

// Each picture's pixels get a generation of their own whenever they are made or change.
static unsigned PictureGenerations;

bool KitPictureFromSurface(SDL_Surface* surface, KitPicture* out, bool keepStraight) {
    *out = {};
    if (!Kit.render || !Kit.render->fromSurface(surface, keepStraight, out)) {
        *out = {};
        return false;
    }
    HeldPictureBytes += out->bytes;
    out->generation = ++PictureGenerations;
    return true;
}

unsigned KitNewPictureGeneration() {
    return ++PictureGenerations;
}

void KitPictureWillChange(KitPicture* picture) {
    KitFinishDrawing();
    picture->generation = ++PictureGenerations;
}

void KitPictureFree(KitPicture* picture) {
    if (!KitPictureValid(*picture) && picture->bytes == 0) {
        *picture = {};
        return;
    }
    KitPictureWillChange(picture);
    Kit.render->free(picture);
    HeldPictureBytes -= picture->bytes;
    *picture = {};
}

void KitImagesShutdown() {
    for (int i = 0; i < ImageCount; i++) {
        if (Images[i].owner)
            KitPictureFree(Images[i].picture);
        Images[i] = {};
    }
    ImageCount = 0;
    LoadedPictureCount = 0;
    RefusedWorkCount = RefusedPictureCount = NextRefusedPicture = 0;
    PictureTableFullSaid = PictureFilesFullSaid = false;
}

long long KitStoredColourBytes() {
    long long bytes = 0;
    for (int i = 0; i < ImageCount; i++) {
        if (!Images[i].owner)
            continue;
        const KitPicture& p = *Images[i].picture;
        if (p.straight.pixels)
            bytes += (long long)p.straight.width * p.straight.height * 4;
        bytes += (long long)p.differingCount * 8;
    }
    return bytes;
}

int KitHostLivePictures() {
    int live = 0;
    for (int i = 0; i < ImageCount; i++)
        live += KitPictureValid(*Images[i].picture);
    return live;
}

// Cuts a picture of w x h into cells, row by row; a whole picture (total 0) is one cell. Calls
// cell(i, rect) for each cell that lies inside the picture.
template <typename CellFn>
static void ForEachCell(int total, int columns, int rows, int cellW, int cellH, int w, int h,
                        CellFn cell) {
    if (total == 0) {
        cell(0, SDL_Rect{0, 0, w, h});
        return;
    }
    KitCell c;
    for (int i = 0; i < total; i++)
        if (KitCutCell(i, columns, rows, cellW, cellH, w, h, &c))
            cell(i, SDL_Rect{c.x, c.y, c.w, c.h});
}

// Loads a picture file cut as asked, or hands back the handles it already has; writes a handle
// per cell (invalid where a cell lies outside the picture). False when nothing could be loaded.
static bool LoadPicture(const char* path, int total, int columns, int rows, int cellW, int cellH,
                        ImageHandle* handles) {
    char full[KitPathBytes];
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
        if (const char* problem = LoadPictureFile(full, stamp, &w, &h, &picture, total == 0)) {
            KitTellLoadProblem(path, "%s", problem);
            return false;
        }
        if (w == known->w && h == known->h) {
            KitPicture* record = Images[known->first].picture; // its cells' too
            KitPictureFree(record);
            *record = picture;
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
    if (const char* problem = LoadPictureFile(full, stamp, &w, &h, &picture, total == 0)) {
        KitTellLoadProblem(path, "%s", problem);
        return false;
    }
    int first = ImageCount, count = 0;
    ForEachCell(total, columns, rows, cellW, cellH, w, h, [&](int i, SDL_Rect rect) {
        handles[i] = AddImage(picture, count == 0 ? nullptr : Images[first].picture, rect, full);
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
    KitImageSlot* slot = KitImageOf(image);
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
    if (!Kit.render->blank(width, height, &picture))
        return KitInvalidHandle;
    picture.generation = ++PictureGenerations;
    ImageHandle image = AddImage(picture, nullptr, SDL_Rect{0, 0, width, height}, "a made picture");
    if (image == KitInvalidHandle)
        KitPictureFree(&picture);
    return image;
}

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, ImageHandle image) {
    KitDrawTimer timer;
    KitImageSlot* slot = KitImageOf(image);
    if (!slot || !Kit.alive)
        return -1;
    x1 = SDL_max(x1, 0);
    y1 = SDL_max(y1, 0);
    x2 = SDL_min(x2, KitScreenWidth);
    y2 = SDL_min(y2, KitScreenHeight);
    int w = SDL_min(x2 - x1, slot->rect.w), h = SDL_min(y2 - y1, slot->rect.h);
    if (w <= 0 || h <= 0)
        return -1;
    // Draws kept from earlier in the frame see the picture as it was, and the copy sees them.
    KitPictureWillChange(slot->picture);
    Kit.render->copyFrame({x1, y1, w, h}, *slot->picture, {slot->rect.x, slot->rect.y, w, h});
    return 0;
}

int KitImageCount() {
    return ImageCount;
}

void KitShowStoredColours(ImageHandle image) {
    KitImageSlot* slot = KitImageOf(image);
    if (!slot || !slot->picture->differing)
        return;
    KitPicture& p = *slot->picture; // its cells' too
    const RasterImage& r = p.raster;
    size_t n = (size_t)r.width * r.height;
    uint32_t* stored = (uint32_t*)malloc(n * 4);
    if (!stored)
        return; // drawn as premultiplied: as dark at the soft edges as it blends
    // Draws kept from earlier in the frame read the picture as it was.
    KitPictureWillChange(&p);
    memcpy(stored, r.pixels, n * 4);
    for (int k = 0; k < p.differingCount; k++)
        stored[p.differing[2 * k]] = p.differing[2 * k + 1];
    long long grown = (long long)n * 4 - (long long)p.differingCount * 8;
    HeldPictureBytes += grown;
    free(p.differing);
    p.bytes += grown;
    p.differing = nullptr;
    p.differingCount = 0;
    p.straight = {stored, r.width, r.height, r.width};
}

KitPicture* KitImagePicture(ImageHandle image, SDL_Rect* rect) {
    if (image < 0 || image >= ImageCount)
        return nullptr;
    *rect = Images[image].rect;
    return Images[image].picture;
}

void KitHostMemoryInUse(KitHostMemory* m) {
    m->texts = KitTextCacheBytes();
    m->pictures = HeldPictureBytes - m->texts;
    m->storedColours = KitStoredColourBytes();
    m->sounds = KitSoundBytes();
    m->soundsAhead = KitSoundAheadBytes();
    m->turned = KitTurnedBytes();
}
