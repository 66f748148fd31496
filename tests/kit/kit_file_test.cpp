/*
 * Checks how the kit reads data files through numbered handles, which paths it accepts or shows,
 * and that its random numbers repeat. Each fixture test builds a folder tree of its own, points
 * the kit at the dat folder inside it, writes exact bytes there and reads them back by paths that
 * begin with "dat/". An open that gives 0 has failed, and KitFileOpenProblem then tells why; any
 * other handle is read until KitFileEof and closed. The data folder is state of the whole process,
 * so it is set before each fixture test and unset after it.
 */
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_host.h"
#include "kit/kit_machine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace fs = std::filesystem;

class KitFileTest : public ::testing::Test {
  protected:
    fs::path root;
    void SetUp() override {
        // The running test's name is part of the path, so no two tests of this fixture share
        // files.
        root = fs::path(PAKUSO_TEST_TMP) / "kit_files" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // TearDown leaves the files on disk, so whatever an earlier run wrote is cleared here
        // first.
        fs::remove_all(root);
        fs::create_directories(root / "dat" / "csv");
        KitSetDataFolder((root / "dat").string().c_str());
    }
    void TearDown() override {
        KitSetDataFolder(nullptr);
    }
    // The path is relative to root, not to the data folder, so a test can also put a file outside
    // dat. The folder must exist already: the stream reports no failure here. Binary mode keeps
    // "\r\n" and zero bytes as given on Windows too.
    void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(root / path, std::ios::binary);
        out << bytes;
    }
};

TEST_F(KitFileTest, LinesEndAtCrLfOnly) {
    Write("dat/csv/a.txt", "one\r\ntwo\nstill two\r\n\r\nlast");
    int f = KitFileOpen("dat/csv/a.txt");
    ASSERT_NE(f, 0);
    char buf[64];
    std::vector<std::string> lines;
    // The text ends without a CR LF, so the loop relies on the end being seen right after "last"
    // is taken.
    while (!KitFileEof(f)) {
        ASSERT_GE(KitFileGets(buf, sizeof buf, f), 0);
        lines.push_back(buf);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two\nstill two", "", "last"}));
    // Past the end gives -1, which sets it apart from an empty line's 0.
    EXPECT_EQ(KitFileGets(buf, sizeof buf, f), -1);
    KitFileClose(f);
}

TEST_F(KitFileTest, LongLineIsTakenInPiecesOfSizeMinusOne) {
    // Eight letters into a buffer of 4 come as 3, 3 and 2, each piece with its terminator. The
    // last piece also takes the CR LF, so the end is reached at once and no empty line follows.
    Write("dat/csv/long.txt", "abcdefgh\r\n");
    int f = KitFileOpen("dat/csv/long.txt");
    char buf[4];
    EXPECT_EQ(KitFileGets(buf, 4, f), 3);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(KitFileGets(buf, 4, f), 3);
    EXPECT_STREQ(buf, "def");
    EXPECT_EQ(KitFileGets(buf, 4, f), 2);
    EXPECT_STREQ(buf, "gh");
    EXPECT_TRUE(KitFileEof(f));
    KitFileClose(f);
}

TEST_F(KitFileTest, GetcReadsBytesThenMinusOne) {
    // The length 3 keeps the zero byte, where a plain C string would stop.
    Write("dat/csv/b.bin", std::string("\xff\x00x", 3));
    int f = KitFileOpen("dat/csv/b.bin");
    // Bytes come back unsigned: 0xFF read as a signed char would be -1, the same as the end of the
    // file.
    EXPECT_EQ(KitFileGetc(f), 255);
    EXPECT_EQ(KitFileGetc(f), 0);
    EXPECT_FALSE(KitFileEof(f));
    EXPECT_EQ(KitFileGetc(f), 'x');
    EXPECT_TRUE(KitFileEof(f));
    EXPECT_EQ(KitFileGetc(f), -1);
    KitFileClose(f);
}

TEST_F(KitFileTest, MissingFilesAndBadHandlesAreHarmless) {
    EXPECT_EQ(KitFileOpen("dat/csv/none.csv"), 0);
    EXPECT_STREQ(KitFileOpenProblem(), "missing, or not a plain file");
    char buf[8];
    for (int bad : {0, -1, 99}) {
        EXPECT_EQ(KitFileGetc(bad), -1);
        EXPECT_EQ(KitFileGets(buf, sizeof buf, bad), -1);
        EXPECT_TRUE(KitFileEof(bad));
        KitFileClose(bad);
    }
}

TEST_F(KitFileTest, PathsNeverLeaveTheDataFolder) {
    Write("secret.txt", "no");
    // This file exists, so "dat//csv/a" and "dat/csv/./a" are refused for their spelling and not
    // because nothing is there.
    Write("dat/csv/a", "a");
    // On Windows a backslash is a separator too, and a colon names a drive or a stream.
    const char* refused[] = {
        "dat/../secret.txt",  "/etc/passwd", "secret.txt", "dat/",
        "dat//csv/a",         "dat/csv/./a", "../dat/x",   "dat/csv/..\\..\\secret.txt",
        "dat\\..\\secret.txt"};
    for (const char* path : refused)
        EXPECT_EQ(KitFileOpen(path), 0) << path;
    char out[512];
    // No stage1.csv was written: resolving a path does not need the file to exist.
    EXPECT_EQ(KitResolveDataPath("dat/csv/stage1.csv", out, sizeof out), 0);
    EXPECT_EQ(std::string(out), (root / "dat" / "csv" / "stage1.csv").string());
    EXPECT_EQ(KitResolveDataPath("dat/se/ch_zan (3).wav", out, sizeof out), 0);
}

TEST(KitRandom, StaysInRangeAndRepeatsForASeed) {
    KitSeedRandom(42);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 2000; i++) {
        // The bound is inclusive: KitRandom(6) gives 0 to 6, hence the seven values expected
        // below.
        int r = KitRandom(6);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 6);
        first.push_back(r);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 7u); // both ends are reached
    KitSeedRandom(42);
    for (int i = 0; i < 2000; i++)
        ASSERT_EQ(KitRandom(6), first[i]);
    EXPECT_EQ(KitRandom(0), 0);
}

// Paths in messages are those on disk: "dat/..." inside the data folder in use.
TEST_F(KitFileTest, ShownPathsAreThoseOnDisk) {
    char shown[KitPathBytes];
    KitShownPath("dat/se/b_zan.wav", shown, sizeof shown);
    EXPECT_EQ(std::string(shown), (root / "dat" / "se" / "b_zan.wav").string());
    // A path that does not begin with "dat/" is shown unchanged.
    KitShownPath("elsewhere/x.txt", shown, sizeof shown);
    EXPECT_EQ(std::string(shown), "elsewhere/x.txt");
}

// The places looked at for the data folder are named in full, with no "." or ".." in them.
TEST_F(KitFileTest, DataFolderPlacesAreFolded) {
    char places[3][KitPathBytes];
    int n = KitDataFolderPlaces(places, 3);
    ASSERT_EQ(n, 3);
    for (int i = 0; i < n; i++) {
        std::string place = places[i];
        EXPECT_GT(KitPathRootLength(place.c_str()), 0) << place;
        std::string forward = place;
        // Windows separators become slashes, so that one search serves both systems.
        std::replace(forward.begin(), forward.end(), '\\', '/');
        EXPECT_EQ(forward.find("/../"), std::string::npos) << place;
        EXPECT_EQ(forward.find("/./"), std::string::npos) << place;
    }
    EXPECT_EQ(std::string(places[2]), (fs::current_path() / "dat").string());
}

// A text file of the data is read no larger than the most a text file may have (a script of
// gigabytes once kept the prologue loading for half a minute); it is told as such.
TEST_F(KitFileTest, TextFilesPastTheirLimitAreNotOpened) {
    Write("dat/csv/0_0.csv", "");
    // Growing the file by its size alone spares the test writing 16 MB. One byte past the limit is
    // refused; exactly the limit, set further down, still opens.
    fs::resize_file(root / "dat" / "csv" / "0_0.csv", (uintmax_t)KitMaxTextFileBytes + 1);
    EXPECT_EQ(KitFileOpen("dat/csv/0_0.csv"), 0);
    EXPECT_STREQ(KitFileOpenProblem(), "larger than 16 MB, the most a text file of the data may "
                                       "have");
    fs::resize_file(root / "dat" / "csv" / "0_0.csv", (uintmax_t)KitMaxTextFileBytes);
    int f = KitFileOpen("dat/csv/0_0.csv");
    EXPECT_NE(f, 0);
    KitFileClose(f);
}
