#include "front/recording.h"

#include "front/input_script.h"
#include "front/options.h"
#include "input/bindings.h"
#include "input/input.h"
#include "kit/kit.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
static_assert(MaxRecordedKeys <= 32, "a bit of RunHeld each");
int RecordedKeys[MaxRecordedKeys];
int RecordedKeyCount;

void ChooseRecordedKeys() {
    RecordedKeyCount = 0;
    auto add = [](int code) {
        for (int i = 0; i < RecordedKeyCount; i++)
            if (RecordedKeys[i] == code)
                return;
        RecordedKeys[RecordedKeyCount++] = code;
    };
    for (int code : UsualKeys)
        add(code);
    for (int role = 0; role < RoleCount; role++)
        for (int code : BindingsInForce.keys[role])
            if (code > 0)
                add(code);
}

FILE* File;
std::string FilePath;
bool WriteFailed;
RecordingProblemListener ProblemListener;
int RunFirst = -1; // the first frame of the run of identical frames being written
int LastFrame = -1;
unsigned long long RunHeld; // what is held in that run (Held)

// What is held: bit k for RecordedKeys[k]; the pad's buttons go in a word of their own.
unsigned long long Held(const char* keys256, int padBits) {
    unsigned long long held = (unsigned long long)(padBits & 0xFFFF) << 32;
    for (int k = 0; k < RecordedKeyCount; k++)
        if (keys256[RecordedKeys[k]] == 1)
            held |= 1ull << k;
    return held;
}

void WriteRun(int last) {
    if (RunFirst < 0 || RunHeld == 0)
        return;
    if (last == RunFirst)
        fprintf(File, "%d ", RunFirst);
    else
        fprintf(File, "%d-%d ", RunFirst, last);
    const char* comma = "";
    for (int k = 0; k < RecordedKeyCount; k++)
        if (RunHeld & (1ull << k)) {
            fprintf(File, "%s%s", comma, ScanCodeName(RecordedKeys[k]));
            comma = ",";
        }
    for (int b = 0; b < 16; b++)
        if (RunHeld & (1ull << (32 + b))) {
            fprintf(File, "%spad%d", comma, b);
            comma = ",";
        }
    fputc('\n', File);
}

uint64_t Fnv(uint64_t h, const char* bytes, size_t n) {
    for (size_t i = 0; i < n; i++)
        h = (h ^ (unsigned char)bytes[i]) * 1099511628211ull;
    return h;
}

// A write that did not reach the file (ENOSPC shows at the latest when flushing).
void CheckWrites() {
    if (WriteFailed || !ferror(File))
        return;
    WriteFailed = true;
    std::string what = "cannot write the recording " + FilePath + ": " + strerror(errno) +
                       "; the game plays on without recording";
    if (ProblemListener)
        ProblemListener(what.c_str());
}

} // namespace

void ListenToRecordingProblems(RecordingProblemListener listener) {
    ProblemListener = listener;
}

bool StartRecording(const std::string& path, const RecordingHeader& header, std::string* error) {
    File = fopen(path.c_str(), "w");
    if (!File) {
        *error = "cannot write " + path + ": " + strerror(errno);
        return false;
    }
    FilePath = path;
    WriteFailed = false;
    fprintf(File, "# pakuso recording 1\n# game %s\n# seed %u\n# data %s\n", GameVersion(),
            header.seed, header.dataDigest.c_str());
    if (header.startStage >= 0)
        fprintf(File, "# %s %d\n", header.startAtBoss ? "start-boss" : "start", header.startStage);
    fprintf(File, "# map %s\n", BindingsWords(BindingsInForce).c_str());
    ChooseRecordedKeys();
    fflush(File);
    CheckWrites();
    RunFirst = LastFrame = -1;
    RunHeld = 0;
    return true;
}

void RecordFrame(int frame, const char* keys256, int padBits) {
    if (!File || WriteFailed)
        return;
    unsigned long long held = Held(keys256, padBits);
    if (RunFirst < 0 || held != RunHeld) {
        WriteRun(frame - 1);
        RunFirst = frame;
        RunHeld = held;
    }
    LastFrame = frame;
    if ((frame + 1) % FlushEveryFrames == 0) {
        // Everything up to this frame on disk: the run goes on in a line of its own.
        WriteRun(frame);
        RunFirst = -1;
        fflush(File);
        CheckWrites();
    }
}

bool EndRecording() {
    if (!File)
        return true;
    if (!WriteFailed) {
        WriteRun(LastFrame);
        fprintf(File, "# frames %d\n", LastFrame + 1);
        fflush(File);
        CheckWrites();
    }
    if (fclose(File) != 0 && !WriteFailed) {
        WriteFailed = true;
        std::string what = "cannot write the recording " + FilePath + ": " + strerror(errno);
        if (ProblemListener)
            ProblemListener(what.c_str());
    }
    File = nullptr;
    return !WriteFailed;
}

bool Recording() {
    return File != nullptr;
}

std::string DataFolderDigest(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().filename() != ".generated")
            files.push_back(fs::relative(it->path(), folder, ec).generic_string());
    std::sort(files.begin(), files.end());
    uint64_t h = 14695981039346656037ull;
    std::vector<char> buffer(1 << 16);
    for (const std::string& rel : files) {
        h = Fnv(h, rel.c_str(), rel.size() + 1);
        // Opened first and looked at after: a file swapped for a pipe is not waited on.
        FILE* in = KitOpenRegularFile((fs::path(folder) / rel).c_str(), "rb");
        if (!in)
            continue;
        for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), in)) > 0;)
            h = Fnv(h, buffer.data(), n);
        fclose(in);
    }
    char text[17];
    snprintf(text, sizeof text, "%016llx", (unsigned long long)h);
    return text;
}
