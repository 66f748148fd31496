// Story scenes: dialogue scripts with portraits, a text box and typed text.
#pragma once

#include "game_state/files.h"
#include "kit/kit.h"
#include "story/shift_jis.h"

struct DialogueLine {
    int character[2];
    int expression[2];
    int visible[2];
    int active[2];
    char name[50];  // Shift_JIS (UTF-8 in a script of UTF-8)
    char text[256]; // Shift_JIS or UTF-8 likewise, ending with "C" when the page ends after it
    int x[2];
    int y[2];
};

constexpr int ScriptCapacity = 100;
constexpr int ScriptMaxLines = ScriptCapacity - 1; // the record after the last line is the end mark
constexpr int CharacterCount = 7;                  // the characters with portraits
extern DialogueLine DialogueScript[ScriptCapacity];

struct PortraitSlot {
    int visible, active, mirror, character, expression, x, y;
};
extern PortraitSlot Portraits[2];

extern int CurrentLine;
extern int CharPos;
extern int CurrentRow;
extern char TypedRows[5][258];
extern ImageHandle PrologueBackground;
// A script has been read since the last reset (a missing one then leaves it to play again).
extern bool ScriptEverLoaded;
extern char LastMissingScript[32]; // told on the debug log once, until a script is read
extern StoryPart ScriptPartLoaded; // the part of the last script read
extern bool ScriptInOtherLanguage; // the language changed since it was read
// The script in the table is UTF-8: one record a row of the box as its text was laid out (a
// record of the file is a paragraph, broken into rows by their width), typed by width; it ends at
// its last row, whatever a row begins with. A Shift_JIS script is played byte for byte.
extern bool ScriptInUtf8;
extern int ScriptRowCount;                // the rows of a UTF-8 script
extern int ScriptRowLine[ScriptCapacity]; // the line of the file each row was laid from
// Whether the script at a "dat/..." path is UTF-8 (its language folder says so): the front end
// tells. Without it every script is Shift_JIS.
extern bool (*ScriptFileInUtf8)(const char* path);

void LoadStoryImages();
// Reads script part (0 prologue, 1 stage intro or epilogue, 2 boss intro, 3 after the boss) of
// the current stage. A script that cannot be read leaves the one before in the table; with none
// read yet, the scene ends at once.
void LoadScript(StoryPart part);
// Back to the start of a run: no script, no portraits, the pictures forgotten.
void ResetStoryState();
// The language changed: the story playing goes on in it from its next page (the same script of
// the new language's folders, at the page after the one shown).
void StoryLanguageChanged();
// Advances, draws and, at the end, writes nextScene to GameScene.
void RunScript(int nextScene);
