// The kit's files where POSIX has what Windows has not: pipes and symbolic links.
#include "kit/kit.h"
#include "kit/kit_file_stamp.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

class KitFilePosixTest : public ::testing::Test {
  protected:
    fs::path root;
    void SetUp() override {
        root = fs::path(PAKUSO_TEST_TMP) / "kit_files_posix" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "dat" / "csv");
        KitSetDataFolder((root / "dat").c_str());
    }
    void TearDown() override {
        KitSetDataFolder(nullptr);
    }
    void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(root / path, std::ios::binary);
        out << bytes;
    }
};

// A link inside the data folder that leads out of it is not followed.
TEST_F(KitFilePosixTest, LinksOutOfTheDataFolderAreRefused) {
    Write("secret.txt", "no");
    fs::create_symlink(root / "secret.txt", root / "dat" / "csv" / "link.txt");
    EXPECT_EQ(KitFileOpen("dat/csv/link.txt"), 0);
}

// A file the game writes is a plain file, made or emptied; a folder or a pipe of that name is
// left alone, and a pipe with no reader is not waited on.
TEST_F(KitFilePosixTest, OnlyPlainFilesAreWritten) {
    Write("old.txt", "what was there");
    FILE* f = KitCreatePlainFile((root / "old.txt").c_str());
    ASSERT_NE(f, nullptr);
    fputs("new", f);
    fclose(f);
    std::ifstream in(root / "old.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
    fs::create_directories(root / "folder.txt");
    EXPECT_EQ(KitCreatePlainFile((root / "folder.txt").c_str()), nullptr);
    ASSERT_EQ(mkfifo((root / "pipe.txt").c_str(), 0600), 0);
    EXPECT_EQ(KitCreatePlainFile((root / "pipe.txt").c_str()), nullptr);
    // A link in the log's place is not followed: the file it names keeps what it holds.
    Write("target.txt", "keep me");
    fs::create_symlink(root / "target.txt", root / "link.txt");
    EXPECT_EQ(KitCreatePlainFile((root / "link.txt").c_str()), nullptr);
    std::ifstream target(root / "target.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "keep me");
}

// A file the kit reads whole is opened first and looked at after: a pipe or a folder in its
// place (also one swapped in after a check) is refused at once, never waited on.
TEST_F(KitFilePosixTest, OnlyPlainFilesAreReadWhole) {
    ASSERT_EQ(mkfifo((root / "pipe.wav").c_str(), 0600), 0);
    fs::create_directories(root / "folder.wav");
    Write("small.wav", "RIFF");
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(KitReadWholeFile((root / "pipe.wav").c_str(), 0, 100, &bytes));
    EXPECT_FALSE(KitReadWholeFile((root / "folder.wav").c_str(), 0, 100, &bytes));
    EXPECT_FALSE(KitReadWholeFile((root / "small.wav").c_str(), 12, 100, &bytes));
    EXPECT_FALSE(KitReadWholeFile((root / "small.wav").c_str(), 0, 3, &bytes));
    ASSERT_TRUE(KitReadWholeFile((root / "small.wav").c_str(), 0, 100, &bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "RIFF");
    errno = 0;
    EXPECT_EQ(KitOpenRegularFile((root / "pipe.wav").c_str(), "rb"), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(KitOpenRegularFile((root / "folder.wav").c_str(), "rb"), nullptr);
    EXPECT_EQ(errno, EISDIR);
}
