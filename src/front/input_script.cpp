/*
 * Reads the text of a script or recording into an InputScript, then tells which keys and pad
 * buttons are held in a given frame. ParseInputScript splits off a last line without a line feed
 * and gives the rest to ParseLines, which passes whole-line comments to ReadHeaderComment and
 * turns key lines into presses. They share the one InputScript as state: while presses is empty
 * the header is still being read, and recording decides what becomes of an unfinished last line.
 * ScriptKeysForFrame needs only the finished presses.
 */
#include "front/input_script.h"

#include "game_state/languages.h"

#include "input/input.h"
#include "kit/words.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

bool ParseFrame(const std::string& s, int* frame) {
    // At most nine digits keep atoi within an int; MaxScriptFrame (5184000) is checked on the
    // number itself.
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (!isdigit((unsigned char)c))
            return false;
    *frame = atoi(s.c_str());
    return *frame <= MaxScriptFrame;
}

// "pad0" .. "pad15": the pad button, else -1.
int PadButtonOf(const std::string& name) {
    if (name.size() < 4 || name.size() > 5 || name.compare(0, 3, "pad") != 0)
        return -1;
    int n = 0;
    for (size_t i = 3; i < name.size(); i++) {
        if (!isdigit((unsigned char)name[i]))
            return -1;
        n = n * 10 + (name[i] - '0');
    }
    // The length check leaves one or two digits. "pad7" gives 7 and "pad15" gives 15; "pad16" is
    // out of range, and "pad07" is refused so that a button has one spelling.
    return n < 16 && (name.size() == 4 || name[3] != '0') ? n : -1;
}

// Header comments of a recording, "# NAME VALUE"; after the input only "# frames N" counts.
// Returns what is wrong with a header the run depends on ("" when nothing).
std::string ReadHeaderComment(const std::string& comment, bool inHeader, InputScript* script) {
    std::istringstream words(comment);
    std::string name, value;
    words >> name >> value;
    long long n = 0;
    // Ten digits hold the largest seed, 4294967295, and fit a long long. Without a number, the
    // branches that ask for one pass the line over and report no error.
    bool number = !value.empty() && value.size() <= 10 &&
                  value.find_first_not_of("0123456789") == std::string::npos;
    if (number)
        n = atoll(value.c_str());
    // Once a press was read, a "# seed 5" between the keys changes nothing; frames and crash lines
    // still count because they follow the keys.
    if (!inHeader && name != "frames" && name != "crash")
        return "";
    if (name == "map") {
        // The keys and pad buttons of the roles when it was recorded: the replay plays with them.
        std::string rest, error;
        // value has already taken the first word of the map, so it is put back in front of the
        // rest before parsing.
        std::getline(words >> std::ws, rest);
        if (!ParseBindingsWords(value + " " + rest, &script->bindings, &error))
            return "the recording's map of keys: " + error;
        script->hasBindings = true;
    } else if (name == "pakuso") {
        script->recording = true;
    } else if (name == "game") {
        script->game = value;
    } else if (name == "seed" && number && n <= 4294967295LL) {
        script->seed = (unsigned)n;
        script->hasSeed = true;
    } else if (name == "data") {
        script->dataDigest = value;
    } else if ((name == "start" || name == "start-boss") && number && n <= 4) {
        script->startStage = (int)n;
        script->startAtBoss = name == "start-boss";
    } else if (name == "language" && IsLanguageCode(value.c_str())) {
        // The data's languages are found later: one it lacks plays in the language auto picks.
        script->language = value;
    } else if (name == "mods") {
        std::string rest;
        std::getline(words >> std::ws, rest);
        script->mods = rest.empty() ? value : value + " " + rest;
    } else if (name == "report" && value == "crash") {
        script->crashReport = true;
    } else if (name == "crash") {
        // The stream stands just after the signal's name: "crash SIGSEGV frame 4710" leaves
        // "frame" for word and "4710" for frame.
        std::string word, frame;
        words >> word >> frame;
        if (word != "frame" || frame.empty() || frame.size() > 10 ||
            frame.find_first_not_of("0123456789") != std::string::npos ||
            atoll(frame.c_str()) > MaxScriptFrame)
            return "expected \"crash SIGNAL frame N\"";
        script->crash = value;
        script->crashFrame = atoi(frame.c_str());
    } else if (name == "frames" && number) {
        if (n > MaxScriptFrame)
            return "a recording holds at most a day of play (" + std::to_string(MaxScriptFrame) +
                   " frames)";
        script->frames = (int)n;
    }
    return "";
}

// What was read before a bad line stays in the script when this returns false; a caller that goes
// on has to undo it.
bool ParseLines(const std::string& text, InputScript* script, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        size_t hash = line.find('#');
        if (hash != std::string::npos) {
            std::string problem;
            // A comment after keys is no header line: in "10 z # frames 5" it is just cut off.
            bool whole = line.find_first_not_of(" \t") == hash;
            // A crash report's backtrace ends what is read.
            if (whole && line.compare(hash, 11, "# backtrace") == 0)
                break;
            if (whole)
                problem = ReadHeaderComment(line.substr(hash + 1), script->presses.empty(), script);
            if (!problem.empty()) {
                *error = "line " + std::to_string(number) + ": " + problem;
                return false;
            }
            line.erase(hash);
        }
        line = TrimSpace(line);
        if (line.empty())
            continue;
        size_t space = line.find_first_of(" \t");
        std::string frames = line.substr(0, space);
        std::string keys = space == std::string::npos ? "" : TrimSpace(line.substr(space));
        int first = 0, last = -1;
        size_t dash = frames.find('-');
        // "30 z" holds frame 30 alone and "10-20 z" holds 10 to 20. "10-" fails on its empty half,
        // and "1-2-3" because "2-3" is not all digits.
        bool ok = dash == std::string::npos
                      ? ParseFrame(frames, &first) && ParseFrame(frames, &last)
                      : ParseFrame(frames.substr(0, dash), &first) &&
                            ParseFrame(frames.substr(dash + 1), &last);
        if (!ok || last < first || keys.empty()) {
            *error = "line " + std::to_string(number) + ": expected FIRST[-LAST] KEY[,KEY...]" +
                     " (frames from 0 to " + std::to_string(MaxScriptFrame) + ")";
            return false;
        }
        std::istringstream names(keys);
        std::string name;
        while (std::getline(names, name, ',')) {
            name = TrimSpace(name);
            int code = ScanCodeOfName(name.c_str()), pad = PadButtonOf(name);
            if (code < 0 && pad < 0) {
                *error =
                    "line " + std::to_string(number) + ": unknown key '" + ShownQuote(name) + "'";
                return false;
            }
            script->presses.push_back({first, last, code, pad});
            if (last > script->lastFrame)
                script->lastFrame = last;
        }
    }
    return true;
}

} // namespace

bool ParseInputScript(const std::string& text, InputScript* script, std::string* error) {
    size_t end = text.rfind('\n') + 1; // 0 when there is none
    if (end == text.size())
        return ParseLines(text, script, error);
    if (!ParseLines(text.substr(0, end), script, error))
        return false;
    // The last line alone: a script's may simply lack its line feed; a recording's was cut.
    size_t presses = script->presses.size();
    int lastFrame = script->lastFrame, frames = script->frames;
    std::string lastError;
    // A recording's unfinished line is dropped unread because it could still parse with another
    // meaning: "100 z,left" cut to "100 z" looks whole. The flag is known by now, as the header
    // lines went through the first ParseLines.
    if (!script->recording && ParseLines(text.substr(end), script, &lastError))
        return true;
    // The failed attempt may have added presses for good names before an unknown one, so these go
    // back to what the complete lines gave.
    script->presses.resize(presses);
    script->lastFrame = lastFrame;
    script->frames = frames;
    script->cutShort = true;
    return true;
}

void ScriptKeysForFrame(const InputScript& script, int frame, char* keys256, int* padBits) {
    memset(keys256, 0, 256);
    *padBits = 0;
    for (const ScriptedPress& press : script.presses) {
        if (frame < press.first || frame > press.last)
            continue;
        // A scan code of 0 or more wins over the pad button; otherwise padButton is 0 to 15, as
        // PadButtonOf gave it.
        if (press.scanCode >= 0)
            keys256[press.scanCode] = 1;
        else
            *padBits |= 1 << press.padButton;
    }
}
