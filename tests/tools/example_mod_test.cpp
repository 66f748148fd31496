// The modders' worked example (doc/example-mod): the data check finds nothing in it, and the
// autopilot plays its first stage on it: the hero stands on the floor that now runs over the first
// pit, and the item the mod put there gives him the super form.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

#include "tool_test_support.h"

namespace fs = std::filesystem;

namespace {

void ChecksCleanAndPlays(const std::string& mod, const fs::path& dir) {
    std::string check = "'" PAKUSO_HEADLESS "' --check-data '" PAKUSO_DATA_DIR "' --mod '" + mod +
                        "' >'" + (dir / "check.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(check.c_str()), 0);
    std::string said = ReadAll(dir / "check.txt");
    EXPECT_NE(said.find("has no problem"), std::string::npos) << said;

    fs::path trace = dir / "trace.json";
    std::string play = "'" PAKUSO_HEADLESS "' --data '" PAKUSO_DATA_DIR "' --mod '" + mod +
                       "' --start 0 --autopilot --frames 2000 --trace '" + trace.string() +
                       "' >/dev/null 2>&1";
    // It stops before the ending (the autopilot says so in its exit status).
    ASSERT_NE(std::system(play.c_str()), -1);
    bool overThePit = false, super = false;
    std::ifstream frames(trace);
    for (std::string line; std::getline(frames, line);) {
        nlohmann::json p = nlohmann::json::parse(line)["PlayerState"];
        double x = p["x"], y = p["y"], reach = p["reach"];
        overThePit |= x > 4970 && x < 5110 && std::abs(y - (4291 - reach)) < 0.5;
        super |= reach == 128;
    }
    EXPECT_TRUE(overThePit) << "the hero stands on the floor over the first pit";
    EXPECT_TRUE(super) << "the mod's super-form item is there";
}

} // namespace

TEST(ExampleMod, ChecksCleanAndPlaysAsItsReadmeSays) {
    ChecksCleanAndPlays(std::string(PAKUSO_SOURCE_DIR) + "/doc/example-mod",
                        FreshFolder("example_mod"));
}

// The same mod passed round as one zip file plays the same.
TEST(ExampleMod, PlaysAsOneZipFile) {
    fs::path dir = FreshFolder("example_mod_zip");
    std::string zip = (dir / "example.zip").string();
    std::string pack = "cd '" PAKUSO_SOURCE_DIR "/doc/example-mod' && python3 -m zipfile -c '" +
                       zip + "' csv mapdat blockmat";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    ChecksCleanAndPlays(zip, dir);
}
