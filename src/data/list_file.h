// The comma-separated lists of enemies and items: two header lines, then fields of at most 64
// bytes ending at a comma or a line feed; a slash drops what the field has collected and skips
// to the next line, where the same field goes on; the end of the file drops the field in
// progress.
#pragma once

#include "data/data_report.h"

#include <cstddef>

// A field's number as the list format reads it: a whole number (atoi) kept in an int or in a
// double, or a real number (atof in single precision) kept in a double. A field that is not
// just a number, or one that does not fit, is noted in the report.
enum ListFieldKind { ListWhole, ListWholeInDouble, ListReal };

constexpr size_t ListNoField = (size_t)-1;

// One field of an entry, in file order: its kind and where the entry keeps it.
struct ListField {
    ListFieldKind kind;
    size_t offset;
    // A real field stored as its number less an earlier real field of the entry (an enemy's
    // place is written at its feet, kept at its centre); ListNoField: as read.
    size_t lessOffset;
};

// A list and the table its entries go to.
struct ListFormat {
    const ListField* fields;
    int fieldsPerEntry;
    void* entries;
    size_t entrySize;
    int maxEntries;
    size_t slotOffset; // an int set to -1 in every entry first: an entry not filled names no slot
};

// Reads the list into the format's table: once the file is open, every entry is cleared (its slot
// -1), then filled field by field. Returns the number of entries begun, or -1 (and "read error"
// on the debug log) when the file cannot be opened: the table then keeps the list in use. The
// report names the file; the caller ends it once it has looked at the entries too.
int ReadListFile(const char* path, const ListFormat& format, DataReport* report);

// The line of the last list read on which an entry began (0 when unknown).
int ListEntryLine(int entry);
