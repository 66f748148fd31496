// The picture files the kit takes, checked from their bytes before anything is decoded: whole PNG
// files (every chunk inside the file, up to IEND) and whole JPEG files (up to their end marker),
// of a size the kit takes. Free of any platform library.
#pragma once

// The largest picture the kit takes: a side of 8192 pixels and 32 million pixels in all (the
// game's biggest, a stage background, is 2560 x 720), from a file of at most 64 MB.
constexpr int KitMaxPictureSide = 8192;
constexpr long KitMaxPicturePixels = 1L << 25;
constexpr long KitMaxPictureFileBytes = 64L << 20;

// The most scans a progressive JPEG may have: each is a pass over the whole picture, and encoders
// write ten or so (a valid progression may have thousands, taking a decoder minutes).
constexpr int KitMaxJpegScans = 100;

// "PNG" or "JPG" when the bytes are a whole picture file of a size the kit takes, with the size
// its header gives in w and h; null otherwise, with why in *why when the file is of a kind the
// kit knows but refuses for a reason of its own (a damaged chunk, too many scans).
const char* KitPictureKind(const unsigned char* data, long size, int* w, int* h,
                           const char** why = nullptr);

// The one rule of cutting a picture into cells (the SDL kit's and the test kit's): cell i of a
// picture of w x h cut into columns x rows cells of cellW x cellH, numbered row by row. False when
// the cutting makes no such cell or the cell does not lie wholly inside the picture.
struct KitCell {
    int x, y, w, h;
};
bool KitCutCell(int i, int columns, int rows, int cellW, int cellH, int w, int h, KitCell* cell);
