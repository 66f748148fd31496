// Mods as zip archives: one is unpacked and laid as its folder would be, and a hostile one is
// refused whole, and named: a path that leaves it, a link, an encrypted entry, an entry not the
// size it says or failing its check sum, an entry too large.
#include "front/layers.h"
#include "front/mod_archive.h"
#include "game_state/texts.h"
#include "kit/kit_data_path.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

struct ZipEntry {
    std::string name, bytes;
    bool link = false, encrypted = false;
};

void MakeZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
    fs::remove(path);
    int error = 0;
    zip_t* zip = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& e : entries) {
        zip_source_t* source = zip_source_buffer(zip, e.bytes.data(), e.bytes.size(), 0);
        zip_int64_t i = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << e.name;
        if (e.link)
            zip_file_set_external_attributes(zip, (zip_uint64_t)i, 0, ZIP_OPSYS_UNIX,
                                             (zip_uint32_t)0120777 << 16); // a Unix link
        // (The old PKWARE cipher: libzip has it without a cryptography library.)
        if (e.encrypted) {
            ASSERT_EQ(zip_file_set_encryption(zip, (zip_uint64_t)i, ZIP_EM_TRAD_PKWARE, "secret"),
                      0);
        }
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// The bytes of a file, with the four bytes at an offset from the first central directory entry
// set to a value (a field of the entry: 20 its compressed size, 24 its size).
void PatchCentralEntry(const fs::path& path, int offset, uint32_t value) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    size_t at = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(at, std::string::npos);
    for (int k = 0; k < 4; k++)
        bytes[at + offset + k] = (char)((value >> (8 * k)) & 0xFF);
    std::ofstream(path, std::ios::binary) << bytes;
}

class ModArchiveTest : public ::testing::Test {
  protected:
    fs::path root;
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(PAKUSO_TEST_TMP) / (std::string("archive.") + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "dat" / "csv");
        std::ofstream(root / "dat" / "csv" / "item0.csv") << "data's\n";
        KitSetDataFolder((root / "dat").string().c_str());
    }
    void TearDown() override {
        SpeakLanguage("ja", {}, [](const std::string&) {});
        ResetLanguages();
        ForgetTranslations();
        KitSetDataLayers(nullptr, 0);
        KitSetDataFolder(nullptr);
        RemoveUnpackedMods();
        fs::remove_all(root);
    }
    std::string Refusal(const std::vector<ZipEntry>& entries) {
        fs::path zip = root / "hostile.zip";
        MakeZip(zip, entries);
        fs::path into = root / "into";
        fs::remove_all(into);
        std::string why;
        EXPECT_FALSE(UnpackModArchive(zip.string(), into.string(), &why));
        return why;
    }
};

std::vector<std::string> Told;
void Remember(const std::string& line) {
    Told.push_back(line);
}

} // namespace

// An archive is read as if unpacked: its files over the data's, its language folder above it; the
// recording names the archive, and its folder goes when the run ends.
TEST_F(ModArchiveTest, AnArchiveIsLaidAsItsFolderWouldBe) {
    MakeZip(root / "Pack.ZIP", {{"csv/", ""},
                                {"csv/item0.csv", "the mod's\n"},
                                {"lang/fr/language.ini", "name = Français\n"},
                                {"lang/fr/csv/0_0.csv", "fr\n"}});
    std::vector<std::string> mods = {(root / "Pack.ZIP").string()};
    Told.clear();
    SpeakLanguage("fr", mods, Remember);
    EXPECT_TRUE(Told.empty()) << Told[0];
    EXPECT_STREQ(LanguageCode(LanguageInForce), "fr");
    char full[KitPathBytes];
    ASSERT_EQ(KitResolveDataPath("dat/csv/item0.csv", full, sizeof full), 0);
    std::string text;
    {
        std::ifstream in(full);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(text, "the mod's\n");
    EXPECT_EQ(ShownModPath(full), (root / "Pack.ZIP").string() + "/csv/item0.csv");
    ASSERT_EQ(KitResolveDataPath("dat/csv/0_0.csv", full, sizeof full), 0);
    EXPECT_EQ(ShownModPath(full), (root / "Pack.ZIP").string() + "/lang/fr/csv/0_0.csv");
    EXPECT_EQ(ModsInForce(), mods);
    std::string folder = ModFolder(mods[0], nullptr);
    EXPECT_TRUE(fs::is_directory(folder));
    RemoveUnpackedMods();
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ModArchiveTest, AHostileArchiveIsRefusedWhole) {
    const struct {
        std::vector<ZipEntry> entries;
        const char* told;
    } cases[] = {
        {{{"csv/ok.csv", "1"}, {"../outside.txt", "x"}}, "\"../outside.txt\" is not a path"},
        {{{"/etc/passwd", "x"}}, "\"/etc/passwd\" is not a path"},
        {{{"img\\a.png", "x"}}, "is not a path inside it"},
        {{{"C:/a.png", "x"}}, "is not a path inside it"},
        {{{"csv/./a.csv", "x"}}, "is not a path inside it"},
        {{{"img/link.png", "/etc/passwd", true}}, "\"img/link.png\" is a link"},
        {{{"csv/secret.csv", "data", false, true}}, "\"csv/secret.csv\" is encrypted"},
        {{{"big.bin", std::string((64 << 20) + 1, '\0')}}, "larger than 64 MB"},
    };
    for (const auto& c : cases) {
        std::string why = Refusal(c.entries);
        EXPECT_NE(why.find(c.told), std::string::npos) << c.told << ": " << why;
        EXPECT_FALSE(fs::exists(root / "outside.txt"));
    }
    // Sizes that lie, and a damaged entry.
    for (int field : {24, 20}) {
        fs::path zip = root / "lies.zip";
        MakeZip(zip, {{"csv/a.csv", std::string(1000, 'a')}});
        PatchCentralEntry(zip, field, 10);
        std::string why;
        fs::remove_all(root / "into");
        EXPECT_FALSE(UnpackModArchive(zip.string(), (root / "into").string(), &why)) << field;
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    std::ofstream(root / "not.zip") << "not a zip at all";
    EXPECT_FALSE(UnpackModArchive((root / "not.zip").string(), (root / "into2").string(), &why));
    EXPECT_NE(why.find("not a zip archive"), std::string::npos) << why;
    // Refused, the game plays without it and says so.
    Told.clear();
    LayDataFolders({(root / "not.zip").string()}, LanguageJapanese, Remember);
    ASSERT_EQ(Told.size(), 1u);
    EXPECT_NE(Told[0].find("the mod " + (root / "not.zip").string() + " cannot be used"),
              std::string::npos)
        << Told[0];
}
