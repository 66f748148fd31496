/*
 * Reads a comma-separated list byte by byte into a table that its ListFormat describes by offsets,
 * so one reader serves different entry types. ReadListFile clears the table, passes over two
 * header lines, then collects bytes into a field and hands each finished field to StoreField,
 * which converts it and copies it into the entry. Bad fields are noted in the report and reading
 * goes on, so the table can hold values from them.
 */
#include "data/list_file.h"

#include "kit/kit.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int MaxEntryLines = 256;
// One array serves every list, so ListEntryLine must be asked before the next list is read.
int EntryLines[MaxEntryLines]; // the line each entry of the last list read began on

// The field's number by the reader given; what the reader cannot take is noted as not being
// "what" (a whole number, a finite number).
template <typename T>
T Number(bool (*read)(const char*, T*), const char* what, DataReport* report, int entry, int field,
         const char* text) {
    // Needs no initial value because both readers store one even when they refuse the text: "12x"
    // is noted and still yields 12.
    T value;
    if (!read(text, &value)) {
        char shown[20];
        NoteDataProblem(report, "entry %d field %d is not %s: \"%s\"", entry, field, what,
                        ShownText(text, shown, sizeof shown));
    }
    return value;
}

int WholeNumber(DataReport* report, int entry, int field, const char* text) {
    return Number(ReadWholeNumber, "a whole number", report, entry, field, text);
}

double RealNumber(DataReport* report, int entry, int field, const char* text) {
    return Number(ReadRealNumber, "a finite number", report, entry, field, text);
}

void ClearEntries(const ListFormat& format) {
    memset(format.entries, 0, format.entrySize * (size_t)format.maxEntries);
    // Written after the memset, which would leave every entry naming slot 0.
    const int noSlot = -1;
    for (int i = 0; i < format.maxEntries; i++)
        memcpy((char*)format.entries + i * format.entrySize + format.slotOffset, &noSlot,
               sizeof noSlot);
}

void StoreField(const ListFormat& format, int entry, int index, const char* text,
                DataReport* report) {
    const ListField& field = format.fields[index];
    char* e = (char*)format.entries + entry * format.entrySize;
    if (field.kind == ListWhole) {
        int value = WholeNumber(report, entry, index, text);
        memcpy(e + field.offset, &value, sizeof value);
        return;
    }
    double value = field.kind == ListWholeInDouble ? WholeNumber(report, entry, index, text)
                                                   : RealNumber(report, entry, index, text);
    // The earlier field must come first in file order, since its stored value is subtracted: with
    // 16 already stored, a field reading 300 is kept as 284.
    if (field.lessOffset != ListNoField) {
        double less;
        memcpy(&less, e + field.lessOffset, sizeof less);
        value -= less;
    }
    memcpy(e + field.offset, &value, sizeof value);
}

// A header line as it is skipped: whether it holds an entry's numbers (a number first, and as many
// commas as an entry has between its fields), which the list never reads.
struct HeaderLine {
    bool started = false, numberFirst = false, other = false;
    int commas = 0;
    void Take(int c) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            return;
        if (!started)
            numberFirst = isdigit(c) || c == '-' || c == '+' || c == '.';
        started = true;
        if (c == ',')
            commas++;
        else if (!isdigit(c) && c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E')
            other = true;
    }
    bool LooksLikeEntry(int fields) const {
        // An entry of five fields has four commas, so "1,2,3,4,5" matches, while a line of column
        // names already fails on its first letter.
        return numberFirst && !other && commas >= fields - 1;
    }
};

} // namespace

int ListEntryLine(int entry) {
    return entry >= 0 && entry < MaxEntryLines ? EntryLines[entry] : 0;
}

int ReadListFile(const char* path, const ListFormat& format, DataReport* report) {
    const int fieldsPerEntry = format.fieldsPerEntry, maxEntries = format.maxEntries;
    BeginDataReport(report, path);
    int file = KitFileOpen(path);
    if (file == 0) {
        KitDebugPrint("read error\n");
        return -1;
    }
    ClearEntries(format);
    int c = 0;
    HeaderLine header;
    for (int lineFeeds = 0; lineFeeds < 2;) {
        c = KitFileGetc(file);
        if (c == -1) {
            KitFileClose(file);
            NoteDataProblem(report, "it ends before its two header lines");
            // The table is already cleared, so the caller has an empty list here, not the previous
            // one.
            return 0;
        }
        header.Take(c);
        if (c == '\n') {
            lineFeeds++;
            report->line = lineFeeds;
            if (header.LooksLikeEntry(format.fieldsPerEntry))
                NoteDataWarning(report,
                                "the line looks like an entry, but the first two lines of a list "
                                "are never read: it is left out (keep two header lines above "
                                "the entries)");
            header = HeaderLine();
        }
    }
    report->line = 3;
    constexpr int FieldBytes = 64;
    char field[FieldBytes + 1];
    int length = 0, entry = 0, index = 0;
    bool split = false;
    while (entry < maxEntries) {
        c = KitFileGetc(file);
        if (c == -1) {
            if (index > 0 || length > 0) // the field in progress is lost
                NoteDataWarning(report,
                                "entry %d is left incomplete (%d of %d fields): the last "
                                "line needs its line feed",
                                entry, index, fieldsPerEntry);
            break;
        }
        if (c == '/') {
            // Only the bytes of this field go and index stays: with "10,20/x" the 20 is dropped
            // and the next line starts again at field 1.
            length = 0;
            do
                c = KitFileGetc(file);
            while (c != -1 && c != '\n');
            if (c == -1)
                break;
            report->line++;
            continue;
        }
        // A slash sets the length back to 0, so an entry whose first field was dropped gets the
        // line where it resumes.
        if (index == 0 && length == 0)
            EntryLines[entry < MaxEntryLines ? entry : MaxEntryLines - 1] = report->line;
        bool delimiter = c == ',' || c == '\n';
        if (!delimiter)
            field[length++] = (char)c;
        if (!delimiter && length < FieldBytes)
            continue;
        if (!delimiter && !split) {
            NoteDataProblem(report, "entry %d field %d is longer than %d bytes: it is split", entry,
                            index, FieldBytes);
            split = true;
        }
        // A delimiter with nothing before it still stores a field: a blank line uses one up, as 0
        // with a problem noted.
        field[length] = 0;
        StoreField(format, entry, index, field, report);
        // Counted after StoreField, so that a problem names the line the field stood on.
        if (c == '\n')
            report->line++;
        length = 0;
        if (++index == fieldsPerEntry) {
            index = 0;
            entry++;
        }
    }
    if (entry == maxEntries) {
        // Anything but blanks after the last entry the list has room for is not read.
        while ((c = KitFileGetc(file)) == ' ' || c == '\r' || c == '\n' || c == '\t') {
        }
        if (c != -1)
            NoteDataProblem(report, "more than %d entries: the rest is not read", maxEntries);
    }
    KitFileClose(file);
    // A partly read entry counts, its missing fields left as ClearEntries set them. When the table
    // is full the loop has ended with index 0, so the count stays within maxEntries.
    return index > 0 ? entry + 1 : entry;
}
