/*
 * Checks how headless runs read a key script and a command line, and how text is written out as
 * JSON. Each parser fills the structure passed to it and returns true, or returns false with a
 * message in the error string. Good input is checked by the values it yields, bad input by the
 * refusal and its message.
 */
#include "shell/headless/input_script.h"
#include "shell/headless/options.h"
#include "shell/headless/trace.h"
#include "shell/input.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(InputScript, HoldsKeysOverInclusiveRanges) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript("# walk right, then jump\n"
                                 "0-2 right\n"
                                 "\n"
                                 "2 x,z   # jump and swing together\r\n"
                                 "10-10 esc\n",
                                 &script, &error))
        << error;
    // Left uninitialised and shared by the cases, so ScriptKeysForFrame has to clear the keys that
    // are up as well as set those held. Frame 3 comes right after frame 2, and a leftover 1 for
    // right, X or Z would fail there.
    char keys[256];
    struct Case {
        int frame;
        bool right, x, z, esc;
    } cases[] = {
        {0, true, false, false, false},   {2, true, true, true, false},
        {3, false, false, false, false},  {10, false, false, false, true},
        {11, false, false, false, false},
    };
    for (const Case& c : cases) {
        ScriptKeysForFrame(script, c.frame, keys);
        EXPECT_EQ(keys[ScanRight], c.right) << c.frame;
        EXPECT_EQ(keys[ScanX], c.x) << c.frame;
        EXPECT_EQ(keys[ScanZ], c.z) << c.frame;
        EXPECT_EQ(keys[ScanEsc], c.esc) << c.frame;
    }
}

TEST(InputScript, RejectsMalformedLinesNamingTheLine) {
    const char* bad[] = {"5 jump\n", "5-3 z\n", "x z\n", "7\n", "-1 z\n", "1-2-3 z\n"};
    for (const char* text : bad) {
        InputScript script;
        std::string error;
        // The good first line makes the bad one second, so the message proves that lines count
        // from 1 and that accepted lines are counted too.
        EXPECT_FALSE(ParseInputScript(std::string("0 z\n") + text, &script, &error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(HeadlessOptions, ParsesEveryOption) {
    const char* argv[] = {"pakuso-headless", "--frames", "600",      "--input", "in.txt",
                          "--seed",          "7",        "--data",   "d",       "--shot",
                          "10:a.png",        "--shot",   "20:b.png", "--trace", "t.jsonl",
                          "--start-boss",    "3",        "--bench"};
    HeadlessOptions options;
    std::string error;
    // The count must equal the entries above, program name included, because no null pointer ends
    // the list.
    ASSERT_TRUE(ParseHeadlessOptions(18, (char**)argv, &options, &error)) << error;
    EXPECT_EQ(options.frames, 600);
    EXPECT_EQ(options.inputPath, "in.txt");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.dataFolder, "d");
    ASSERT_EQ(options.shots.size(), 2u);
    EXPECT_EQ(options.shots[1].frame, 20);
    EXPECT_EQ(options.shots[1].path, "b.png");
    EXPECT_EQ(options.tracePath, "t.jsonl");
    EXPECT_EQ(options.startStage, 3);
    EXPECT_TRUE(options.startAtBoss);
    EXPECT_TRUE(options.bench);
}

TEST(HeadlessOptions, RefusesBadOptions) {
    std::vector<std::vector<const char*>> bad = {
        {"--frames"},     {"--frames", "ten"},       {"--frames", "-1"},
        {"--start", "5"}, {"--shot", "12"},          {"--shot", "x:a.png"},
        {"--wobble"},     {"--seed", "99999999999"}, {"--start", "1", "--start-boss", "2"},
    };
    for (auto& args : bad) {
        std::vector<const char*> argv = {"pakuso-headless"};
        argv.insert(argv.end(), args.begin(), args.end());
        HeadlessOptions options;
        std::string error;
        EXPECT_FALSE(ParseHeadlessOptions((int)argv.size(), (char**)argv.data(), &options, &error))
            << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Trace, StringsStayValidJson) {
    char* text = nullptr;
    size_t size = 0;
    // The stream owns the buffer until fclose, which brings text and size up to date; after that
    // the caller frees it.
    FILE* f = open_memstream(&text, &size);
    JsonRawString(f, "a\"b\\c\n\x81\x40 ok 日本");
    fclose(f);
    EXPECT_EQ(std::string(text, size), "\"a\\\"b\\\\c\\u000a\\ufffd@ ok 日本\"");
    free(text);
}
