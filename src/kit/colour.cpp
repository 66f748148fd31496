// A colour from its parts, the same in every kit.
#include "kit/kit.h"

unsigned KitColor(int r, int g, int b) {
    auto part = [](int v) { return (unsigned)(v < 0 ? 0 : v > 255 ? 255 : v); };
    return part(r) << 16 | part(g) << 8 | part(b);
}
