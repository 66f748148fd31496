// The comma-separated lists of enemies and items: two header lines, then fields of at most 64
// bytes ending at a comma or a line feed; a slash drops what the field has collected and skips
// to the next line, where the same field goes on; the end of the file drops the field in
// progress.
#pragma once

// Called with each finished field: the entry's index, the field's index in it, its text.
typedef void (*ListFieldStore)(int entry, int field, const char* text);

// Reads the list; false (and "read error" on the debug log) when the file cannot be opened.
bool ReadListFile(const char* path, int fieldsPerEntry, int maxEntries, ListFieldStore store);
