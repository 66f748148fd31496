// The machine's files by UTF-8 path: a player whose folders are named in Japanese, with spaces,
// plays (on Windows through the wide API whatever the system's code page).
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_machine.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// The path as UTF-8 bytes in a plain string, the form the kit takes. On Windows string() would go
// through the system's code page instead and could fail on these names.
std::string Text(const fs::path& p) {
    std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

// The way back from Text: the char8_t string tells std::filesystem that the bytes are UTF-8, so
// its answers can be compared with the kit's for the same name.
fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Reads the whole file through the kit's own open. A failed open returns a text that no test
// expects, so the comparison fails and shows it. The result is cut to the bytes really read.
std::string ReadAll(const std::string& path) {
    FILE* f = KitOpenRegularFile(path.c_str(), "rb");
    if (!f)
        return "(cannot open)";
    std::string text((size_t)KitOpenFileSize(f), '\0');
    size_t n = fread(text.data(), 1, text.size(), f);
    fclose(f);
    return text.substr(0, n);
}

class MachineTest : public ::testing::Test {
  protected:
    std::string root; // UTF-8
    void SetUp() override {
        fs::path base = fs::path(PAKUSO_TEST_TMP) / "machine" /
                        ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(base);
        fs::create_directories(base);
        // Only the plain base folder is made here. The folder with the Japanese name and the space
        // is left for each test to make through KitMakeFolder, and some tests first check what
        // happens while it is missing.
        root = Text(base) + "/山田 太郎";
    }
    void TearDown() override {
        KitSetDataFolder(nullptr);
    }
};

} // namespace

TEST_F(MachineTest, FilesUnderJapaneseNamesAreMadeReadAndReplaced) {
    std::string folder = root + "/設定";
    EXPECT_EQ(KitKindOfPath(root.c_str()), KitPathMissing);
    ASSERT_EQ(KitMakeFolder(root.c_str()), 0);
    ASSERT_EQ(KitMakeFolder(folder.c_str()), 0);
    EXPECT_EQ(KitMakeFolder(folder.c_str()), 0);   // there already: fine
    EXPECT_TRUE(fs::is_directory(PathOf(folder))); // the name the system holds is the one asked for
    EXPECT_EQ(KitKindOfPath(folder.c_str()), KitPathFolder);
    EXPECT_TRUE(KitCanWriteIn(folder.c_str()));

    std::string file = folder + "/せってい.ini";
    // 11 counts the bytes of "music = 80\n" without the terminator; the size in the stamp below
    // must agree.
    ASSERT_EQ(KitWriteNewFile(file.c_str(), "music = 80\n", 11, nullptr), 0);
    EXPECT_EQ(KitWriteNewFile(file.c_str(), "lost", 4, nullptr), EEXIST); // never over a file
    EXPECT_EQ(KitKindOfPath(file.c_str()), KitPathFile);
    EXPECT_TRUE(KitCanWriteFile(file.c_str()));
    EXPECT_FALSE(KitCanWriteFile(folder.c_str()));
    EXPECT_EQ(ReadAll(file), "music = 80\n");
    KitFileStamp stamp;
    ASSERT_TRUE(KitStampFile(file.c_str(), &stamp));
    EXPECT_EQ(stamp.size, 11);
    EXPECT_FALSE(KitStampFile(folder.c_str(), &stamp));

    // Since KitWriteNewFile refuses a name in use, a file is replaced in two steps: the new text
    // is written beside it, then renamed over it. Afterwards the old name holds the new text and
    // the ".new" name is gone.
    std::string next = file + ".new";
    ASSERT_EQ(KitWriteNewFile(next.c_str(), "music = 40\n", 11, file.c_str()), 0);
    ASSERT_EQ(KitRenameOver(next.c_str(), file.c_str()), 0);
    EXPECT_EQ(ReadAll(file), "music = 40\n");
    EXPECT_EQ(KitKindOfPath(next.c_str()), KitPathMissing);

    char real[KitPathBytes], realFolder[KitPathBytes];
    // Both paths are resolved before they are compared, as the temporary folder itself may be
    // reached through a link.
    ASSERT_TRUE(KitRealPath(file.c_str(), real, sizeof real));
    ASSERT_TRUE(KitRealPath(folder.c_str(), realFolder, sizeof realFolder));
    EXPECT_TRUE(KitPathWithin(real, realFolder)) << real << " in " << realFolder;
    // The order of arguments matters: the inner path comes first, the folder second.
    EXPECT_FALSE(KitPathWithin(realFolder, real));
    EXPECT_GT(KitPathRootLength(real), 0) << real;
    KitRemoveFile(file.c_str());
    EXPECT_EQ(KitKindOfPath(file.c_str()), KitPathMissing);
}

TEST_F(MachineTest, ADataFolderUnderAJapaneseNameIsRead) {
    std::string dat = root + "/ゲーム データ/dat";
    // Parents come before children, because KitMakeFolder fails where the parent is missing.
    for (const std::string& f : {root, root + "/ゲーム データ", dat, dat + "/csv"})
        ASSERT_EQ(KitMakeFolder(f.c_str()), 0) << f;
    std::string list = dat + "/csv/stage1.csv";
    ASSERT_EQ(KitWriteNewFile(list.c_str(), "1,2\r\n", 5, nullptr), 0);
    // From here "dat/csv/stage1.csv" stands for the file just written under the Japanese folder.
    KitSetDataFolder(dat.c_str());
    EXPECT_TRUE(KitDataFileThere("dat/csv/stage1.csv"));
    int file = KitFileOpen("dat/csv/stage1.csv");
    ASSERT_NE(file, 0);
    char line[16];
    // Five bytes were written, but the line counts 3: the CR LF is taken and not stored.
    EXPECT_EQ(KitFileGets(line, sizeof line, file), 3);
    EXPECT_STREQ(line, "1,2");
    KitFileClose(file);
    char shown[KitPathBytes];
    KitShownPath("dat/csv/stage1.csv", shown, sizeof shown);
    // The shown path must lead to the real file, so it is read back as UTF-8 and looked up on
    // disk.
    EXPECT_TRUE(fs::exists(PathOf(shown))) << shown;
}

TEST_F(MachineTest, WhatIsMissingOrNotAFileIsSaid) {
    std::string nowhere = root + "/無い/もの.txt";
    EXPECT_EQ(KitKindOfPath(nowhere.c_str()), KitPathMissing);
    EXPECT_EQ(KitOpenRegularFile(nowhere.c_str(), "rb"), nullptr);
    // errno is read straight after the failed open, before another call can change it.
    EXPECT_EQ(errno, ENOENT);
    // Fails because the folder above it does not exist: one call does not make a chain of folders.
    EXPECT_NE(KitMakeFolder(nowhere.c_str()), 0);
    EXPECT_NE(KitFolderListProblem(nowhere.c_str()), 0);
    ASSERT_EQ(KitMakeFolder(root.c_str()), 0);
    EXPECT_EQ(KitFolderListProblem(root.c_str()), 0);
    // On Linux a plain fopen for reading succeeds on a folder and only the read fails, so the kit
    // has to refuse it at the open, with EISDIR.
    EXPECT_EQ(KitOpenRegularFile(root.c_str(), "rb"), nullptr);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(KitCreatePlainFile(root.c_str()), nullptr);
    std::string file = root + "/ファイル.txt";
    ASSERT_EQ(KitWriteNewFile(file.c_str(), "x", 1, nullptr), 0);
    EXPECT_EQ(KitFolderListProblem(file.c_str()), ENOTDIR);
    // With no source the rename reports failure by a value other than 0.
    EXPECT_FALSE(KitRenameOver((root + "/無い.txt").c_str(), file.c_str()) == 0);
}

// Only a graphics card that no desktop holds lets the game take the whole screen: files that are
// named like cards but are none, and a missing folder, are no screen (the game then says there is
// no display, as it always did).
TEST_F(MachineTest, NoScreenCardWithoutAGraphicsCard) {
    // Three cases in turn: the folder is missing, then empty, then filled with plain files. The
    // names alone, "card0" among them, must not be enough, since none of these files is a device.
    EXPECT_FALSE(KitFreeScreenCardIn((root + "/dri").c_str()));
    ASSERT_EQ(KitMakeFolder(root.c_str()), 0);
    ASSERT_EQ(KitMakeFolder((root + "/dri").c_str()), 0);
    EXPECT_FALSE(KitFreeScreenCardIn((root + "/dri").c_str()));
    for (const char* name : {"card0", "card1", "renderD128", "card", "cardx"})
        ASSERT_EQ(KitWriteNewFile((root + "/dri/" + name).c_str(), "x", 1, nullptr), 0);
    EXPECT_FALSE(KitFreeScreenCardIn((root + "/dri").c_str()));
}
