/*
 * Tests the kit's file access and random numbers against real files on disk. Each fixture test
 * gets a folder of its own holding a data folder that the kit is told to use; Write puts files
 * there, and the kit's handles, whole-file reader or path functions then act on them. Files meant
 * to lie out of the kit's reach go beside the data folder. That folder is a process-wide setting,
 * so it is set before each test and replaced after it.
 */
#include "kit/kit.h"
#include "kit/kit_file_stamp.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

class KitFileTest : public ::testing::Test {
  protected:
    fs::path root;
    void SetUp() override {
        root = fs::path(PAKUSO_TEST_TMP) / "kit_files" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // TearDown leaves the files in place, so leftovers of an earlier run go here; mkfifo and
        // create_symlink fail on a name that already exists.
        fs::remove_all(root);
        fs::create_directories(root / "dat" / "csv");
        KitSetDataFolder((root / "dat").c_str());
    }
    void TearDown() override {
        KitSetDataFolder(nullptr);
    }
    // Paths are relative to root, so "dat/csv/a.txt" is spelled as the kit takes it, while
    // "secret.txt" lands outside the data folder. Binary mode keeps line ends as given. The parent
    // folder must exist already.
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
    while (!KitFileEof(f)) {
        // An empty line gives 0, so -1 is left to mean that nothing was read; the assert also ends
        // the loop should the end never be reported.
        ASSERT_GE(KitFileGets(buf, sizeof buf, f), 0);
        lines.push_back(buf);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two\nstill two", "", "last"}));
    EXPECT_EQ(KitFileGets(buf, sizeof buf, f), -1);
    KitFileClose(f);
}

TEST_F(KitFileTest, LongLineIsTakenInPiecesOfSizeMinusOne) {
    Write("dat/csv/long.txt", "abcdefgh\r\n");
    int f = KitFileOpen("dat/csv/long.txt");
    char buf[4];
    EXPECT_EQ(KitFileGets(buf, 4, f), 3);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(KitFileGets(buf, 4, f), 3);
    EXPECT_STREQ(buf, "def");
    // The third piece is the rest of the line, and its CR LF is consumed with it: the end of the
    // file shows at once, with no empty line after "gh".
    EXPECT_EQ(KitFileGets(buf, 4, f), 2);
    EXPECT_STREQ(buf, "gh");
    EXPECT_TRUE(KitFileEof(f));
    KitFileClose(f);
}

TEST_F(KitFileTest, GetcReadsBytesThenMinusOne) {
    // The length is given because a plain C string would stop at the zero byte.
    Write("dat/csv/b.bin", std::string("\xff\x00x", 3));
    int f = KitFileOpen("dat/csv/b.bin");
    // Bytes come back unsigned: 0xFF as a signed char would be -1, the same as the end.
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
    char buf[8];
    // 0 is what a failed open returns, so a loop reading until the end stops at once on a missing
    // file.
    for (int bad : {0, -1, 99}) {
        EXPECT_EQ(KitFileGetc(bad), -1);
        EXPECT_EQ(KitFileGets(buf, sizeof buf, bad), -1);
        EXPECT_TRUE(KitFileEof(bad));
        KitFileClose(bad);
    }
}

TEST_F(KitFileTest, PathsNeverLeaveTheDataFolder) {
    Write("secret.txt", "no");
    fs::create_symlink(root / "secret.txt", root / "dat" / "csv" / "link.txt");
    const char* refused[] = {"dat/../secret.txt", "/etc/passwd", "secret.txt",       "dat/",
                             "dat//csv/a",        "dat/csv/./a", "dat/csv/link.txt", "../dat/x"};
    for (const char* path : refused)
        EXPECT_EQ(KitFileOpen(path), 0) << path;
    char out[512];
    // The file is never created: resolving a path does not need it to exist.
    EXPECT_EQ(KitResolveDataPath("dat/csv/stage1.csv", out, sizeof out), 0);
    EXPECT_EQ(std::string(out), (root / "dat" / "csv" / "stage1.csv").string());
    EXPECT_EQ(KitResolveDataPath("dat/se/ch_zan (3).wav", out, sizeof out), 0);
}

TEST(KitRandom, StaysInRangeAndRepeatsForASeed) {
    KitSeedRandom(42);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 2000; i++) {
        // The bound is included: 6 gives the seven values 0 to 6.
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

// A file the game writes is a plain file, made or emptied; a folder or a pipe of that name is
// left alone, and a pipe with no reader is not waited on.
TEST_F(KitFileTest, OnlyPlainFilesAreWritten) {
    // Longer than the new text on purpose: without emptying, the file would read "newt was there".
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
TEST_F(KitFileTest, OnlyPlainFilesAreReadWhole) {
    ASSERT_EQ(mkfifo((root / "pipe.wav").c_str(), 0600), 0);
    fs::create_directories(root / "folder.wav");
    Write("small.wav", "RIFF");
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(KitReadWholeFile((root / "pipe.wav").c_str(), 0, 100, &bytes));
    EXPECT_FALSE(KitReadWholeFile((root / "folder.wav").c_str(), 0, 100, &bytes));
    // The two numbers bound the size in bytes: the 4 bytes of "RIFF" are under 12 here and over 3
    // in the next call.
    EXPECT_FALSE(KitReadWholeFile((root / "small.wav").c_str(), 12, 100, &bytes));
    EXPECT_FALSE(KitReadWholeFile((root / "small.wav").c_str(), 0, 3, &bytes));
    ASSERT_TRUE(KitReadWholeFile((root / "small.wav").c_str(), 0, 100, &bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "RIFF");
    // Cleared so that EINVAL must come from the open below.
    errno = 0;
    EXPECT_EQ(KitOpenRegularFile((root / "pipe.wav").c_str(), "rb"), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(KitOpenRegularFile((root / "folder.wav").c_str(), "rb"), nullptr);
    EXPECT_EQ(errno, EISDIR);
}

// Paths in messages are those on disk: "dat/..." inside the data folder in use.
TEST_F(KitFileTest, ShownPathsAreThoseOnDisk) {
    char shown[KitPathBytes];
    KitShownPath("dat/se/b_zan.wav", shown, sizeof shown);
    EXPECT_EQ(std::string(shown), (root / "dat" / "se" / "b_zan.wav").string());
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
        EXPECT_EQ(place[0], '/') << place;
        EXPECT_EQ(place.find("/../"), std::string::npos) << place;
        EXPECT_EQ(place.find("/./"), std::string::npos) << place;
    }
    // The order counts: "dat" under the working directory comes last.
    EXPECT_EQ(std::string(places[2]), (fs::current_path() / "dat").string());
}
