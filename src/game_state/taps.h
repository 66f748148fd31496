// What a tap on the picture can reach in the frame drawn last: the menu on the screen, where each
// of its entries is drawn and where its cursor stands. The menus and the story's box note it as
// they draw; it changes nothing of play. A touch screen's front end turns a tap on an entry into
// the keys a player would press to reach and choose it, so the game and its recordings see keys.
#pragma once

enum TapMenuKind {
    TapNothing, // nothing to tap in this frame
    TapList,    // a list of entries (the title, a pause menu): up and down, then confirm
    TapTable,   // the settings screen: rows (up and down) of columns (left and right)
    TapStory,   // the story's box: a tap turns the page, holding it fast-forwards
};

constexpr int TapEntryCapacity = 64;
constexpr int TapAnyColumn = -1; // an entry of a table's row that is no cell of a column

struct TapEntry {
    short x0, y0, x1, y1; // its rectangle on the 640 x 480 picture
    short index;          // its place in the cursor's order (rows, or entries)
    short column;         // its cell's column in a table's row, or TapAnyColumn
    // A row whose value left and right change: the middle of its value, whose arrows a tap
    // left and right of it is (a tap on the row's words, further left, confirms); 0: none.
    short valueX;
};

struct TapRecord {
    TapMenuKind kind;
    int cursor, cursorColumn; // where the cursor stands
    int count;
    TapEntry entries[TapEntryCapacity];
};

extern TapRecord Taps;

// A new frame: nothing to tap until something is drawn.
void ResetTaps();
// The menu drawn in this frame, with its cursor.
void TapMenu(TapMenuKind kind, int cursor, int cursorColumn);
// One of its entries (left out past the capacity).
void TapEntryAt(int x0, int y0, int x1, int y1, int index, int column, int valueX);
// The entry under a point of the picture, or null.
const TapEntry* TapEntryUnder(int x, int y);
