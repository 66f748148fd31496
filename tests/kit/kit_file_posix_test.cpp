// The kit's files where POSIX has what Windows has not: pipes and symbolic links.
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_machine.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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
    auto read = [&](const char* name, long least, long most) {
        return KitReadWholeDataFile((root / name).c_str(), root.c_str(), least, most, &bytes);
    };
    EXPECT_EQ(read("pipe.wav", 0, 100), KitReadNotPlain);
    EXPECT_EQ(read("folder.wav", 0, 100), KitReadNotPlain);
    EXPECT_EQ(read("none.wav", 0, 100), KitReadNotPlain);
    EXPECT_EQ(read("small.wav", 12, 100), KitReadTooSmall);
    EXPECT_EQ(read("small.wav", 0, 3), KitReadTooLarge);
    ASSERT_EQ(read("small.wav", 0, 100), KitReadWhole);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "RIFF");
    errno = 0;
    EXPECT_EQ(KitOpenRegularFile((root / "pipe.wav").c_str(), "rb"), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(KitOpenRegularFile((root / "folder.wav").c_str(), "rb"), nullptr);
    EXPECT_EQ(errno, EISDIR);
}

// A data file is opened once and what was opened is checked: a link out of its folder is not
// read, nor a file its user may not read, and a file swapped for another after it was opened is
// not the one its path names.
TEST_F(KitFilePosixTest, WhatADataFileReadOpensIsChecked) {
    Write("outside.png", "secret");
    Write("dat/inside.png", "mine");
    fs::create_symlink(root / "outside.png", root / "dat" / "out.png");
    fs::create_symlink(root / "dat" / "inside.png", root / "dat" / "in.png");
    std::vector<unsigned char> bytes;
    const std::string folder = (root / "dat").string();
    auto read = [&](const char* name) {
        return KitReadWholeDataFile((root / "dat" / name).c_str(), folder.c_str(), 0, 100, &bytes);
    };
    EXPECT_EQ(read("out.png"), KitReadLeadsOut);
    EXPECT_EQ(read("in.png"), KitReadWhole);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "mine");
    EXPECT_EQ(KitReadWholeDataFile((root / "outside.png").c_str(), folder.c_str(), 0, 100, &bytes),
              KitReadLeadsOut);
    if (geteuid() != 0) { // the superuser reads anything
        Write("dat/private.png", "x");
        fs::permissions(root / "dat" / "private.png", fs::perms::none);
        EXPECT_EQ(read("private.png"), KitReadDenied);
        EXPECT_STREQ(KitReadOutcomeWords(KitReadDenied), "it may not be read (permission denied)");
    }
    FILE* f = fopen((root / "dat" / "inside.png").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(KitOpenFileIs(f, (root / "dat" / "in.png").c_str()));
    Write("dat/other.png", "other");
    fs::rename(root / "dat" / "other.png", root / "dat" / "inside.png");
    EXPECT_FALSE(KitOpenFileIs(f, (root / "dat" / "inside.png").c_str()));
    fclose(f);
}

// A layer's file that links out of the layer is passed over: the file beneath it is read, where
// the data folder has it.
TEST_F(KitFilePosixTest, ALayersLinkOutLeavesTheFileBeneath) {
    Write("secret.csv", "no");
    Write("dat/csv/a.csv", "data's");
    fs::create_directories(root / "mod" / "csv");
    fs::create_symlink(root / "secret.csv", root / "mod" / "csv" / "a.csv");
    const std::string mod = (root / "mod").string();
    const char* layers[] = {mod.c_str()};
    KitSetDataLayers(layers, 1);
    char full[KitPathBytes];
    EXPECT_EQ(KitResolveDataPath("dat/csv/a.csv", full, sizeof full), 0);
    EXPECT_EQ(std::string(full), (root / "dat" / "csv" / "a.csv").string());
    EXPECT_STREQ(KitFolderOfDataPath(full), KitDataFolder());
    KitSetDataLayers(nullptr, 0);
}
