/*
 * Turns one script record into table records, one for each row of its paragraph. LoadScript has
 * already read the speaker and portraits into DialogueScript[count]; they are copied to each row,
 * and the next record goes at the returned count. Key words are filled in before the layout, so
 * the final text is measured.
 */
#include "story/story_paragraph.h"

#include "game_state/flow.h"
#include "story/key_words.h"
#include "story/script_check.h"
#include "story/story.h"
#include "story/story_layout.h"

#include <cstring>

namespace {

int MeasureRow(const char* text, size_t n, void*) {
    return KitTextWidthFont(GameFont, "%.*s", (int)n, text);
}

// The longest start of the text that ends on a whole character and keeps within the bytes.
size_t WholeCharacters(const char* text, size_t n, size_t most) {
    if (n <= most)
        return n;
    // text[most] is the first byte left out; while it continues a character, the cut moves back.
    // With three-byte characters, most 4 gives 3.
    while (most > 0 && ((unsigned char)text[most] & 0xC0) == 0x80)
        most--;
    return most;
}

} // namespace

int LayParagraph(const char* paragraph, int count, DataReport* report) {
    constexpr int MaxParagraphRows = 16;
    DialogueLine head = DialogueScript[count];
    if (count == 0 && strncmp(head.name, "\xEF\xBB\xBF", 3) == 0) // a byte-order mark
        memmove(head.name, head.name + 3, sizeof head.name - 3);
    char filled[ParagraphBytes];
    FillKeyWords(paragraph, filled, sizeof filled);
    size_t n = strlen(filled);
    // The mark is cut off so that it takes no width, and goes back on the last row only.
    bool pageEnds = n > 0 && filled[n - 1] == 'C';
    if (pageEnds)
        filled[--n] = 0;
    size_t starts[MaxParagraphRows], ends[MaxParagraphRows];
    int rows =
        LayOutRows(filled, n, StoryRowWidth, MeasureRow, nullptr, starts, ends, MaxParagraphRows);
    if (rows == 0) { // an empty paragraph is an empty row
        starts[0] = ends[0] = 0;
        rows = 1;
    }
    for (int r = 0; r < rows; r++) {
        if (count >= ScriptMaxLines) {
            NoteDataProblem(report, "more than %d rows: the rest is not read", ScriptMaxLines);
            return count;
        }
        ScriptRowLine[count] = report->line;
        DialogueLine& line = DialogueScript[count++];
        line = head;
        // Two bytes stay free for the page mark and the closing zero.
        size_t length =
            WholeCharacters(filled + starts[r], ends[r] - starts[r], sizeof line.text - 2);
        memcpy(line.text, filled + starts[r], length);
        line.text[length] = 0;
        if (pageEnds && r == rows - 1)
            strcat(line.text, "C");
    }
    return count;
}
