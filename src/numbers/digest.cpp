/*
 * Folds the exact bits of each result into one running hash, so a last-bit difference changes the
 * digest, and so does reordering the sweeps.
 */
#include "numbers/digest.h"

#include "numbers/trig.h"

#include <cstring>

namespace {

struct Fnv {
    uint64_t h = 0xcbf29ce484222325ull;
    void Add(double d) {
        uint64_t bits;
        memcpy(&bits, &d, sizeof bits);
        // Shifting takes the low byte first whatever the machine's byte order.
        for (int i = 0; i < 8; i++) {
            h ^= (bits >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ull;
        }
    }
    void AddTurn(double x) {
        Add(Sin(x));
        Add(Cos(x));
        Add(Tan(x));
    }
};

} // namespace

uint64_t NumbersDigest() {
    Fnv f;
    for (int i = 0; i < 1000000; i++)
        f.AddTurn(-4096.0 + 8192.0 * i / 1000000.0);
    // Near the quarter turns, where the reduction of the angle loses the most.
    const double quarter = 1.5707963267948966;
    // Each k covers about 5e-7 either side of its quarter turn, in steps of 1e-9.
    for (int k = 0; k < 256; k++)
        for (int i = -500; i < 500; i++)
            f.AddTurn(k * quarter + i * 1e-9);
    for (int i = 0; i < 1000; i++)
        for (int j = 0; j < 1000; j++)
            f.Add(Atan2(-640.0 + 1.28 * i, -480.0 + 0.96 * j));
    return f.h;
}
