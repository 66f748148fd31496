// SDL's reading and writing of a file (a font, the window's icon, a screenshot) through the kit's
// own opening of it, so that every file the game opens is opened one way, by UTF-8 path (wide on
// Windows).
#include "kit/sdl/rw_file.h"
#include "kit/kit.h"
#include "kit/kit_machine.h"

#include <cstdio>

#include <SDL.h>

namespace {

FILE* FileOf(SDL_RWops* rw) {
    return (FILE*)rw->hidden.unknown.data1;
}

Sint64 Size(SDL_RWops* rw) {
    FILE* f = FileOf(rw);
    long at = ftell(f);
    if (at < 0 || fseek(f, 0, SEEK_END) != 0)
        return -1;
    long size = ftell(f);
    fseek(f, at, SEEK_SET);
    return size;
}

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    FILE* f = FileOf(rw);
    int from = whence == RW_SEEK_SET ? SEEK_SET : whence == RW_SEEK_CUR ? SEEK_CUR : SEEK_END;
    if (fseek(f, (long)offset, from) != 0)
        return SDL_SetError("cannot seek in the file");
    return ftell(f);
}

size_t Read(SDL_RWops* rw, void* to, size_t size, size_t count) {
    return fread(to, size, count, FileOf(rw));
}

size_t Write(SDL_RWops* rw, const void* from, size_t size, size_t count) {
    return fwrite(from, size, count, FileOf(rw));
}

int Close(SDL_RWops* rw) {
    int status = fclose(FileOf(rw));
    SDL_FreeRW(rw);
    return status == 0 ? 0 : SDL_SetError("cannot close the file");
}

SDL_RWops* RwopsOf(FILE* file, const char* path) {
    if (!file) {
        SDL_SetError("cannot open %s", path);
        return nullptr;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        fclose(file);
        return nullptr;
    }
    rw->size = Size;
    rw->seek = Seek;
    rw->read = Read;
    rw->write = Write;
    rw->close = Close;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = file;
    return rw;
}

} // namespace

SDL_RWops* KitReadingRwops(const char* path) {
    return RwopsOf(KitOpenRegularFile(path, "rb"), path);
}

SDL_RWops* KitWritingRwops(const char* path) {
    return RwopsOf(KitOpenFile(path, "wb"), path);
}
