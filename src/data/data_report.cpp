/*
 * Gathers what goes wrong while one data file is read, and turns field text into numbers. A report
 * is reset by BeginDataReport, takes notes while the reader keeps its line current, and is printed
 * by EndDataReport, which stays silent without problems. Both kinds of note go through Note, which
 * also passes them to the one listener shared by all reports. The number readers know nothing of
 * reports: they return false and leave the noting to their caller.
 */
#include "data/data_report.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Only blanks and line-end bytes after the number.
bool RestIsBlank(const char* end) {
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        end++;
    return *end == 0;
}

DataProblemListener Listener;

} // namespace

void ListenToDataProblems(DataProblemListener listener) {
    Listener = listener;
}

void BeginDataReport(DataReport* report, const char* path) {
    snprintf(report->path, sizeof report->path, "%s", path);
    report->line = 0;
    report->problems = 0;
    report->firstLine = 0;
    report->first[0] = 0;
}

namespace {

// Only problems raise the count, and only the first is kept with its line; a warning goes to the
// listener and leaves the report as it was. The text sits in a local buffer, so a listener that
// wants it later must copy it.
void Note(DataReport* report, bool warning, const char* format, va_list args) {
    char what[160];
    vsnprintf(what, sizeof what, format, args);
    if (!warning && report->problems++ == 0) {
        snprintf(report->first, sizeof report->first, "%s", what);
        report->firstLine = report->line;
    }
    if (Listener)
        Listener(report->path, report->line, warning, what);
}

} // namespace

void NoteDataProblem(DataReport* report, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Note(report, false, format, args);
    va_end(args);
}

// Warnings are for the data check only: the game itself says nothing of them.
void NoteDataWarning(DataReport* report, const char* format, ...) {
    if (!Listener)
        return;
    va_list args;
    va_start(args, format);
    Note(report, true, format, args);
    va_end(args);
}

void EndDataReport(const DataReport* report) {
    if (report->problems == 0)
        return;
    // Named where the player finds it: the file of the mod or language folder it was read from.
    char shown[KitPathBytes];
    KitShownPath(report->path, shown, sizeof shown);
    if (report->firstLine > 0)
        KitDebugPrint("%s:%d: %d problem%s; the first: %s\n", shown, report->firstLine,
                      report->problems, report->problems == 1 ? "" : "s", report->first);
    else
        KitDebugPrint("%s: %d problem%s; the first: %s\n", shown, report->problems,
                      report->problems == 1 ? "" : "s", report->first);
}

const char* ShownText(const char* text, char* out, int outSize) {
    int n = 0;
    for (; text[n] && n < 16 && n < outSize - 1; n++) {
        unsigned char c = (unsigned char)text[n];
        out[n] = c >= 32 && c < 127 ? (char)c : '?';
    }
    out[n] = 0;
    return out;
}

bool ReadWholeNumber(const char* text, int* value) {
    char* end = nullptr;
    errno = 0;
    long v = strtol(text, &end, 10);
    // Where long has 64 bits, strtol takes 3000000000 without ERANGE, so the int limits are tested
    // too. The value is set even on failure: "12x" gives 12 and false.
    bool overflow = errno == ERANGE || v > INT_MAX || v < INT_MIN;
    *value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    return end != text && !overflow && RestIsBlank(end);
}

bool ReadRealNumber(const char* text, double* value) {
    char* end = nullptr;
    double v = strtod(text, &end);
    // Single precision, as the lists store it; beyond its range is infinite, not undefined.
    if (std::isfinite(v) && fabs(v) <= FLT_MAX)
        v = (double)(float)v;
    else if (!std::isnan(v))
        v = v > 0 ? INFINITY : -INFINITY;
    *value = v;
    // By now 1e39 has become infinity and is refused, while 1e-50 has become zero and passes.
    return end != text && std::isfinite(v) && RestIsBlank(end);
}
