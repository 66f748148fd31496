// What the C++ runtime linked into the handheld build asks of the C library that a handheld
// firmware's older one (glibc 2.30) lacks: the runtime was compiled against a newer C library.
// The program carries these in their place; on a newer C library the runtime still uses the
// program's own.
#include <cerrno>
#include <cstdint>
#include <sys/random.h>

extern "C" {

// Whether the process has but one thread, which the runtime reads to skip atomic counting: never
// said here, so its counts are always atomic (as they were before C libraries told).
char __libc_single_threaded = 0;

// The random device's source (std::random_device): the kernel's random bytes.
uint32_t arc4random(void) {
    uint32_t value = 0;
    while (getrandom(&value, sizeof value, 0) != (ssize_t)sizeof value && errno == EINTR) {
    }
    return value;
}
}
