#include "front/recording.h"

#include "front/game_files.h"
#include "front/input_script.h"
#include "front/options.h"
#include "input/bindings.h"
#include "input/input.h"
#include "kit/kit.h"
#include "kit/kit_data_path.h"
#include "kit/kit_file_stamp.h"
#include "kit/kit_machine.h"
#include "kit/words.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int FlushEveryFrames = 60;
// The keys the game reads: those of the roles by default and the confirm keys of the menus,
// then any other key the roles have in force (at most 18 keys and the 16 pad buttons: a bit each).
// The window's losing the focus is kept as a key too: it can open the pause menu.
const int UsualKeys[] = {ScanLeft,  ScanUp,       ScanRight,     ScanDown, ScanZ,
                         ScanX,     ScanLeftCtrl, ScanLeftShift, ScanEsc,  ScanEnter,
                         ScanSpace, ScanPadEnter, ScanFocusLost};
constexpr int MaxRecordedKeys = 13 + RoleCount * KeysPerRole;
static_assert(MaxRecordedKeys <= 32, "a bit of a held word each");
// A recording being made: into its file (--record), or kept in memory for a crash report.
struct RecordingRecord {
    FILE* file = nullptr;
    std::string path;
    bool writeFailed = false;
    int keys[MaxRecordedKeys] = {}; // the keys it keeps, a bit each in a frame's held word
    int keyCount = 0;
    int runFirst = -1; // the first frame of the run of identical frames being written
    int lastFrame = -1;
    unsigned long long runHeld = 0; // what is held in that run (Held)
};
RecordingRecord Rec;

// The session kept for a crash report: its text in a block of its own, filled as the file's is
// written (a day of play, about 5 million frames, takes some 10 MB at a change of keys every few
// frames; past the block's end nothing more is kept). Only the pages written are ever in memory.
// The crash handler reads what is published in `used` and the run in progress.
constexpr size_t KeptBytes = 32u << 20;
char KeptText[KeptBytes];
std::atomic<size_t> KeptUsed{0};
bool KeptFull = false;
RecordingRecord Kept;
bool Keeping = false;

void ChooseRecordedKeys(RecordingRecord* rec) {
    rec->keyCount = 0;
    auto add = [rec](int code) {
        for (int i = 0; i < rec->keyCount; i++)
            if (rec->keys[i] == code)
                return;
        rec->keys[rec->keyCount++] = code;
    };
    for (int code : UsualKeys)
        add(code);
    for (int role = 0; role < RoleCount; role++)
        for (int code : BindingsInForce.keys[role])
            if (code > 0)
                add(code);
}

RecordingProblemListener ProblemListener;

// What is held: bit k for rec.keys[k]; the pad's buttons go in a word of their own.
unsigned long long Held(const RecordingRecord& rec, const char* keys256, int padBits) {
    unsigned long long held = (unsigned long long)(padBits & 0xFFFF) << 32;
    for (int k = 0; k < rec.keyCount; k++)
        if (keys256[rec.keys[k]] == 1)
            held |= 1ull << k;
    return held;
}

// Text without the C library's formatting, which a signal handler may not use.
size_t PutText(char* out, const char* text) {
    size_t n = strlen(text);
    memcpy(out, text, n);
    return n;
}
size_t PutNumber(char* out, unsigned value) {
    char digits[10];
    size_t n = 0;
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value);
    for (size_t i = 0; i < n; i++)
        out[i] = digits[n - 1 - i];
    return n;
}

// One line, "FIRST[-LAST] KEY,KEY,...\n"; out holds RunLineBytes (every key and button named).
constexpr size_t RunLineBytes = 24 + (MaxRecordedKeys + 16) * 24;
size_t FormatRun(char* out, const RecordingRecord& rec, int first, int last,
                 unsigned long long held) {
    size_t n = PutNumber(out, (unsigned)first);
    if (last != first) {
        out[n++] = '-';
        n += PutNumber(out + n, (unsigned)last);
    }
    out[n++] = ' ';
    const char* comma = "";
    for (int k = 0; k < rec.keyCount; k++) {
        const char* name = ScanCodeName(rec.keys[k]);
        if ((held & (1ull << k)) && name) {
            n += PutText(out + n, comma);
            n += PutText(out + n, name);
            comma = ",";
        }
    }
    for (unsigned b = 0; b < 16; b++)
        if (held & (1ull << (32 + b))) {
            n += PutText(out + n, comma);
            n += PutText(out + n, "pad");
            n += PutNumber(out + n, b);
            comma = ",";
        }
    out[n++] = '\n';
    return n;
}

void Put(RecordingRecord* rec, const char* text, size_t n) {
    if (rec->file) {
        fwrite(text, 1, n, rec->file);
        return;
    }
    size_t used = KeptUsed.load(std::memory_order_relaxed);
    if (KeptFull || n > KeptBytes - used) {
        KeptFull = true;
        return;
    }
    memcpy(KeptText + used, text, n);
    KeptUsed.store(used + n, std::memory_order_release); // the handler sees whole lines only
}

void WriteRun(RecordingRecord* rec, int last) {
    if (rec->runFirst < 0 || rec->runHeld == 0)
        return;
    char line[RunLineBytes];
    Put(rec, line, FormatRun(line, *rec, rec->runFirst, last, rec->runHeld));
}

uint64_t Fnv(uint64_t h, const char* bytes, size_t n) {
    for (size_t i = 0; i < n; i++)
        h = (h ^ (unsigned char)bytes[i]) * 1099511628211ull;
    return h;
}

// A write that did not reach the file (ENOSPC shows at the latest when flushing).
void CheckWrites() {
    if (Rec.writeFailed || !ferror(Rec.file))
        return;
    Rec.writeFailed = true;
    std::string what = "cannot write the recording " + Rec.path + ": " + strerror(errno) +
                       "; the game plays on without recording";
    if (ProblemListener)
        ProblemListener(what.c_str());
}

} // namespace

void ListenToRecordingProblems(RecordingProblemListener listener) {
    ProblemListener = listener;
}

namespace {

std::string HeaderText(const RecordingHeader& header) {
    char line[256];
    snprintf(line, sizeof line, "# pakuso recording 1\n# game %s\n# seed %u\n# data %s\n",
             GameVersion(), header.seed, header.dataDigest.c_str());
    std::string text = line;
    if (header.startStage >= 0) {
        snprintf(line, sizeof line, "# %s %d\n", header.startAtBoss ? "start-boss" : "start",
                 header.startStage);
        text += line;
    }
    if (header.language != LanguageCode(DataLanguage))
        text += "# language " + header.language + "\n";
    if (!header.mods.empty()) {
        std::string mods;
        for (const std::string& mod : header.mods)
            mods += (mods.empty() ? "" : ", ") + ShownQuote(mod);
        text += "# mods " + mods + "\n";
    }
    return text + "# map " + BindingsWords(BindingsInForce) + "\n";
}

void RecordInto(RecordingRecord* rec, int frame, const char* keys256, int padBits) {
    unsigned long long held = Held(*rec, keys256, padBits);
    if (rec->runFirst < 0 || held != rec->runHeld) {
        WriteRun(rec, frame - 1);
        rec->runFirst = frame;
        rec->runHeld = held;
    }
    rec->lastFrame = frame;
}

// The run in progress, and the frame in progress with the keys it read (into line).
void WriteRunsTo(int frame, const char* keys256, int padBits, char* line) {
    unsigned long long held = Held(Kept, keys256, padBits);
    int first = Kept.runFirst, last = Kept.lastFrame;
    if (first >= 0 && held == Kept.runHeld && last == frame - 1) {
        if (held != 0)
            KitCrashWrite(line, FormatRun(line, Kept, first, frame, held));
    } else {
        if (first >= 0 && Kept.runHeld != 0)
            KitCrashWrite(line, FormatRun(line, Kept, first, last, Kept.runHeld));
        if (held != 0)
            KitCrashWrite(line, FormatRun(line, Kept, frame, frame, held));
    }
}

} // namespace

bool StartRecording(const std::string& path, const RecordingHeader& header, std::string* error) {
    FILE* file = KitOpenFile(path.c_str(), "wb"); // the same bytes on every system
    if (!file) {
        *error = "cannot write " + path + ": " + strerror(errno);
        return false;
    }
    Rec = {};
    Rec.file = file;
    Rec.path = path;
    std::string text = HeaderText(header);
    Put(&Rec, text.data(), text.size());
    ChooseRecordedKeys(&Rec);
    fflush(Rec.file);
    CheckWrites();
    return true;
}

void KeepSession(const RecordingHeader& header) {
    Kept = {};
    KeptUsed.store(0);
    KeptFull = false;
    // Marked as a crash report's: one cut before its crash line is told from a recording.
    std::string text = HeaderText(header) + "# report crash\n";
    Put(&Kept, text.data(), text.size());
    ChooseRecordedKeys(&Kept);
    Keeping = true;
}

void RecordFrame(int frame, const char* keys256, int padBits) {
    if (Keeping)
        RecordInto(&Kept, frame, keys256, padBits);
    if (!Rec.file || Rec.writeFailed)
        return;
    RecordInto(&Rec, frame, keys256, padBits);
    if ((frame + 1) % FlushEveryFrames == 0) {
        // Everything up to this frame on disk: the run goes on in a line of its own.
        WriteRun(&Rec, frame);
        Rec.runFirst = -1;
        fflush(Rec.file);
        CheckWrites();
    }
}

void WriteKeptSession(int frame, const char* keys256, int padBits, const char* crash) {
    if (!Keeping)
        return;
    KitCrashWrite(KeptText, KeptUsed.load(std::memory_order_acquire));
    char line[RunLineBytes];
    int frames = KeptFull ? Kept.lastFrame + 1 : frame + 1; // a full memory stopped before
    if (!KeptFull)
        WriteRunsTo(frame, keys256, padBits, line);
    size_t n = PutText(line, "# frames ");
    n += PutNumber(line + n, (unsigned)frames);
    n += PutText(line + n, "\n# crash ");
    n += PutText(line + n, crash);
    n += PutText(line + n, " frame ");
    n += PutNumber(line + n, (unsigned)frame);
    line[n++] = '\n';
    KitCrashWrite(line, n);
}
bool EndRecording() {
    if (!Rec.file)
        return true;
    if (!Rec.writeFailed) {
        WriteRun(&Rec, Rec.lastFrame);
        fprintf(Rec.file, "# frames %d\n", Rec.lastFrame + 1);
        fflush(Rec.file);
        CheckWrites();
    }
    if (fclose(Rec.file) != 0 && !Rec.writeFailed) {
        Rec.writeFailed = true;
        std::string what = "cannot write the recording " + Rec.path + ": " + strerror(errno);
        if (ProblemListener)
            ProblemListener(what.c_str());
    }
    Rec.file = nullptr;
    return !Rec.writeFailed;
}

bool Recording() {
    return Rec.file != nullptr;
}

bool KeepingSession() {
    return Keeping;
}

std::string DataFolderDigest(const std::string& folder) {
    // The files the game may read, each as far as the game would (the largest file it takes).
    constexpr long long MaxFileBytes = 64LL << 20;
    std::vector<std::string> files;
    for (const GameFile& file : GameFilesOf(folder))
        if (file.kind == GameFilePlain)
            files.push_back(file.path);
    std::sort(files.begin(), files.end());
    uint64_t h = 14695981039346656037ull;
    std::vector<unsigned char> bytes;
    for (const std::string& rel : files) {
        h = Fnv(h, rel.c_str(), rel.size() + 1);
        // Read as the game reads a file: what is opened is checked, a file swapped for a pipe or
        // a link out since the walk is not read.
        std::string path = folder + "/" + rel;
        if (KitReadWholeDataFile(path.c_str(), folder.c_str(), 0, MaxFileBytes, &bytes) ==
            KitReadWhole)
            h = Fnv(h, (const char*)bytes.data(), bytes.size());
    }
    char text[17];
    snprintf(text, sizeof text, "%016llx", (unsigned long long)h);
    return text;
}

std::string DataViewDigest() {
    std::string digest = DataFolderDigest(KitDataFolder());
    if (KitDataLayerCount() == 0)
        return digest;
    uint64_t h = Fnv(14695981039346656037ull, digest.c_str(), digest.size());
    for (int i = 0; i < KitDataLayerCount(); i++) {
        std::string layer = DataFolderDigest(KitDataLayer(i));
        h = Fnv(h, layer.c_str(), layer.size());
    }
    char text[17];
    snprintf(text, sizeof text, "%016llx", (unsigned long long)h);
    return text;
}
