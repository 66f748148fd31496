// Reading a story script: one line a record of two portraits and a line of Shift_JIS text.
#include "data/data_report.h"
#include "game_state/flow.h"
#include "story/key_words.h"
#include "story/story.h"
#include "story/story_paragraph.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool ScriptEverLoaded;
char LastMissingScript[32]; // the script last found missing, until one is read
StoryPart ScriptPartLoaded; // the part of the script in the table
bool ScriptInOtherLanguage;
bool ScriptInUtf8;
int ScriptRowCount;
int ScriptRowLine[ScriptCapacity];
bool (*ScriptFileInUtf8)(const char* path);

namespace {

// However long a field runs without its separator (a file of zeros, a damaged copy), no more of
// it is read than this, and the rest of the file is left: a script's reading is bounded whatever
// the file holds.
constexpr int FieldMostBytes = 4096;
bool GaveUp; // a field ran past FieldMostBytes: the script ends at the line before

// Whether the field has run too long (told once); reading stops there.
bool TooLongField(int read, DataReport* report) {
    if (read <= FieldMostBytes)
        return false;
    if (!GaveUp)
        NoteDataProblem(report,
                        "a field of more than %d bytes without its separator: the rest of the "
                        "file is not read",
                        FieldMostBytes);
    GaveUp = true;
    return true;
}

// The name: bytes up to the comma (only the first 49 kept); "/" skips to the next line.
void ReadName(int file, char* name, DataReport* report) {
    int n = 0, c, read = 0;
    bool tooLong = false;
    while (!GaveUp && (c = KitFileGetc(file)) != -1 && c != ',') {
        if (TooLongField(++read, report))
            break;
        if (c == '/') {
            while ((c = KitFileGetc(file)) != -1 && c != '\n' && !TooLongField(++read, report)) {
            }
            continue;
        }
        if (n < 49)
            name[n++] = (char)c;
        else
            tooLong = true;
    }
    name[n] = 0;
    if (tooLong)
        NoteDataProblem(report, "a name longer than 49 bytes: the rest is not shown");
}

// A one-digit field and its separator.
int ReadDigit(int file, DataReport* report) {
    int c = KitFileGetc(file);
    int separator = KitFileGetc(file);
    if (c < '0' || c > '9' || separator != ',')
        NoteDataProblem(report, "a one-digit field is not a digit and a comma");
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// A number of up to four bytes (a minus sign allowed), up to the next comma.
int ReadNumber(int file, DataReport* report) {
    char digits[5];
    int n = 0, c, read = 0;
    bool tooLong = false;
    while (!GaveUp && (c = KitFileGetc(file)) != -1 && c != ',' && c != '\n') {
        if (TooLongField(++read, report))
            break;
        if (n < 4)
            digits[n++] = (char)c;
        else
            tooLong = true;
    }
    digits[n] = 0;
    int value = 0;
    char* end = nullptr;
    long v = strtol(digits, &end, 10);
    if (end != digits)
        value = (int)v; // at most four bytes: it fits
    if (tooLong || end == digits || *end != 0)
        NoteDataProblem(report, "a position is not a number of up to four bytes");
    return value;
}

void ReadHalf(int file, DialogueLine& line, int k, DataReport* report) {
    line.character[k] = ReadDigit(file, report);
    line.visible[k] = ReadDigit(file, report);
    line.active[k] = ReadDigit(file, report);
    line.expression[k] = ReadDigit(file, report);
    line.x[k] = ReadNumber(file, report);
    line.y[k] = ReadNumber(file, report);
    if (line.character[k] >= CharacterCount)
        NoteDataProblem(report, "there is no character %d: the portrait is not drawn",
                        line.character[k]);
}

// The rest of a UTF-8 record, its paragraph, up to the line's end (CR LF or LF), laid out from
// DialogueScript[count] on; the rows after it.
int ReadParagraph(int file, int count, DataReport* report) {
    static char text[ParagraphBytes];
    int n = 0, c;
    bool tooLong = false;
    while ((c = KitFileGetc(file)) != -1 && c != '\n') {
        if (n < ParagraphBytes - 1)
            text[n++] = (char)c;
        else
            tooLong = true;
    }
    if (n > 0 && text[n - 1] == '\r')
        n--;
    text[n] = 0;
    if (tooLong)
        NoteDataProblem(report, "a paragraph longer than %d bytes: the rest is not shown",
                        ParagraphBytes - 1);
    return LayParagraph(text, count, report);
}

} // namespace

void LoadScript(StoryPart part) {
    char path[32];
    snprintf(path, sizeof path, "dat/csv/%d_%d.csv", StageIndex, (int)part);
    int file = KitFileOpen(path);
    if (file == 0) {
        // The table keeps the script before, which plays again from its start. With none read yet
        // the scene ends as a finished one would, at once: an empty table has no end, and the
        // story player would wait for ever.
        // The arena's scroll asks for its script every frame: a missing one is told once.
        if (strcmp(path, LastMissingScript) == 0)
            return;
        snprintf(LastMissingScript, sizeof LastMissingScript, "%s", path);
        KitDebugPrint("read error\n");
        if (ScriptEverLoaded) {
            KitDebugPrint("%s: missing, or not a plain file: the script before plays again\n",
                          path);
            return;
        }
        KitDebugPrint("%s: missing, or not a plain file: the scene ends at once\n", path);
        DialogueScript[0] = {};
        DialogueScript[0].text[0] = 'X';
        return;
    }
    ScriptEverLoaded = true;
    ScriptInUtf8 = ScriptFileInUtf8 && ScriptFileInUtf8(path);
    ScriptPartLoaded = part;
    ScriptInOtherLanguage = false;
    LastMissingScript[0] = 0;
    DataReport report;
    BeginDataReport(&report, path);
    int count = 0, fileLine = 0; // a UTF-8 record lays into rows: records and lines part
    GaveUp = false;
    while (!KitFileEof(file) && count < ScriptMaxLines) {
        DialogueLine& line = DialogueScript[count];
        report.line = ++fileLine;
        ReadName(file, line.name, &report);
        if (GaveUp)
            break; // the line cut short is not played
        ReadHalf(file, line, 0, &report);
        ReadHalf(file, line, 1, &report);
        if (GaveUp)
            break;
        if (ScriptInUtf8) {
            count = ReadParagraph(file, count, &report);
            continue;
        }
        int length = KitFileGets(line.text, sizeof line.text, file);
        if (length < 0)
            line.text[0] = 0;
        if (length >= (int)sizeof line.text - 1)
            NoteDataProblem(&report,
                            "the text is longer than %d bytes: it goes on as the next line",
                            (int)sizeof line.text - 1);
        else if (length > 0 && (int)strlen(line.text) < length)
            NoteDataProblem(&report, "the text holds a byte 0: it ends there");
        if (strchr(line.text, '{')) {
            char filled[sizeof line.text];
            FillKeyWordsShiftJis(line.text, filled, sizeof filled);
            memcpy(line.text, filled, sizeof filled);
        }
        count++;
    }
    report.line = 0;
    ScriptRowCount = count;
    if (count == ScriptMaxLines && !KitFileEof(file))
        NoteDataProblem(&report, "more than %d lines: the rest is not read", ScriptMaxLines);
    if (count == 0)
        NoteDataProblem(&report, "no lines");
    KitFileClose(file);
    EndDataReport(&report);
    // The end mark; nothing else of an earlier script shows through it.
    DialogueScript[count] = {};
    DialogueScript[count].text[0] = 'X';
}
