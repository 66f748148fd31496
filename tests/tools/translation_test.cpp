// The translators' files: the template as the generator makes it, every PO file as gettext's
// msgfmt checks it and as the game lays it out, and a language made from a PO file alone, played
// without a build.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "tool_test_support.h"

namespace fs = std::filesystem;

namespace {

fs::path Work(const char* name) {
    return FreshFolder(std::string("translation/") + name);
}

} // namespace

// po/pakuso.pot is what the generator makes of the story and the game's texts now: a text added
// or changed without the template made again would not reach the translators.
TEST(Translations, TheTemplateIsUpToDate) {
    fs::path dir = Work("template");
    ASSERT_EQ(Quietly("'" PAKUSO_MKDAT "' --pot '" + (dir / "pakuso.pot").string() + "'"), 0);
    EXPECT_TRUE(ReadAll(dir / "pakuso.pot") ==
                ReadAll(fs::path(PAKUSO_SOURCE_DIR) / "po" / "pakuso.pot"))
        << "make it again: pakuso-mkdat --pot po/pakuso.pot";
}

// Every translation passes gettext's own check, and the data check of its language folder (each
// page fits the box, each character has a glyph) finds nothing.
TEST(Translations, EveryLanguageChecksClean) {
    if (Quietly("command -v msgfmt") != 0)
        GTEST_SKIP() << "no msgfmt (gettext)";
    int languages = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(PAKUSO_SOURCE_DIR) / "po")) {
        if (entry.path().extension() != ".po")
            continue;
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(Quietly("msgfmt --check -o /dev/null '" + entry.path().string() + "'"), 0);
        std::string code = entry.path().stem().string();
        fs::path out = Work("check") / "out.txt";
        std::string command = "'" PAKUSO_HEADLESS "' --check-data '" PAKUSO_DATA_DIR
                              "' --language " +
                              code + " >'" + out.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(out);
        EXPECT_NE(ReadAll(out).find("has no problem"), std::string::npos) << ReadAll(out);
        languages++;
    }
    EXPECT_GT(languages, 0);
}

// A translator's PO file alone, in a folder of its own, makes a language the installed game
// plays: its texts in the menus (the pause menu's heading differs from the English one), its story
// laid out, and English where it translates nothing.
TEST(Translations, ALanguageFromAPoFileAlonePlays) {
    fs::path dir = Work("alone");
    std::ofstream(dir / "eo.po", std::ios::binary)
        << "msgid \"\"\nmsgstr \"\"\n\"Language: eo\\n\"\n\"X-Language-Name: Esperanto\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
           "msgctxt \"pause-heading\"\nmsgid \"Paused\"\nmsgstr \"Paŭzo\"\n\n"
           "msgctxt \"story 0_0 page 1\"\nmsgid \"One night\"\n"
           "msgstr \"Iun nokton la Sonorilo de Floroj ĉesis sonori.\"\n";
    std::ofstream(dir / "none.po", std::ios::binary)
        << "msgid \"\"\nmsgstr \"\"\n\"Language: xx\\n\"\n\"X-Font: IPAPGothic\\n\"\n\n";
    ASSERT_EQ(Quietly("'" PAKUSO_MKDAT "' --language '" + (dir / "eo.po").string() + "' '" +
                      (dir / "mod").string() + "'"),
              0);
    ASSERT_EQ(Quietly("'" PAKUSO_MKDAT "' --language '" + (dir / "none.po").string() + "' '" +
                      (dir / "mod").string() + "'"),
              0);
    EXPECT_NE(ReadAll(dir / "mod/dat/lang/eo/csv/0_0.csv").find("Iun nokton"), std::string::npos);
    EXPECT_NE(ReadAll(dir / "mod/dat/lang/eo/language.ini").find("name = Esperanto"),
              std::string::npos);
    std::ofstream(dir / "keys.txt") << "0-70 right\n60 esc\n";
    auto pause = [&](const std::string& language) {
        std::string shot = (dir / (language + ".png")).string();
        std::string command = "cd '" + dir.string() + "' && '" PAKUSO_HEADLESS "' --data '" +
                              PAKUSO_DATA_DIR + "' --mod mod/dat --language " + language +
                              " --start 0 --frames 71 --input keys.txt --shot 70:" + shot;
        EXPECT_EQ(Quietly(command), 0) << command;
        return ReadAll(shot);
    };
    std::string english = pause("en"), esperanto = pause("eo"), none = pause("xx");
    ASSERT_FALSE(english.empty());
    EXPECT_NE(esperanto, english);
    EXPECT_EQ(none, english) << "a language that translates nothing reads English (in its face)";
}
