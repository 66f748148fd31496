#include "story/story.h"

#include "game_state/flow.h"
#include "game_state/taps.h"
#include "input/input.h"
#include "story/story_layout.h"

#include <cstdio>
#include <cstring>

DialogueLine DialogueScript[ScriptCapacity];
PortraitSlot Portraits[2];
int CurrentLine;
int CharPos;
int CurrentRow;
char TypedRows[5][258];
ImageHandle PrologueBackground = KitInvalidHandle;

namespace {

constexpr int ExpressionSlots = 8;
constexpr int MaxRows = 5;
ImageHandle PortraitImages[CharacterCount * ExpressionSlots];
ImageHandle TextBoxImage = KitInvalidHandle;

// A Shift_JIS script ends at the first line that begins with "X" (the end mark its reader
// writes after the last); a UTF-8 one after its last row.
bool AtEndMark(int line) {
    if (ScriptInUtf8)
        return line >= ScriptRowCount || line >= ScriptMaxLines;
    return line >= ScriptMaxLines || DialogueScript[line].text[0] == 'X';
}

unsigned char ByteAt(int line, int pos) {
    if (line < 0 || line >= ScriptCapacity || pos < 0 || pos >= 255)
        return 0;
    return (unsigned char)DialogueScript[line].text[pos];
}

// The page mark: in Shift_JIS a "C" where a character begins, in UTF-8 the row's last byte.
bool AtPageMark(int line, int pos) {
    return ByteAt(line, pos) == 'C' && (!ScriptInUtf8 || ByteAt(line, pos + 1) == 0);
}

// A UTF-8 row is typed by width: a wide character a frame, or two narrow ones.
void TypeUtf8Characters(char* out) {
    const char* text = DialogueScript[CurrentLine].text;
    size_t end = strlen(text);
    if (end > 0 && text[end - 1] == 'C')
        end--;
    if ((size_t)CharPos >= end)
        return; // at the mark or the row's end: the player sees them next
    size_t to = TypedStepEnd(text, (size_t)CharPos, end);
    memcpy(out + CharPos, text + CharPos, to - (size_t)CharPos);
    out[to] = 0;
    CharPos = (int)to;
}

// Copies the character at P to the current row; a lone byte before the line's end is copied
// alone, so the end is seen next.
void TypeCharacter() {
    int row = CurrentRow < MaxRows ? CurrentRow : MaxRows - 1;
    int p = CharPos;
    char* out = TypedRows[row];
    if (ScriptInUtf8) {
        TypeUtf8Characters(out);
        return;
    }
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

// The pages that end before line (their marks counted).
int PagesBefore(int line) {
    int pages = 0;
    for (int i = 0; i < line && !AtEndMark(i); i++) {
        size_t n = strlen(DialogueScript[i].text);
        pages += n > 0 && DialogueScript[i].text[n - 1] == 'C';
    }
    return pages;
}

// The first line after that many pages (the end mark when the script has fewer).
int LineAfterPages(int pages) {
    int line = 0;
    for (; pages > 0 && !AtEndMark(line); line++) {
        size_t n = strlen(DialogueScript[line].text);
        pages -= n > 0 && DialogueScript[line].text[n - 1] == 'C';
    }
    return line;
}

// The script read again in the language now in force, at the same page.
void ReadScriptAgainAt(int line) {
    ScriptInOtherLanguage = false;
    int pages = PagesBefore(line);
    LoadScript(ScriptPartLoaded);
    CurrentLine = LineAfterPages(pages);
}

// The advance (and fast-forward) button: turns the page at its mark, else shows the whole page.
void Advance() {
    if (AtPageMark(CurrentLine, CharPos)) {
        CharPos = 0;
        CurrentRow = 0;
        CurrentLine += 1;
        if (ScriptInOtherLanguage)
            ReadScriptAgainAt(CurrentLine);
        return;
    }
    // Completes the page; a last page without its mark stops at the end mark.
    while (!AtEndMark(CurrentLine) && !AtPageMark(CurrentLine, CharPos)) {
        if (ByteAt(CurrentLine, CharPos) == 0) {
            NextLine();
            if (AtEndMark(CurrentLine))
                break;
        }
        TypeCharacter();
    }
}

void DrawStoryText(int x, int y, const char* text) {
    char utf8[768];
    if (!ScriptInUtf8) {
        ShiftJisToUtf8(text, utf8, sizeof utf8);
        text = utf8;
    }
    if (text[0])
        KitDrawTextFont(x, y, ColourWhite, GameFont, "%s", text);
}

void DrawPortrait(const PortraitSlot& p) {
    // A script digit goes up to 9: without this check character 0 with expression 8 would give
    // index 8, the first picture of character 1.
    if (p.character < 0 || p.character >= CharacterCount || p.expression < 0 ||
        p.expression >= ExpressionSlots)
        return;
    KitDrawRotatedInt(p.x, p.y, 1.0, 0,
                      PortraitImages[p.character * ExpressionSlots + p.expression], 1, p.mirror);
}

} // namespace

void LoadStoryImages() {
    static const char* const names[CharacterCount] = {"pakuso", "wumo",    "dorvi", "bixo",
                                                      "pim",    "mosenda", "kelfia"};
    // Pictures per character. Files count from 1 and slots from 0, so expression 0 is "_01"; slots
    // past the count keep the invalid handle.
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
        } else if (!AtPageMark(CurrentLine, CharPos)) {
            TypeCharacter();
        }
    }
    // Portraits: the speaker bright, the other dimmed.
    const DialogueLine& line =
        DialogueScript[CurrentLine < ScriptCapacity ? CurrentLine : ScriptMaxLines];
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
    TapMenu(TapStory, 0, 0);
    TapEntryAt(40, 380, 600, 480, 0, 0, 0);
    DrawStoryText(50, 390, line.name);
    int rows = CurrentRow < MaxRows ? CurrentRow : MaxRows - 1;
    for (int i = 0; i <= rows; i++)
        DrawStoryText(50, 410 + 20 * i, TypedRows[i]);
    if (ScriptInUtf8 ? AtEndMark(CurrentLine) : line.text[0] == 'X') {
        GameScene = nextScene;
        CharPos = CurrentLine = CurrentRow = 0;
    }
}

void StoryLanguageChanged() {
    ScriptInOtherLanguage = ScriptEverLoaded;
}

void ResetStoryState() {
    memset(DialogueScript, 0, sizeof DialogueScript);
    ScriptEverLoaded = ScriptInOtherLanguage = ScriptInUtf8 = false;
    ScriptRowCount = 0;
    ScriptPartLoaded = StoryPrologue;
    LastMissingScript[0] = 0;
    memset(Portraits, 0, sizeof Portraits);
    CurrentLine = CharPos = CurrentRow = 0;
    memset(TypedRows, 0, sizeof TypedRows);
    PrologueBackground = TextBoxImage = KitInvalidHandle;
    for (ImageHandle& h : PortraitImages)
        h = KitInvalidHandle;
}
