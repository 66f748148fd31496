// Problems found in a data file while it is read (numbers that do not fit, fields that are not
// numbers, lines too long, values outside their tables): counted as the file is read, then told
// in one debug-log line that names the file and the first problem. The game goes on with what it
// could read.
#pragma once

#include "kit/kit.h"

struct DataReport {
    char path[64];
    int line; // the line the reader is at (1 the first), 0 when lines do not apply
    int problems;
    int firstLine;
    char first[160];
};

void BeginDataReport(DataReport* report, const char* path);
void NoteDataProblem(DataReport* report, const char* format, ...) KIT_PRINTF(2, 3);
// Something that works but looks unintended: told by the data check only.
void NoteDataWarning(DataReport* report, const char* format, ...) KIT_PRINTF(2, 3);

// The data check listens to every problem and warning (not only the first) with its line.
typedef void (*DataProblemListener)(const char* path, int line, bool warning, const char* what);
void ListenToDataProblems(DataProblemListener listener);
// Writes the line when there was a problem: "PATH[:LINE]: N problem(s); the first: ...".
void EndDataReport(const DataReport* report);

// The text as it may be shown: printable ASCII kept, every other byte "?", at most 16 bytes.
const char* ShownText(const char* text, char* out, int outSize);

// A whole number as atoi reads it (leading blanks, a sign, digits; what follows is ignored), but
// one beyond the range of an int is held at the int's limit. False when the text holds more than
// the number (other than trailing blanks and a carriage return), holds no digit, or overflowed.
bool ReadWholeNumber(const char* text, int* value);
// A real number as atof reads it, then as single precision (the lists store singles); false when
// the text is not just a number or the number is not finite in single precision.
bool ReadRealNumber(const char* text, double* value);
