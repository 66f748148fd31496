// Turned pictures drawn once. A bullet keeps its angle through most of its flight, and a turned
// picture's pixels, taken from its scaled rectangle's corner, depend only on the picture, the
// part, the scale, the angle, the mirror and the filter: the CPU renderers turn it once into a
// picture of its own and draw each later draw of it as a copy of that picture (a blended copy
// puts the same bytes down, several times faster). The turned pictures live in fixed tables of
// three sizes, the least recently used giving up its place; one that a draw of the frame still
// waits on (kept by the bands) is never given up.
#include "kit/sdl/turned_cache.h"
#include "kit/kit_host.h"
#include "kit/sdl/pictures.h"
#include "kit/sdl/render.h"
#include "raster/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// What a turned picture depends on.
struct TurnedKey {
    unsigned generation; // the source picture's pixels
    int partX, partY, partW, partH;
    double scale, angle;
    int mirror, bilinear, straight; // straight: the stored colours (an opaque draw's source)

    bool operator==(const TurnedKey& o) const {
        return generation == o.generation && partX == o.partX && partY == o.partY &&
               partW == o.partW && partH == o.partH &&
               memcmp(&scale, &o.scale, sizeof scale) == 0 &&
               memcmp(&angle, &o.angle, sizeof angle) == 0 && mirror == o.mirror &&
               bilinear == o.bilinear && straight == o.straight;
    }
};

// The turned pictures of one size: at most Side pixels a side and Area in all, Count of them.
template <int Side, int Area, int Count> struct TurnedClass {
    uint32_t pixels[Count][Area];
    int16_t spans[Count][2 * Side];
};
// The middle size holds a 40 x 40 bullet turned any way (59 x 59 at most), as many as a storm
// has in flight.
constexpr int SmallSide = 32, SmallArea = 32 * 32, SmallCount = 256;
constexpr int MiddleSide = 64, MiddleArea = 60 * 60, MiddleCount = 384;
constexpr int LargeSide = 128, LargeArea = 128 * 128, LargeCount = 12;
constexpr int SlotCount = SmallCount + MiddleCount + LargeCount;

// Static: only the pages a game touches take memory.
TurnedClass<SmallSide, SmallArea, SmallCount> Small;
TurnedClass<MiddleSide, MiddleArea, MiddleCount> Middle;
TurnedClass<LargeSide, LargeArea, LargeCount> Large;

struct TurnedSlot {
    bool held;
    TurnedKey key;
    KitPicture picture; // the samples, premultiplied as the source is, with their row spans
    int boxX, boxY;     // where the picture lies from the corner
    unsigned lastUse;   // the round of draws that last used it
};
TurnedSlot Slots[SlotCount];

// The slots of a class: [first, first + count), of pictures at most side pixels a side and area
// in all.
struct ClassOfSlots {
    int first, count, side, area;
};
const ClassOfSlots Classes[3] = {{0, SmallCount, SmallSide, SmallArea},
                                 {SmallCount, MiddleCount, MiddleSide, MiddleArea},
                                 {SmallCount + MiddleCount, LargeCount, LargeSide, LargeArea}};

// Where a slot's pixels and row spans are, in its class's table.
void PlaceOf(int slot, uint32_t** pixels, int16_t** spans) {
    if (slot < SmallCount) {
        *pixels = Small.pixels[slot];
        *spans = Small.spans[slot];
    } else if (slot < SmallCount + MiddleCount) {
        *pixels = Middle.pixels[slot - SmallCount];
        *spans = Middle.spans[slot - SmallCount];
    } else {
        *pixels = Large.pixels[slot - SmallCount - MiddleCount];
        *spans = Large.spans[slot - SmallCount - MiddleCount];
    }
}

// Slot numbers by key: open addressing, linear probing, -1 free.
constexpr int TableSize = 2048; // a power of two, three times the slots
int16_t Table[TableSize];
bool TableReady;

// The round of draws now: a slot used in it may still be waited on by a kept draw.
unsigned Round = 1;

KitHostTurnedStats Stats;
bool Reuse = true;

unsigned HashOf(const TurnedKey& k) {
    unsigned h = KitHashStart;
    auto mix = [&h](const void* p, size_t n) {
        const unsigned char* b = (const unsigned char*)p;
        for (size_t i = 0; i < n; i++)
            h = (h ^ b[i]) * 16777619u;
    };
    mix(&k.generation, sizeof k.generation);
    mix(&k.partX, sizeof(int) * 4);
    mix(&k.scale, sizeof k.scale);
    mix(&k.angle, sizeof k.angle);
    unsigned flags = (unsigned)(k.mirror | k.bilinear << 1 | k.straight << 2);
    mix(&flags, sizeof flags);
    return h;
}

void ReadyTable() {
    if (TableReady)
        return;
    memset(Table, 0xFF, sizeof Table);
    TableReady = true;
}

int Find(const TurnedKey& k) {
    for (unsigned i = HashOf(k) & (TableSize - 1);; i = (i + 1) & (TableSize - 1)) {
        int slot = Table[i];
        if (slot < 0)
            return -1;
        if (Slots[slot].key == k)
            return slot;
    }
}

void Insert(int slot) {
    unsigned i = HashOf(Slots[slot].key) & (TableSize - 1);
    while (Table[i] >= 0)
        i = (i + 1) & (TableSize - 1);
    Table[i] = (int16_t)slot;
}

// Takes a slot out of the table, moving later entries of its run back into the gap.
void Remove(int slot) {
    unsigned i = HashOf(Slots[slot].key) & (TableSize - 1);
    while (Table[i] != slot)
        i = (i + 1) & (TableSize - 1);
    for (unsigned j = (i + 1) & (TableSize - 1);; j = (j + 1) & (TableSize - 1)) {
        int other = Table[j];
        if (other < 0)
            break;
        unsigned home = HashOf(Slots[other].key) & (TableSize - 1);
        // The entry at j may fill the gap at i unless its home lies cyclically in (i, j].
        bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!between) {
            Table[i] = Table[j];
            i = j;
        }
    }
    Table[i] = -1;
}

// A slot of the class for a new picture: a free one, else the least recently used one that no
// kept draw waits on; -1 when every one is in use this round.
int SlotToFill(const ClassOfSlots& c) {
    int oldest = -1;
    for (int s = c.first; s < c.first + c.count; s++) {
        const TurnedSlot& slot = Slots[s];
        if (!slot.held)
            return s;
        if (slot.lastUse != Round && (oldest < 0 || slot.lastUse < Slots[oldest].lastUse))
            oldest = s;
    }
    if (oldest >= 0) {
        Remove(oldest);
        Slots[oldest].held = false;
        Stats.bytes -= Slots[oldest].picture.bytes;
        Stats.held--;
    }
    return oldest;
}

const ClassOfSlots* ClassFor(int w, int h) {
    for (const ClassOfSlots& c : Classes)
        if (w <= c.side && h <= c.side && w * h <= c.area)
            return &c;
    return nullptr;
}

// Turns the picture into a slot of its size; -1 when none is free or it is too large.
int Fill(const KitDraw& d, const RasterImage& source, const TurnedKey& key) {
    RasterRect part = {d.part.x, d.part.y, d.part.w, d.part.h};
    RasterRect box;
    if (!RasterTurnedBoxOf(source, part, d.turned.scale, d.turned.angle, &box))
        return -1;
    const ClassOfSlots* c = ClassFor(box.w, box.h);
    int s = c ? SlotToFill(*c) : -1;
    if (s < 0)
        return -1;
    TurnedSlot& slot = Slots[s];
    uint32_t* pixels;
    int16_t* spans;
    PlaceOf(s, &pixels, &spans);
    RasterImage& out = slot.picture.raster;
    out = {pixels, box.w, box.h, box.w};
    RasterTurn(source, part, d.turned.scale, d.turned.angle, d.mirror, d.state.bilinear, &out);
    RasterFindRowSpans(out, spans);
    out.rowSpans = spans;
    slot.picture.bytes = (long long)box.w * box.h * 4;
    slot.picture.generation = KitNewPictureGeneration();
    slot.key = key;
    slot.boxX = box.x;
    slot.boxY = box.y;
    slot.held = true;
    Insert(s);
    Stats.bytes += slot.picture.bytes;
    Stats.held++;
    Stats.bytesMost = std::max(Stats.bytesMost, Stats.bytes);
    Stats.heldMost = std::max(Stats.heldMost, Stats.held);
    return s;
}

} // namespace

bool KitTurnedAsCopy(const KitDraw& d, KitDraw* copy) {
    // A clear sample leaves the target as it is only where the draw blends or adds.
    bool blends = d.transparent || d.state.blend != RasterBlendNone;
    if (!Reuse || d.kind != KitDrawKind::Turned || !d.picture || !blends ||
        !(std::fabs(d.turned.left) < 1e7) || !(std::fabs(d.turned.top) < 1e7))
        return false;
    ReadyTable();
    bool straight = !d.transparent && d.picture->straight.pixels;
    const RasterImage& source = straight ? d.picture->straight : d.picture->raster;
    TurnedKey key = {d.generation,   d.part.x,       d.part.y, d.part.w,         d.part.h,
                     d.turned.scale, d.turned.angle, d.mirror, d.state.bilinear, straight ? 1 : 0};
    int s = Find(key);
    if (s >= 0) {
        Stats.hits++;
    } else {
        s = Fill(d, source, key);
        if (s < 0) {
            Stats.skipped++;
            return false;
        }
        Stats.misses++;
    }
    TurnedSlot& slot = Slots[s];
    slot.lastUse = Round;
    *copy = d;
    copy->kind = KitDrawKind::Copy;
    copy->picture = &slot.picture;
    copy->generation = slot.picture.generation;
    copy->part = {0, 0, slot.picture.raster.width, slot.picture.raster.height};
    copy->mirror = 0;
    copy->copy = {(int)d.turned.left + slot.boxX, (int)d.turned.top + slot.boxY};
    return true;
}

void KitTurnedDrawsDone() {
    Round++;
}

void KitForgetTurned() {
    for (TurnedSlot& slot : Slots)
        slot = {};
    TableReady = false;
    Stats.bytes = 0;
    Stats.held = 0;
}

void KitHostReuseTurnedPictures(int on) {
    Reuse = on != 0;
}

void KitHostTurnedPictures(KitHostTurnedStats* stats) {
    *stats = Stats;
}

long long KitTurnedBytes() {
    return Stats.bytes;
}
