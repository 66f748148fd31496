// The headless driver's per-frame trace: one JSON object per line.
#pragma once

#include <cstdio>

// Writers of JSON values (keys are written with a leading comma unless first).
struct JsonOut {
    FILE* file;
    bool first; // no comma before the next key
};

void JsonBeginObject(JsonOut* out);
void JsonEndObject(JsonOut* out);
void JsonKey(JsonOut* out, const char* key);
void JsonInt(JsonOut* out, const char* key, long long value);
void JsonDouble(JsonOut* out, const char* key, double value);
void JsonString(JsonOut* out, const char* key, const char* value);
void JsonRawString(FILE* file, const char* value);

// Writes the trace line of the frame that just ended, whose work was the scene sceneRan.
void WriteTraceFrame(FILE* file, int frame, int sceneRan);
