#include "front/data_check.h"

#include "boss/boss.h"
#include "data/data_report.h"
#include "data/list_file.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "front/data_folder.h"
#include "front/exit_status.h"
#include "front/game_files.h"
#include "front/layers.h"
#include "front/mod_archive.h"
#include "game/scenes.h"
#include "game/screens.h"
#include "game/sound.h"
#include "game_state/flow.h"
#include "game_state/item.h"
#include "game_state/player.h"
#include "item/item.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_host.h"
#include "kit/words.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage/terrain.h"
#include "story/script_check.h"
#include "story/shift_jis.h"
#include "story/story.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

int Errors, Warnings;

// One line per problem, naming the file where the user finds it.
void Tell(const char* path, int line, bool warning, const char* what) {
    char where[KitPathBytes];
    KitShownPath(path, where, sizeof where);
    std::string shown = ShownText(ShownModPath(where)), said = ShownText(what);
    if (line > 0)
        printf("%s:%d: %s: %s\n", shown.c_str(), line, warning ? "warning" : "error", said.c_str());
    else
        printf("%s: %s: %s\n", shown.c_str(), warning ? "warning" : "error", said.c_str());
    (warning ? Warnings : Errors)++;
}

// A problem of a language folder's own files ("FOLDER/texts.po:12: what"), told as the others.
void TellLanguageProblem(const std::string& line) {
    for (const char* file : {"/language.ini", "/texts.po"}) {
        size_t at = line.find(file);
        if (at == std::string::npos)
            continue;
        size_t end = at + strlen(file);
        std::string path = line.substr(0, end);
        int number = line[end] == ':' ? atoi(line.c_str() + end + 1) : 0;
        size_t what = line.find(": ", end);
        Tell(path.c_str(), number, false,
             what == std::string::npos ? line.c_str() : line.c_str() + what + 2);
        return;
    }
    Tell("", 0, false, line.c_str());
}

std::set<std::string> ToldFiles; // pictures and sounds that several loaders share are told once

void TellLoadProblem(const char* path, const char* what) {
    // The path alone is the key, so a second message about the same file is dropped even if it
    // says something else.
    if (ToldFiles.insert(path).second)
        Tell(path, 0, false, what);
}

// A text file the game reads: there, and a plain file it may read (the loaders only say "read
// error").
bool TextFileThere(const char* path) {
    int file = KitFileOpen(path);
    if (file == 0) {
        Tell(path, 0, false, KitFileOpenProblem());
        return false;
    }
    KitFileClose(file);
    return true;
}

// The stage's start: the player must have a floor under it to land on.
void CheckStart(int stage) {
    StageFileNames files = StageFiles(stage);
    // FloorTopBelow answers NaN when there is no floor. It needs this stage's terrain, so
    // CheckStage calls here only after the segments have loaded.
    if (!std::isnan(FloorTopBelow(files.startX, files.startY)))
        return;
    char what[160];
    snprintf(what, sizeof what, "the start of stage %d (%.0f, %.0f) has no floor under it", stage,
             files.startX, files.startY);
    Tell(files.terrainFile, 0, true, what);
}

// Where a line's page really ends, as the player reads it two bytes at a time.
void CheckPageMarks(const char* path, int line, const ScriptLineCheck& check) {
    char what[200];
    if (check.earlyMark >= 0) {
        snprintf(what, sizeof what,
                 "a \"C\" at byte %d ends the page there: the rest of the line is never shown (the "
                 "page mark stands at the line's end; a \"C\" in the text must stand at an odd "
                 "byte offset)",
                 check.earlyMark);
        Tell(path, line, false, what);
    }
    if (check.oddMark)
        Tell(path, line, false,
             "the page mark \"C\" stands at an odd byte offset (after a single-byte character): "
             "it shows as a letter and the next line goes on on the same page (pad the text to an "
             "even number of bytes)");
}

// A character of a story's text that the font in force cannot draw, told once a line.
void TellMissingGlyph(const char* path, int line, const char* utf8) {
    unsigned missing = KitHostFirstMissingGlyph(GameFont, utf8);
    if (missing == 0)
        return;
    char what[160];
    snprintf(what, sizeof what, "the game's font has no glyph for U+%04X: it shows as an empty box",
             missing);
    Tell(path, line, true, what);
}

// Whether the row the line types fits the text box in the game's font, and has its glyphs.
void CheckRowWidth(const char* path, int line, const char* text, int shownBytes) {
    char shown[256], utf8[768];
    snprintf(shown, sizeof shown, "%.*s", shownBytes, text);
    ShiftJisToUtf8(shown, utf8, sizeof utf8);
    TellMissingGlyph(path, line, utf8);
    char what[160];
    int width = KitTextWidthFont(GameFont, "%s", utf8);
    if (width <= StoryRowWidth)
        return;
    snprintf(what, sizeof what, "the line is %d pixels wide: the text box's row holds %d", width,
             StoryRowWidth);
    Tell(path, line, true, what);
}

// A page of more rows than the box shows whole, told at the row that is too many.
void CheckPageRows(const char* path, int line, int rows, const char* unit) {
    char what[160];
    if (rows == StoryWholeRows + 1)
        snprintf(what, sizeof what,
                 "a page of 4 %s: the text box shows 3 whole, the fourth is cut by the screen's "
                 "bottom edge",
                 unit);
    else if (rows == StoryWholeRows + 2)
        snprintf(what, sizeof what, "a page of 5 %s: the fifth is typed below the screen", unit);
    else if (rows == StoryWholeRows + 3)
        snprintf(what, sizeof what,
                 "a page of more than 5 %s: each past the fifth is typed over it", unit);
    else
        return;
    Tell(path, line, true, what);
}

// A UTF-8 script (its language folder says so), as the game laid its paragraphs into rows: text
// that is not UTF-8, characters without glyphs, pages of more rows than the box shows whole.
void CheckUtf8Script(const char* path) {
    int rows = 0;
    for (int row = 0; row < ScriptRowCount; row++) {
        const DialogueLine& line = DialogueScript[row];
        int fileLine = ScriptRowLine[row];
        if (!Utf8IsValid(line.name) || !Utf8IsValid(line.text))
            Tell(path, fileLine, false,
                 "text that is not UTF-8: the language folder's language.ini says its stories are "
                 "UTF-8 (save the script as UTF-8, or say encoding = shift_jis)");
        TellMissingGlyph(path, fileLine, line.text);
        size_t n = strlen(line.text);
        CheckPageRows(path, fileLine, ++rows, "rows as the box lays it out");
        if (n > 0 && line.text[n - 1] == 'C')
            rows = 0;
    }
    if (ScriptRowCount > 0 && rows > 0)
        Tell(path, ScriptRowLine[ScriptRowCount - 1], false,
             "the last page has no page mark \"C\" at its end");
}

// What a script asks that only shows when it plays: text that is not Shift_JIS, page marks where
// the player does not stop or stops too soon, rows wider than the text box, pages of more rows than
// it shows, a last page without its page mark.
void CheckScript(const char* path, int stage, StoryPart part) {
    if (!TextFileThere(path))
        return;
    StageIndex = stage;
    LoadScript(part);
    if (ScriptInUtf8) {
        CheckUtf8Script(path);
        return;
    }
    int lines = 0, rows = 0;
    for (; lines < 99 && DialogueScript[lines].text[0] != 'X'; lines++) {
        const DialogueLine& line = DialogueScript[lines];
        if (LooksLikeUtf8(line.name) || LooksLikeUtf8(line.text))
            Tell(path, lines + 1, false,
                 "text in UTF-8: story scripts are Shift_JIS (CP932), so it shows as other "
                 "characters (save the script as Shift_JIS, or say encoding = utf-8 in its "
                 "language folder's language.ini)");
        else if (!ShiftJisIsValid(line.name) || !ShiftJisIsValid(line.text))
            Tell(path, lines + 1, false, "text that is not Shift_JIS (CP932)");
        ScriptLineCheck check = CheckScriptLine(line.text);
        CheckPageMarks(path, lines + 1, check);
        CheckRowWidth(path, lines + 1, line.text, check.shownBytes);
        CheckPageRows(path, lines + 1, ++rows, "lines");
        if (check.endsPage)
            rows = 0;
    }
    if (lines > 0 && rows > 0)
        Tell(path, lines, false, "the last page has no page mark \"C\" at its end");
}

// What a modder's stage asks that the game cannot do: tile letters that are no tile, terrain
// beyond the world's sides or above its top, enemies and items below the world or beyond its sides.
void CheckStagePlaces(int stage, const StageFileNames& files) {
    char what[200];
    int told = 0;
    for (int r = 0; r < TileRows && told < 3 && stage < 4; r++)
        for (int c = 0; c < TileColumns && told < 3; c++) {
            int tile = TileMap[r][c];
            if (tile >= 0 && tile < TileImageCount)
                continue;
            snprintf(what, sizeof what,
                     "row %d, column %d is \"%s\", no tile (the tiles are A to a): it draws "
                     "nothing",
                     r + 1, c + 1, ShownText(std::string(1, (char)(tile + 'A'))).c_str());
            Tell(files.tileFile, 0, true, what);
            told++;
        }
    auto outside = [](double x, double y) { return x < 0 || x > WorldWidthPixels || y < 0; };
    for (int i = 0; i < TerrainCount && stage < 4; i++) {
        const TerrainSegment& s = TerrainTable[i];
        bool first = outside(s.x1, s.y1);
        if (!first && !outside(s.x2, s.y2))
            continue;
        snprintf(what, sizeof what,
                 "the point (%.0f, %.0f) is outside the world (0 to %d wide, its top at 0): "
                 "nothing reaches it",
                 first ? s.x1 : s.x2, first ? s.y1 : s.y2, WorldWidthPixels);
        Tell(files.terrainFile, i + 1, true, what);
    }
    char list[32];
    EnemyListPath(stage, list, sizeof list);
    for (int i = 0; i < EnemyListCapacity; i++) {
        const EnemyListEntry& e = EnemyList[i];
        double ground = e.y + e.reach;
        if (e.slot < 0 || (ground <= files.worldHeight && e.x >= 0 && e.x <= WorldWidthPixels))
            continue;
        snprintf(what, sizeof what,
                 "entry %d stands at (%.0f, %.0f), outside the stage (%d wide, %d high): the hero "
                 "never meets it",
                 i, e.x, ground, WorldWidthPixels, files.worldHeight);
        Tell(list, ListEntryLine(i), true, what);
    }
    ItemListPath(stage, list, sizeof list);
    for (int i = 0; i < ItemCapacity; i++) {
        const ItemListEntry& e = ItemList[i];
        if (e.slot < 0 || (e.y <= files.worldHeight && e.x >= 0 && e.x <= WorldWidthPixels))
            continue;
        snprintf(what, sizeof what,
                 "entry %d lies at (%.0f, %.0f), outside the stage (%d wide, %d high): the hero "
                 "never reaches it",
                 i, e.x, e.y, WorldWidthPixels, files.worldHeight);
        Tell(list, 0, true, what);
    }
}

void CheckStage(int stage) {
    StageIndex = stage;
    StageResourceLoaders[stage](); // pictures, enemy and item lists (their problems are told)
    StageFileNames files = StageFiles(stage);
    if (stage < 4) { // stage 4 shares stage 3's files
        if (LoadTerrainSegments(files.terrainFile) != 0)
            Tell(files.terrainFile, 0, false, "missing, or not a plain file");
        else
            CheckStart(stage);
        if (ReadTileMap(files.tileFile) != 0)
            Tell(files.tileFile, 0, false, "missing, or not a plain file");
    }
    CheckStagePlaces(stage, files);
}

// Each mod as such: one that cannot be laid is an error, one that holds none of the game's folders
// a warning; then the mods and the language's folders are laid for the check.
void CheckMods(const std::vector<std::string>& mods, GameLanguage language) {
    for (const std::string& mod : mods) {
        std::string problem = ModFolderProblem(mod);
        if (!problem.empty())
            Tell(mod.c_str(), 0, false,
                 (std::string(IsModArchive(mod) ? "the mod" : "the mod folder") +
                  " cannot be used: " + problem)
                     .c_str());
        else if (!HoldsGameFolders(ModFolder(mod, nullptr)))
            Tell(mod.c_str(), 0, true,
                 "the mod folder holds none of the game's folders (img, se, bgm, csv, mapdat, "
                 "blockmat, lang)");
    }
    // A language folder that leads out of its folder is not laid (the game says so and plays on).
    std::vector<std::string> owners = mods;
    owners.push_back(KitDataFolder());
    std::string folder;
    for (const std::string& owner : owners)
        if (LanguageFolderOf(owner, language, &folder) == LanguageFolderOutside)
            Tell(folder.c_str(), 0, false,
                 "the language folder leads out of its folder: it is not laid over the data");
    LayDataFolders(mods, language, [](const std::string&) {});
    // What the game passes over in the folders laid: links out, pipes, links to nothing.
    for (int i = 0; i < KitDataLayerCount(); i++)
        for (const GameFile& file : GameFilesOf(KitDataLayer(i)))
            if (file.kind != GameFilePlain)
                Tell((std::string(KitDataLayer(i)) + "/" + file.path).c_str(), 0, false,
                     GameFileKindWords(file.kind));
}

} // namespace

int CheckDataFolder(const std::string& folder, const char* program,
                    const std::vector<std::string>& mods, const std::string& language) {
    if (!folder.empty())
        ChooseDataFolder(folder);
    if (!DataFolderThere(program, false))
        return ExitFailed;
    SpeakLanguage(language, mods, TellLanguageProblem);
    Errors = Warnings = 0;
    ToldFiles.clear();
    CheckMods(mods, LanguageInForce);
    ListenToDataProblems(Tell);
    KitHostListenToLoadProblems(TellLoadProblem);
    KitHostSetHeadless(1);
    KitHostQuietDebugLog(1);
    if (KitInit() != 0) {
        fprintf(stderr, "%s: the check could not start the kit\n", program);
        return ExitFailed;
    }
    ForgetPlayerImages();
    LoadStartUpResources();
    InitFontAndColours(); // the story's rows measured in the game's font
    for (int stage = 0; stage < StageCount; stage++) {
        char path[32];
        for (const char* list : {"stage", "item"}) {
            snprintf(path, sizeof path, "dat/csv/%s%d.csv", list, stage);
            TextFileThere(path);
        }
        CheckStage(stage);
    }
    for (const StoryScriptFile& s : StoryScripts) {
        char path[32];
        snprintf(path, sizeof path, "dat/csv/%d_%d.csv", s.stage, (int)s.part);
        CheckScript(path, s.stage, s.part);
    }
    for (int track = 0; track < MusicTrackCount; track++)
        for (int n = 0; n < MusicTracks[track].count; n++) {
            LoadMusic((MusicTrack)track, n);
            KitDeleteSound(Music.handle);
        }
    KitEnd();
    ListenToDataProblems(nullptr);
    KitHostListenToLoadProblems(nullptr);
    if (Errors + Warnings == 0)
        printf("%s: the data in %s has no problem\n", program, ShownText(KitDataFolder()).c_str());
    else
        printf("%s: %d error%s and %d warning%s in %s\n", program, Errors, Errors == 1 ? "" : "s",
               Warnings, Warnings == 1 ? "" : "s", ShownText(KitDataFolder()).c_str());
    return Errors > 0 ? ExitFailed : ExitDone;
}
