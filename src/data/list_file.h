// The comma-separated lists of enemies and items: two header lines, then fields of at most 64
// bytes ending at a comma or a line feed; a slash drops what the field has collected and skips
// to the next line, where the same field goes on; the end of the file drops the field in
// progress.
#pragma once

#include "data/data_report.h"

// Called with each finished field: the entry's index, the field's index in it, its text, and the
// report of the file for what is wrong with it.
typedef void (*ListFieldStore)(int entry, int field, const char* text, DataReport* report);

// Reads the list. Returns the number of entries begun, or -1 (and "read error" on the debug log)
// when the file cannot be opened. The report names the file; the caller ends it once it has
// looked at the entries too.
int ReadListFile(const char* path, int fieldsPerEntry, int maxEntries, ListFieldStore store,
                 DataReport* report);

// A field's number as the list format reads it (atoi, atof in single precision); a field that is
// not just a number, or one that does not fit, is noted in the report.
int ListWholeNumber(DataReport* report, int entry, int field, const char* text);
double ListRealNumber(DataReport* report, int entry, int field, const char* text);

// The line of the last list read on which an entry began (0 when unknown).
int ListEntryLine(int entry);
