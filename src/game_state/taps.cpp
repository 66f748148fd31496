/*
 * Records the menu as it is drawn: TapMenu empties the list, TapEntryAt then appends to it, and
 * TapEntryUnder searches what was noted.
 */
#include "game_state/taps.h"

TapRecord Taps;

void ResetTaps() {
    Taps.kind = TapNothing;
    Taps.cursor = Taps.cursorColumn = 0;
    Taps.count = 0;
}

void TapMenu(TapMenuKind kind, int cursor, int cursorColumn) {
    Taps.kind = kind;
    Taps.cursor = cursor;
    Taps.cursorColumn = cursorColumn;
    Taps.count = 0;
}

void TapEntryAt(int x0, int y0, int x1, int y1, int index, int column, int valueX) {
    if (Taps.count >= TapEntryCapacity)
        return;
    Taps.entries[Taps.count++] = {(short)x0,    (short)y0,     (short)x1,    (short)y1,
                                  (short)index, (short)column, (short)valueX};
}

const TapEntry* TapEntryUnder(int x, int y) {
    for (int i = 0; i < Taps.count; i++) {
        const TapEntry& e = Taps.entries[i];
        // The right and bottom edges are outside, so touching entries share no point; where
        // entries overlap, the first noted wins.
        if (x >= e.x0 && x < e.x1 && y >= e.y0 && y < e.y1)
            return &e;
    }
    return nullptr;
}
