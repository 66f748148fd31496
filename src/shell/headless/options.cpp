/*
 * Reads the headless driver's command line into a HeadlessOptions, one option at a time, and stops
 * at the first fault with a message in *error. Numbers go through ParseNumber, which checks the
 * whole text and its range. Rules that involve several options are tested after the loop, so their
 * order on the command line does not matter. Options read before a fault stay stored, so the
 * result is only of use when the call returns true.
 */
#include "shell/headless/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

const char* HeadlessUsage =
    "usage: pakuso-headless [--frames N] [--input FILE] [--seed N] [--data DIR]\n"
    "                       [--shot F:PATH]... [--trace PATH] [--start S | --start-boss S]\n"
    "                       [--boss-life N] [--bench] [--soak CYCLES [--soak-shot PATH]]\n";

namespace {

// Succeeds only if the whole text is a number from low to high: "12x" fails because end does not
// reach the terminator. On failure *value is left untouched.
bool ParseNumber(const char* text, long long low, long long high, long long* value) {
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not reset it on success, so an old error
    // would otherwise fail a good number.
    errno = 0;
    long long v = strtoll(text, &end, 10);
    if (errno != 0 || *end != 0 || v < low || v > high)
        return false;
    *value = v;
    return true;
}

} // namespace

bool ParseHeadlessOptions(int argc, char** argv, HeadlessOptions* options, std::string* error) {
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long number = 0;
        auto needValue = [&]() {
            if (value)
                return true;
            *error = option + " needs a value";
            return false;
        };
        // The one option without a value, so it is handled before the check that asks for one.
        if (option == "--bench") {
            options->bench = true;
            continue;
        }
        // Unknown names are refused before the value check, so a mistyped last option is called
        // unknown rather than short of a value. A new option with a value needs an entry here and
        // a branch below, or the final else takes it for a start option.
        if (option != "--frames" && option != "--input" && option != "--seed" &&
            option != "--data" && option != "--shot" && option != "--trace" &&
            option != "--start" && option != "--start-boss" && option != "--boss-life" &&
            option != "--soak" && option != "--soak-shot") {
            *error = "unknown option " + option;
            return false;
        }
        if (!needValue())
            return false;
        // Steps over the value so the loop does not read it as an option. Whatever follows counts
        // as the value, even if it starts with dashes: "--input --bench" names a file "--bench".
        i++;
        if (option == "--frames") {
            if (!ParseNumber(value, 0, 100000000, &number)) {
                *error = "--frames takes a whole number of frames";
                return false;
            }
            options->frames = number;
        } else if (option == "--input") {
            options->inputPath = value;
        } else if (option == "--seed") {
            if (!ParseNumber(value, 0, 4294967295LL, &number)) {
                *error = "--seed takes a whole number from 0 to 4294967295";
                return false;
            }
            options->seed = (unsigned)number;
        } else if (option == "--data") {
            options->dataFolder = value;
        } else if (option == "--shot") {
            // Splits at the first colon, so the path may hold more of them: "120:a:b.png" is frame
            // 120 and path "a:b.png". An empty frame or an empty path is refused.
            const char* colon = strchr(value, ':');
            std::string frame = colon ? std::string(value, colon - value) : "";
            if (!colon || !ParseNumber(frame.c_str(), 0, 100000000, &number) || !colon[1]) {
                *error = "--shot takes FRAME:PATH";
                return false;
            }
            options->shots.push_back({(int)number, colon + 1});
        } else if (option == "--boss-life") {
            if (!ParseNumber(value, 0, 100000, &number)) {
                *error = "--boss-life takes a whole number of life points";
                return false;
            }
            options->bossLife = (int)number;
        } else if (option == "--soak") {
            if (!ParseNumber(value, 1, 100000, &number)) {
                *error = "--soak takes a number of cycles from 1 to 100000";
                return false;
            }
            options->soakCycles = (int)number;
        } else if (option == "--soak-shot") {
            options->soakShot = value;
        } else if (option == "--trace") {
            options->tracePath = value;
        } else {
            // Only --start and --start-boss get here; they share the stage range and differ in the
            // flag set at the end.
            if (!ParseNumber(value, 0, 4, &number)) {
                *error = option + " takes a stage from 0 to 4";
                return false;
            }
            // A stage of 0 or more means one was already given, so a second start option of either
            // kind is refused. This relies on startStage being negative beforehand.
            if (options->startStage >= 0) {
                *error = "--start and --start-boss are given only once";
                return false;
            }
            options->startStage = (int)number;
            options->startAtBoss = option == "--start-boss";
        }
    }
    if (options->soakCycles > 0 && (options->startStage >= 0 || !options->inputPath.empty())) {
        *error = "--soak plays by itself: it takes no --input, --start or --start-boss";
        return false;
    }
    if (!options->soakShot.empty() && options->soakCycles == 0) {
        *error = "--soak-shot goes with --soak";
        return false;
    }
    if (options->soakCycles > 0 && (options->startStage >= 0 || !options->inputPath.empty())) {
        *error = "--soak plays by itself: it takes no --input, --start or --start-boss";
        return false;
    }
    if (!options->soakShot.empty() && options->soakCycles == 0) {
        *error = "--soak-shot goes with --soak";
        return false;
    }
    return true;
}
