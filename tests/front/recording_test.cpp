// The digest of a data folder that a recording's header carries: what the game may read counts,
// nothing else is read, and its cost is bounded whatever the folder holds.
#include "front/recording.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

class DigestTest : public ::testing::Test {
  protected:
    fs::path root;
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(PAKUSO_TEST_TMP) / (std::string("digest.") + info->name());
        fs::remove_all(root);
        Put("dat/img/title/main.jpg", "title");
        Put("dat/img/adv/pakuso/pakuso_01.png", "portrait");
        Put("dat/csv/stage0.csv", "enemies");
        Put("outside/secret.txt", "not the game's");
    }
    void TearDown() override {
        fs::remove_all(root);
    }
    void Put(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    std::string Digest() {
        return DataFolderDigest((root / "dat").string());
    }
};

} // namespace

TEST_F(DigestTest, OnlyWhatTheGameMayReadCounts) {
    const std::string base = Digest();
    ASSERT_EQ(base.size(), 16u);
    // Changes that make no difference to the game make none to the digest.
    Put("dat/README.md", "notes");
    Put("dat/img/notes.md", "notes");
    Put("dat/img/a/b/c/deep.png", "too deep for any loader");
    fs::create_symlink(root / "outside" / "secret.txt", root / "dat" / "csv" / "link.csv");
    fs::create_directory_symlink(root / "outside", root / "dat" / "img" / "linked");
    if (fs::exists("/proc/self/pagemap")) // endless to read
        fs::create_symlink("/proc/self/pagemap", root / "dat" / "img" / "pagemap.txt");
    EXPECT_EQ(Digest(), base);
    // What the game reads does.
    Put("dat/csv/stage0.csv", "other enemies");
    EXPECT_NE(Digest(), base);
    Put("dat/csv/stage0.csv", "enemies");
    Put("dat/se/ch_jump.wav", "a sound");
    EXPECT_NE(Digest(), base);
}

// A file far larger than any the game takes is read no further than the largest it takes.
TEST_F(DigestTest, AHugeFileIsReadOnlyAsFarAsTheGameWould) {
    fs::path big = root / "dat" / "bgm" / "stg_0.ogg";
    fs::create_directories(big.parent_path());
    { std::ofstream(big) << ""; }
    fs::resize_file(big, 2LL << 30); // 2 GiB, sparse
    std::string twoGiB = Digest();
    fs::resize_file(big, (64LL << 20) + 100);
    EXPECT_EQ(Digest(), twoGiB); // the same first 64 MB
}
