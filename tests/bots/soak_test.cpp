#include "bots/soak.h"

#include <gtest/gtest.h>

// Memory that swings from cycle to cycle is flat; memory that keeps rising is not, however it
// swings on the way.
TEST(Soak, MemoryIsJudgedByItsTrend) {
    const long mb = 1024;
    const struct {
        const char* what;
        std::vector<long> residentMB;
        bool flat;
    } cases[] = {
        {"one cycle", {170}, true},
        {"swinging by 40 MB", {161, 201, 165, 199, 162, 190, 170, 201, 163, 195}, true},
        {"a high first cycle", {201, 161, 170, 165}, true},
        {"growing 3 MB a cycle", {161, 164, 167, 170, 173, 176, 179, 182, 185, 188}, false},
        {"growing under its swings", {161, 201, 170, 210, 185, 225, 190, 230}, false},
        {"two cycles, 25 MB apart", {161, 186}, false},
        {"ending on a peak", {168, 176, 176, 176, 176, 172, 176, 176, 176, 186}, true},
    };
    for (const auto& c : cases) {
        std::vector<long> kib;
        for (long m : c.residentMB)
            kib.push_back(m * mb);
        EXPECT_EQ(MemoryStaysFlat(kib, 20 * mb), c.flat) << c.what;
    }
}
