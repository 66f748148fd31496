// Picture files checked from their bytes before anything is decoded. Free of any platform
// library, so the checks are tested and fuzzed without SDL.
#include "kit/picture_format.h"

#include <cstring>

namespace {

unsigned long BigEndian(const unsigned char* p, int bytes) {
    unsigned long v = 0;
    for (int i = 0; i < bytes; i++)
        v = v << 8 | p[i];
    return v;
}

struct CrcTable {
    unsigned long entry[256];
};

constexpr CrcTable MakeCrcTable() {
    CrcTable t = {};
    for (unsigned long i = 0; i < 256; i++) {
        unsigned long c = i;
        for (int k = 0; k < 8; k++)
            c = c & 1 ? 0xEDB88320UL ^ (c >> 1) : c >> 1;
        t.entry[i] = c;
    }
    return t;
}

constexpr CrcTable Crc32 = MakeCrcTable();

// The CRC-32 a PNG chunk ends with, over its type and data.
unsigned long PngCrc(const unsigned char* p, unsigned long n) {
    const unsigned long* table = Crc32.entry;
    unsigned long c = 0xFFFFFFFFUL;
    for (unsigned long i = 0; i < n; i++)
        c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFUL;
}

const char* const DamagedPngChunk = "a PNG with a damaged chunk of picture data (its check sum is "
                                    "wrong)";
const char* const TooManyScans = "a progressive JPEG of more than 100 scans (real pictures have "
                                 "a few dozen at most)";
static_assert(KitMaxJpegScans == 100, "the words above");

// A PNG file whose chunks all lie inside the file and end with IEND: its size from IHDR. (A
// chunk running past the end of the file would have the decoder read on and on past it.) The
// chunks the decoder cannot do without (their type's first letter a capital) must have their
// check sums right: the decoder would stop at the first wrong one only after inflating every
// chunk before it, up to the whole picture's size from a small file.
bool PngSize(const unsigned char* data, long size, int* w, int* h, const char** why) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 33 || memcmp(data, signature, 8) != 0 || memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    unsigned long pw = BigEndian(data + 16, 4), ph = BigEndian(data + 20, 4);
    if (pw > (unsigned long)KitMaxPictureSide || ph > (unsigned long)KitMaxPictureSide)
        return false;
    *w = (int)pw;
    *h = (int)ph;
    for (long at = 8; at + 12 <= size;) {
        unsigned long length = BigEndian(data + at, 4);
        if (length > (unsigned long)(size - at - 12))
            return false;
        bool critical = data[at + 4] >= 'A' && data[at + 4] <= 'Z';
        if (critical && PngCrc(data + at + 4, length + 4) != BigEndian(data + at + 8 + length, 4)) {
            *why = DamagedPngChunk;
            return false;
        }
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
// cut short has no end marker; its decoder would only warn and paint the rest grey. Each scan of
// a progressive file is a pass over the whole picture: past KitMaxJpegScans the file is refused.
bool JpegWhole(const unsigned char* data, long size, const char** why) {
    long at = 2;
    int scans = 0;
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
        if (++scans > KitMaxJpegScans) {
            *why = TooManyScans;
            return false;
        }
        // Coded data up to the next marker.
        while (at + 1 < size && !(data[at] == 0xFF && data[at + 1] != 0 && data[at + 1] != 0xFF &&
                                  !(data[at + 1] >= 0xD0 && data[at + 1] <= 0xD7)))
            at++;
    }
    return false;
}

} // namespace

const char* KitPictureKind(const unsigned char* data, long size, int* w, int* h, const char** why) {
    const char* kind = nullptr;
    const char* problem = nullptr;
    if (PngSize(data, size, w, h, &problem))
        kind = "PNG";
    else if (!problem && JpegSize(data, size, w, h) && JpegWhole(data, size, &problem))
        kind = "JPG";
    if (why)
        *why = problem;
    bool fits = kind && *w > 0 && *h > 0 && *w <= KitMaxPictureSide && *h <= KitMaxPictureSide &&
                (long)*w * *h <= KitMaxPicturePixels;
    return fits ? kind : nullptr;
}

bool KitCutCell(int i, int columns, int rows, int cellW, int cellH, int w, int h, KitCell* cell) {
    if (i < 0 || columns <= 0 || rows <= 0 || i >= columns * rows || cellW <= 0 || cellH <= 0)
        return false;
    int x = (i % columns) * cellW, y = (i / columns) * cellH;
    if (x + cellW > w || y + cellH > h)
        return false;
    *cell = {x, y, cellW, cellH};
    return true;
}
