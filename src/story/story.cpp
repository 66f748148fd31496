#include "story/story.h"

#include "data/data_report.h"
#include "game_state/shell.h"
#include "input/input.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>

DialogueLine DialogueScript[ScriptCapacity];
PortraitSlot Portraits[2];
int CurrentLine;
int CharPos;
int CurrentRow;
char TypedRows[5][258];
ImageHandle PrologueBackground = KitInvalidHandle;

namespace {

constexpr int CharacterCount = 7;
constexpr int ExpressionSlots = 8;
constexpr int MaxRows = 5;
constexpr int MaxLines = ScriptCapacity - 1; // the record after the last line is the end mark
ImageHandle PortraitImages[CharacterCount * ExpressionSlots];
ImageHandle TextBoxImage = KitInvalidHandle;

// --- The script file -------------------------------------------------------------------------

// The name: bytes up to the comma (only the first 49 kept); "/" skips to the next line.
void ReadName(int file, char* name, DataReport* report) {
    int n = 0, c;
    bool tooLong = false;
    while ((c = KitFileGetc(file)) != -1 && c != ',') {
        if (c == '/') {
            while ((c = KitFileGetc(file)) != -1 && c != '\n') {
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
    int n = 0, c;
    bool tooLong = false;
    while ((c = KitFileGetc(file)) != -1 && c != ',' && c != '\n') {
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

// --- Playing ----------------------------------------------------------------------------------

bool AtEndMark(int line) {
    return line >= MaxLines || DialogueScript[line].text[0] == 'X';
}

unsigned char ByteAt(int line, int pos) {
    if (line < 0 || line >= ScriptCapacity || pos < 0 || pos >= 255)
        return 0;
    return (unsigned char)DialogueScript[line].text[pos];
}

// Copies the character at P to the current row; a lone byte before the line's end is copied
// alone, so the end is seen next.
void TypeCharacter() {
    int row = CurrentRow < MaxRows ? CurrentRow : MaxRows - 1;
    int p = CharPos;
    char* out = TypedRows[row];
    out[p] = (char)ByteAt(CurrentLine, p);
    out[p + 1] = (char)ByteAt(CurrentLine, p + 1);
    out[p + 2] = 0;
    CharPos = out[p + 1] == 0 ? p + 1 : p + 2;
}

void NextLine() {
    CharPos = 0;
    CurrentLine += 1;
    CurrentRow += 1;
}

// The advance (and fast-forward) button: turns the page at its mark, else shows the whole page.
void Advance() {
    if (ByteAt(CurrentLine, CharPos) == 'C') {
        CharPos = 0;
        CurrentRow = 0;
        CurrentLine += 1;
        return;
    }
    // Completes the page; a last page without its mark stops at the end mark.
    while (!AtEndMark(CurrentLine) && ByteAt(CurrentLine, CharPos) != 'C') {
        if (ByteAt(CurrentLine, CharPos) == 0) {
            NextLine();
            if (AtEndMark(CurrentLine))
                break;
        }
        TypeCharacter();
    }
}

void DrawSjis(int x, int y, const char* sjis) {
    char utf8[768];
    ShiftJisToUtf8(sjis, utf8, sizeof utf8);
    if (utf8[0])
        KitDrawTextFont(x, y, ColourWhite, GameFont, "%s", utf8);
}

void DrawPortrait(const PortraitSlot& p) {
    if (p.character < 0 || p.character >= CharacterCount || p.expression < 0 ||
        p.expression >= ExpressionSlots)
        return;
    KitDrawRotatedInt(p.x, p.y, 1.0, 0,
                      PortraitImages[p.character * ExpressionSlots + p.expression], 1, p.mirror);
}

} // namespace

void ShiftJisToUtf8(const char* sjis, char* out, int outSize) {
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    out[0] = 0;
    if (cd == (iconv_t)-1 || outSize < 4)
        return;
    char* in = const_cast<char*>(sjis);
    size_t inLeft = strlen(sjis);
    char* o = out;
    size_t outLeft = (size_t)outSize - 1;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) != (size_t)-1)
            break;
        if (outLeft < 4)
            break;
        // A byte that is not Shift_JIS shows as "?".
        *o++ = '?';
        outLeft--;
        in++;
        inLeft--;
    }
    *o = 0;
}

bool ShiftJisIsValid(const char* sjis) {
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == (iconv_t)-1)
        return true;
    char out[1024];
    char* in = const_cast<char*>(sjis);
    size_t inLeft = strlen(sjis);
    char* o = out;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return iconv(cd, &in, &inLeft, &o, &outLeft) != (size_t)-1 && inLeft == 0;
}

void LoadStoryImages() {
    static const char* const names[CharacterCount] = {"pakuso", "wumo",    "dorvi", "bixo",
                                                      "pim",    "mosenda", "kelfia"};
    static const int expressions[CharacterCount] = {8, 4, 3, 4, 3, 7, 2};
    for (ImageHandle& h : PortraitImages)
        h = KitInvalidHandle;
    char path[64];
    for (int c = 0; c < CharacterCount; c++)
        for (int e = 0; e < expressions[c]; e++) {
            snprintf(path, sizeof path, "dat/img/adv/%s/%s_%02d.png", names[c], names[c], e + 1);
            PortraitImages[c * ExpressionSlots + e] = KitLoadImage(path);
        }
    TextBoxImage = KitLoadImage("dat/img/adv/adv_textbox.png");
    PrologueBackground = KitLoadImage("dat/img/adv/back1.jpg");
}

void LoadScript(int part) {
    char path[32];
    snprintf(path, sizeof path, "dat/csv/%d_%d.csv", StageIndex, part);
    int file = KitFileOpen(path);
    if (file == 0) {
        // A scene without its script ends as a finished one would, at once: with an empty table
        // the story player would wait for ever, and with the one before it would play that again.
        KitDebugPrint("read error\n");
        KitDebugPrint("%s: missing, or not a plain file: the scene ends at once\n", path);
        DialogueScript[0] = {};
        DialogueScript[0].text[0] = 'X';
        return;
    }
    DataReport report;
    BeginDataReport(&report, path);
    int count = 0;
    while (!KitFileEof(file) && count < MaxLines) {
        DialogueLine& line = DialogueScript[count];
        report.line = count + 1;
        ReadName(file, line.name, &report);
        ReadHalf(file, line, 0, &report);
        ReadHalf(file, line, 1, &report);
        int length = KitFileGets(line.text, sizeof line.text, file);
        if (length < 0)
            line.text[0] = 0;
        if (length >= (int)sizeof line.text - 1)
            NoteDataProblem(&report,
                            "the text is longer than %d bytes: it goes on as the next line",
                            (int)sizeof line.text - 1);
        else if (length > 0 && (int)strlen(line.text) < length)
            NoteDataProblem(&report, "the text holds a byte 0: it ends there");
        count++;
    }
    report.line = 0;
    if (count == MaxLines && !KitFileEof(file))
        NoteDataProblem(&report, "more than %d lines: the rest is not read", MaxLines);
    if (count == 0)
        NoteDataProblem(&report, "no lines");
    KitFileClose(file);
    EndDataReport(&report);
    // The end mark; nothing else of an earlier script shows through it.
    DialogueScript[count] = {};
    DialogueScript[count].text[0] = 'X';
}

void RunScript(int nextScene) {
    if (ConfirmPressed())
        Advance();
    if (RoleState(BtnModeChange) > 0)
        Advance();
    // Type one character.
    if (!AtEndMark(CurrentLine)) {
        unsigned char c = ByteAt(CurrentLine, CharPos);
        if (c == 0) {
            NextLine();
            TypedRows[CurrentRow < MaxRows ? CurrentRow : MaxRows - 1][0] = 0;
        } else if (c != 'C') {
            TypeCharacter();
        }
    }
    // Portraits: the speaker bright, the other dimmed.
    const DialogueLine& line =
        DialogueScript[CurrentLine < ScriptCapacity ? CurrentLine : MaxLines];
    for (int k = 0; k < 2; k++)
        Portraits[k] = {line.visible[k],    line.active[k], k == 0 ? 1 : 0, line.character[k],
                        line.expression[k], line.x[k],      line.y[k]};
    int b = ScreenBrightness;
    KitDrawBright(b, b, b);
    for (const PortraitSlot& p : Portraits) {
        if (p.visible != 1)
            continue;
        if (p.active == 1) {
            DrawPortrait(p);
        } else {
            KitDrawBright(123, 123, 123);
            DrawPortrait(p);
            KitDrawBright(255, 255, 255);
        }
    }
    KitDrawBright(255, 255, 255);
    KitBlendMode(KitBlendAlpha, 150);
    KitDrawQuadInt(40, 380, 600, 380, 600, 480, 40, 480, TextBoxImage, 1);
    KitBlendMode(KitBlendNone, 0);
    DrawSjis(50, 390, line.name);
    int rows = CurrentRow < MaxRows ? CurrentRow : MaxRows - 1;
    for (int i = 0; i <= rows; i++)
        DrawSjis(50, 410 + 20 * i, TypedRows[i]);
    if (line.text[0] == 'X') {
        GameScene = nextScene;
        CharPos = CurrentLine = CurrentRow = 0;
    }
}

void ResetStoryState() {
    memset(DialogueScript, 0, sizeof DialogueScript);
    memset(Portraits, 0, sizeof Portraits);
    CurrentLine = CharPos = CurrentRow = 0;
    memset(TypedRows, 0, sizeof TypedRows);
    PrologueBackground = TextBoxImage = KitInvalidHandle;
    for (ImageHandle& h : PortraitImages)
        h = KitInvalidHandle;
}
