// pakuso-mkdat DIR: writes the complete demo data folder DIR/dat/ (pictures, sounds, music,
// stages and story), the same bytes on every run. pakuso-mkdat --icons DIR: the game's icon as a
// hicolor tree in DIR. pakuso-mkdat --pot FILE: the template translators copy into a PO file;
// pakuso-mkdat --language FILE.po DIR: the language folder DIR/dat/lang/CODE/ made from it (its
// story, the game's texts, the pictures with words).
#include "art.h"
#include "audio.h"
#include "game_texts.h"
#include "icon.h"
#include "levels.h"
#include "story.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <thread>

#ifndef PAKUSO_VERSION
// Fallback for a build that defines no version of its own; --version prints whichever is in force.
#define PAKUSO_VERSION "0.0.0"
#endif

namespace {

// Goes to standard output with status 0 when --help asks for it, and to standard error with status
// 2 when the arguments fit no form.
const char Usage[] = "usage: pakuso-mkdat DIR          (writes DIR/dat/; DIR is made when its "
                     "parent folder is there)\n"
                     "       pakuso-mkdat --icons DIR  (writes the icon in DIR/SIZExSIZE/apps/)\n"
                     "       pakuso-mkdat --pot FILE   (writes the translators' template)\n"
                     "       pakuso-mkdat --language FILE.po DIR  (writes the language folder "
                     "DIR/dat/lang/CODE/)\n"
                     "       pakuso-mkdat --page-texts DATA FILE.js  (the web page's words in "
                     "DATA's languages)\n"
                     "       pakuso-mkdat --help | --version\n";

// Makes DIR itself when it is missing, never the folders above it: a mistyped path must not
// leave a tree of folders behind.
bool MakeFolder(const std::filesystem::path& dir) {
    // The overloads that take an error code report failure through it instead of throwing, so a
    // bad path ends in a message and a false return.
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec))
        return true;
    // Makes the last folder of the path only and fails when its parent is missing: for a/b without
    // a folder a, nothing is made.
    if (std::filesystem::create_directory(dir, ec))
        return true;
    fprintf(stderr, "pakuso-mkdat: cannot make the folder %s: %s\n", dir.c_str(),
            ec.message().c_str());
    return false;
}

// The entry with the empty msgid is the header of a PO file and has to come before the messages;
// the blank line at its end separates it from the first of them.
const char TemplateHeader[] =
    "# Pakuso's texts for translators: the story of the demo data (a message a page, with the\n"
    "# Japanese original in its notes), the words of its pictures and the game's own texts.\n"
    "# Copy it to po/CODE.po, fill in the header's Language and X-Language-Name (the language's\n"
    "# name in its own words), and translate; doc/translating.md tells the rest.\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: pakuso\\n\"\n"
    "\"Report-Msgid-Bugs-To: https://github.com/pakuso/pakuso/issues\\n\"\n"
    "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
    "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
    "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
    "\"Language: \\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n"
    "\"X-Language-Name: \\n\"\n"
    "\"X-Font: \\n\"\n\n";

int WriteTemplate(const char* path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        fprintf(stderr, "pakuso-mkdat: cannot write %s\n", path);
        return 1;
    }
    out << TemplateHeader;
    WriteStoryTemplate(out);
    WriteScreenWordsTemplate(out);
    WriteGameTextsTemplate(out);
    return out.good() ? 0 : 1;
}

int WriteLanguage(const char* poPath, const char* dir) {
    try {
        // Read before anything is written: if this throws, the language folder has no new files
        // yet. An error in a later step leaves the files already written in place.
        Translation t = ReadTranslation(poPath);
        SetOutputRoot(dir);
        SetTextFace(t.font);
        WriteTranslatedStory(t);
        WriteTranslatedTexts(t);
        WriteTranslatedScreens(t);
        printf("pakuso-mkdat: wrote %s/dat/lang/%s\n", dir, t.code.c_str());
    } catch (const std::exception& e) {
        fprintf(stderr, "pakuso-mkdat: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
        printf("%s", Usage);
        return 0;
    }
    if (argc == 2 && strcmp(argv[1], "--version") == 0) {
        printf("pakuso-mkdat %s\n", PAKUSO_VERSION);
        return 0;
    }
    if (argc == 3 && strcmp(argv[1], "--icons") == 0) {
        if (!MakeFolder(argv[2]))
            return 1;
        try {
            WriteIcons(argv[2]);
        } catch (const std::exception& e) {
            fprintf(stderr, "pakuso-mkdat: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc == 3 && strcmp(argv[1], "--pot") == 0)
        return WriteTemplate(argv[2]);
    if (argc == 4 && strcmp(argv[1], "--page-texts") == 0) {
        std::ofstream out(argv[3], std::ios::binary);
        WritePageTexts(argv[2], out);
        return out.good() ? 0 : 1;
    }
    // DIR is made before the PO file is read, so a failed read can leave a new, empty DIR behind.
    if (argc == 4 && strcmp(argv[1], "--language") == 0)
        return MakeFolder(argv[3]) ? WriteLanguage(argv[2], argv[3]) : 1;
    // A leading dash is refused here so that a mistyped option, such as "--icon" alone, prints the
    // usage instead of becoming the name of a folder.
    if (argc != 2 || argv[1][0] == '-') {
        fprintf(stderr, "%s", Usage);
        return 2;
    }
    if (!MakeFolder(argv[1]))
        return 1;
    auto start = std::chrono::steady_clock::now();
    // Set before the music thread starts, so that the root does not change while the thread runs.
    SetOutputRoot(argv[1]);
    // The music takes longest: it runs beside everything else.
    std::exception_ptr musicError, error;
    // An exception that left the thread's function would end the program, so it is kept in
    // musicError and rethrown on the main thread after the join.
    std::thread music([&] {
        try {
            WriteMusic();
        } catch (...) {
            musicError = std::current_exception();
        }
    });
    // Nothing may leave this block by an exception: unwinding past the thread while it is still
    // joinable would end the program before any message is printed.
    try {
        WriteStages();
        WriteStory();
        WriteSoundEffects();
        WritePlayerArt();
        WriteEnemyArt();
        WriteBossArt();
        WriteWorldArt();
        WriteScreenArt();
    } catch (...) {
        error = std::current_exception();
    }
    // Has to come before musicError is read, since the thread may write it until it ends.
    music.join();
    try {
        // Rethrown inside a try block so that one handler prints either error. When both sides
        // failed, only this one is reported.
        if (error)
            std::rethrow_exception(error);
        if (musicError)
            std::rethrow_exception(musicError);
    } catch (const std::exception& e) {
        fprintf(stderr, "pakuso-mkdat: %s\n", e.what());
        return 1;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("pakuso-mkdat: wrote %s/dat in %.1f s\n", argv[1], seconds);
    return 0;
}
