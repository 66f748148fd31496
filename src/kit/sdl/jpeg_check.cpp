// Whether a JPEG's coded data covers the whole picture. A file cut short and given an end marker
// again passes every check of its markers, and the decoder then paints what is missing grey with
// no more than a warning, which SDL_image does not pass on: the kit decodes such a file once with
// libjpeg itself and refuses it when libjpeg warns or stops before the last row.
#include "kit/sdl/internal.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

struct CheckingErrors {
    jpeg_error_mgr base;
    jmp_buf failed;
    int warnings;
};

void OnError(j_common_ptr info) {
    longjmp(((CheckingErrors*)info->err)->failed, 1);
}

void OnMessage(j_common_ptr info, int level) {
    if (level < 0) // a warning: damaged or missing data
        ((CheckingErrors*)info->err)->warnings++;
}

void Quietly(j_common_ptr) {}

} // namespace

bool KitJpegDecodesWhole(const unsigned char* data, unsigned long size) {
    jpeg_decompress_struct info;
    CheckingErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    errors.base.output_message = Quietly;
    errors.warnings = 0;
    std::vector<JSAMPLE> row; // before the jump point: freed however the decode ends
    if (setjmp(errors.failed)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.dct_method = JDCT_IFAST; // only the data's coverage counts, not the pixels
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    row.resize((size_t)info.output_width * (size_t)info.output_components);
    JSAMPROW rows[1] = {row.data()};
    while (info.output_scanline < info.output_height && errors.warnings == 0)
        jpeg_read_scanlines(&info, rows, 1);
    bool whole = info.output_scanline == info.output_height && errors.warnings == 0;
    if (whole)
        jpeg_finish_decompress(&info);
    whole = whole && errors.warnings == 0;
    jpeg_destroy_decompress(&info);
    return whole;
}
