// JPEG pictures decoded by libjpeg into a surface as SDL_image decodes them (RGB, or CMYK's four
// bytes as they stand), once, refused when the coded data does not cover the whole picture: a
// file cut short and given an end marker again passes every check of its markers, and the
// decoder then paints what is missing grey with no more than a warning, which SDL_image does not
// pass on.
#include "kit/sdl/decoders.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include <SDL.h>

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

// The surface the decoded rows go into, of SDL_image's layout for the file's colours.
SDL_Surface* SurfaceFor(jpeg_decompress_struct* info) {
    if (info->num_components == 4) {
        info->out_color_space = JCS_CMYK;
        info->quantize_colors = FALSE;
        jpeg_calc_output_dimensions(info);
        return SDL_CreateRGBSurface(0, (int)info->output_width, (int)info->output_height, 32,
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
                                    0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
#else
                                    0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF);
#endif
    }
    info->out_color_space = JCS_RGB;
    info->quantize_colors = FALSE;
    jpeg_calc_output_dimensions(info);
    return SDL_CreateRGBSurface(0, (int)info->output_width, (int)info->output_height, 24,
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
                                0x0000FF, 0x00FF00, 0xFF0000,
#else
                                0xFF0000, 0x00FF00, 0x0000FF,
#endif
                                0);
}

} // namespace

const char* const KitJpegCutShort = "a JPEG whose picture data ends before the picture does";

SDL_Surface* KitDecodeJpeg(const unsigned char* data, unsigned long size, const char** problem) {
    jpeg_decompress_struct info;
    CheckingErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    errors.base.output_message = Quietly;
    errors.warnings = 0;
    SDL_Surface* volatile surface = nullptr;
    *problem = nullptr;
    if (setjmp(errors.failed)) {
        jpeg_destroy_decompress(&info);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    surface = SurfaceFor(&info);
    if (!surface) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height && errors.warnings == 0) {
        JSAMPROW row = (JSAMPROW)surface->pixels + (size_t)info.output_scanline * surface->pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    bool whole = info.output_scanline == info.output_height && errors.warnings == 0;
    if (whole)
        jpeg_finish_decompress(&info);
    whole = whole && errors.warnings == 0;
    jpeg_destroy_decompress(&info);
    if (whole)
        return surface;
    SDL_FreeSurface(surface);
    *problem = KitJpegCutShort;
    return nullptr;
}
