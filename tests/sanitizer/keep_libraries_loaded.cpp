// Linked into every program of a sanitizer build: libraries opened at run time stay loaded.
// SDL closes the GL library at its end, which unloads the GL driver (Mesa's swrast_dri.so) with
// what its globals still held; the leak checker, which looks at exit, then counted those blocks
// as leaked and could not even name the library ("<unknown module>"), so no suppression could
// say whose they were. Kept loaded, they are reachable, as they are in a normal run until exit.
#include <dlfcn.h>

extern "C" int dlclose(void* library) {
    (void)library;
    return 0;
}
