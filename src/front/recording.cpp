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
// The recording being made.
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

void ChooseRecordedKeys() {
    Rec.keyCount = 0;
    auto add = [](int code) {
        for (int i = 0; i < Rec.keyCount; i++)
            if (Rec.keys[i] == code)
                return;
        Rec.keys[Rec.keyCount++] = code;
    };
    for (int code : UsualKeys)
        add(code);
    for (int role = 0; role < RoleCount; role++)
        for (int code : BindingsInForce.keys[role])
            if (code > 0)
                add(code);
}

RecordingProblemListener ProblemListener;

// What is held: bit k for Rec.keys[k]; the pad's buttons go in a word of their own.
unsigned long long Held(const char* keys256, int padBits) {
    unsigned long long held = (unsigned long long)(padBits & 0xFFFF) << 32;
    for (int k = 0; k < Rec.keyCount; k++)
        if (keys256[Rec.keys[k]] == 1)
            held |= 1ull << k;
    return held;
}

void WriteRun(int last) {
    if (Rec.runFirst < 0 || Rec.runHeld == 0)
        return;
    if (last == Rec.runFirst)
        fprintf(Rec.file, "%d ", Rec.runFirst);
    else
        fprintf(Rec.file, "%d-%d ", Rec.runFirst, last);
    const char* comma = "";
    for (int k = 0; k < Rec.keyCount; k++)
        if (Rec.runHeld & (1ull << k)) {
            fprintf(Rec.file, "%s%s", comma, ScanCodeName(Rec.keys[k]));
            comma = ",";
        }
    for (int b = 0; b < 16; b++)
        if (Rec.runHeld & (1ull << (32 + b))) {
            fprintf(Rec.file, "%spad%d", comma, b);
            comma = ",";
        }
    fputc('\n', Rec.file);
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

bool StartRecording(const std::string& path, const RecordingHeader& header, std::string* error) {
    FILE* file = KitOpenFile(path.c_str(), "wb"); // the same bytes on every system
    if (!file) {
        *error = "cannot write " + path + ": " + strerror(errno);
        return false;
    }
    Rec = {};
    Rec.file = file;
    Rec.path = path;
    fprintf(Rec.file, "# pakuso recording 1\n# game %s\n# seed %u\n# data %s\n", GameVersion(),
            header.seed, header.dataDigest.c_str());
    if (header.startStage >= 0)
        fprintf(Rec.file, "# %s %d\n", header.startAtBoss ? "start-boss" : "start",
                header.startStage);
    if (header.language != LanguageCode(DataLanguage))
        fprintf(Rec.file, "# language %s\n", header.language.c_str());
    if (!header.mods.empty()) {
        std::string mods;
        for (const std::string& mod : header.mods)
            mods += (mods.empty() ? "" : ", ") + ShownQuote(mod);
        fprintf(Rec.file, "# mods %s\n", mods.c_str());
    }
    fprintf(Rec.file, "# map %s\n", BindingsWords(BindingsInForce).c_str());
    ChooseRecordedKeys();
    fflush(Rec.file);
    CheckWrites();
    return true;
}

void RecordFrame(int frame, const char* keys256, int padBits) {
    if (!Rec.file || Rec.writeFailed)
        return;
    unsigned long long held = Held(keys256, padBits);
    if (Rec.runFirst < 0 || held != Rec.runHeld) {
        WriteRun(frame - 1);
        Rec.runFirst = frame;
        Rec.runHeld = held;
    }
    Rec.lastFrame = frame;
    if ((frame + 1) % FlushEveryFrames == 0) {
        // Everything up to this frame on disk: the run goes on in a line of its own.
        WriteRun(frame);
        Rec.runFirst = -1;
        fflush(Rec.file);
        CheckWrites();
    }
}

bool EndRecording() {
    if (!Rec.file)
        return true;
    if (!Rec.writeFailed) {
        WriteRun(Rec.lastFrame);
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
