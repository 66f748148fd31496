/*
 * Checks the text that steers a run of the game and the text it writes out. Input scripts are
 * parsed into a script object, which is then asked frame by frame for the keys and pad buttons
 * held; a recording is such a script with header lines, and playback puts its key map in force
 * until its last frame. Command lines are parsed into a GameOptions, and a parse that fails must
 * also leave a message in its error string. The last test covers how raw bytes are quoted as a
 * JSON string.
 */
#include "front/front_end.h"
#include "front/headless/trace.h"
#include "front/input_script.h"
#include "front/options.h"
#include "game_state/input.h"
#include "input/bindings.h"
#include "input/input.h"
#include "support/game_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(InputScript, HoldsKeysOverInclusiveRanges) {
    InputScript script;
    std::string error;
    // Frame 2 lies in both "0-2" and "2", so right, x and z are all held there: overlapping lines
    // add up. The blank line, the trailing comment and the \r\n ending must not disturb the parse.
    ASSERT_TRUE(ParseInputScript("# walk right, then jump\n"
                                 "0-2 right\n"
                                 "\n"
                                 "2 x,z   # jump and swing together\r\n"
                                 "10-10 esc\n"
                                 "3-4 pad0,pad15\n",
                                 &script, &error))
        << error;
    char keys[256];
    struct Case {
        int frame;
        bool right, x, z, esc;
        // A bit for each pad button, counted from pad0: pad0 is 0x0001 and pad15 is 0x8000,
        // together 0x8001.
        int pad;
    } cases[] = {
        {0, true, false, false, false, 0},       {2, true, true, true, false, 0},
        {3, false, false, false, false, 0x8001}, {4, false, false, false, false, 0x8001},
        {10, false, false, false, true, 0},      {11, false, false, false, false, 0},
    };
    EXPECT_FALSE(script.recording);
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that leaves the pad unwritten on an idle
        // frame fails. The key array is likewise never cleared here: the call itself must write
        // the zeros.
        int pad = -1;
        ScriptKeysForFrame(script, c.frame, keys, &pad);
        EXPECT_EQ(pad, c.pad) << c.frame;
        EXPECT_EQ(keys[ScanRight], c.right) << c.frame;
        EXPECT_EQ(keys[ScanX], c.x) << c.frame;
        EXPECT_EQ(keys[ScanZ], c.z) << c.frame;
        EXPECT_EQ(keys[ScanEsc], c.esc) << c.frame;
    }
}

TEST(InputScript, ReadsTheHeaderOfARecording) {
    InputScript script;
    std::string error;
    // The first key line, "0-9 right", closes the header, so "# seed 5" below it changes nothing,
    // while "# frames" still counts there. The seed is the largest that 32 bits hold.
    ASSERT_TRUE(ParseInputScript("# pakuso recording 1\n# game 1.0.0\n# seed 4294967295\n"
                                 "# data 00ff00ff00ff00ff\n# start-boss 3\n0-9 right\n"
                                 "# seed 5\n12 z\n# frames 40\n",
                                 &script, &error))
        << error;
    EXPECT_TRUE(script.recording);
    EXPECT_EQ(script.game, "1.0.0");
    EXPECT_EQ(script.seed, 4294967295u); // the header's, not a comment after the first line
    EXPECT_EQ(script.dataDigest, "00ff00ff00ff00ff");
    EXPECT_EQ(script.startStage, 3);
    EXPECT_TRUE(script.startAtBoss);
    EXPECT_EQ(script.frames, 40); // the trailer, written when the recording ends
    // The last frame that names a key, not the length: the recording runs on to 40 frames with
    // nothing held.
    EXPECT_EQ(script.lastFrame, 12);
}

TEST(InputScript, RejectsMalformedLinesNamingTheLine) {
    // In order: an unknown key, a range that runs backwards, a frame that is no number, no keys, a
    // negative frame, a range of three parts, a pad button past 15, and a pad number with a
    // leading zero.
    const char* bad[] = {"5 jump\n", "5-3 z\n",   "x z\n",     "7\n",
                         "-1 z\n",   "1-2-3 z\n", "1 pad16\n", "1 pad01\n"};
    for (const char* text : bad) {
        InputScript script;
        std::string error;
        // A good line goes first, so the error must count lines from 1 and name the second.
        EXPECT_FALSE(ParseInputScript(std::string("0 z\n") + text, &script, &error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

// A replay plays with the keys it was recorded with; when it ends and the player takes over,
// the player's own keys and buttons are back.
class PlaybackTest : public GameTest {};

TEST_F(PlaybackTest, TheRecordingsKeysGiveWayToThePlayersWhenItEnds) {
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before LoadPlayback opens it.
    std::ofstream("rec.txt") << "# pakuso recording 1\n"
                                "# map left=a up=up right=d down=down jump=c attack=z mode=lctrl "
                                "pause=esc bomb=lshift pad.jump=a pad.attack=x pad.mode=b "
                                "pad.pause=start pad.bomb=y\n"
                                "0-1 c\n# frames 3\n";
    GameOptions options;
    InputScript script;
    std::string error;
    ASSERT_TRUE(LoadPlayback("rec.txt", "pakuso", &options, &script, &error)) << error;
    BeginPlayback(&script);
    // The key source and the button map are set before the states are updated, so that this first
    // read already sees frame 0's c as jump.
    UseKeySource(&PlaybackKeySource);
    SetButtonMap();
    UpdateKeyState();
    UpdatePadState();
    EXPECT_EQ(RoleState(BtnJump), 1) << "c jumps in the replay";
    FrameReport report = {-1, 0, 0, 0};
    // Keys stop after frame 1, but the recording is 3 frames long: playback ends with the call for
    // frame 2.
    for (int frame = 0; frame < 3; frame++)
        FrontKeysAfterFrame(frame, report);
    EXPECT_EQ(memcmp(&BindingsInForce, &DefaultBindings(), sizeof BindingsInForce), 0);
    EXPECT_EQ(ButtonMap[BtnJump], DefaultBindings().padButton[BtnJump]);
    HoldKeys({ScanX});
    EXPECT_EQ(RoleState(BtnJump), 1) << "x jumps again";
    UseKeySource(nullptr);
    EndFrontEnd();
}

TEST(HeadlessOptions, ParsesEveryOption) {
    const char* argv[] = {"pakuso-headless", "--frames", "600",      "--input",   "in.txt",
                          "--seed",          "7",        "--data",   "d",         "--shot",
                          "10:a.png",        "--shot",   "20:b.png", "--trace",   "t.jsonl",
                          "--start-boss",    "3",        "--bench",  "--threads", "3"};
    GameOptions options;
    std::string error;
    // The count must match the array: 20 entries, the program's name included.
    ASSERT_TRUE(ParseOptions(20, (char**)argv, ProgramHeadless, &options, &error)) << error;
    EXPECT_EQ(options.frames, 600);
    EXPECT_EQ(options.inputPath, "in.txt");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.dataFolder, "d");
    // A repeated --shot adds to the list in the order given; each value is split at the colon into
    // frame and path.
    ASSERT_EQ(options.shots.size(), 2u);
    EXPECT_EQ(options.shots[1].frame, 20);
    EXPECT_EQ(options.shots[1].path, "b.png");
    EXPECT_EQ(options.tracePath, "t.jsonl");
    EXPECT_EQ(options.startStage, 3);
    EXPECT_TRUE(options.startAtBoss);
    EXPECT_TRUE(options.bench);
    EXPECT_EQ(options.drawThreads, 3);
}

TEST(HeadlessOptions, RefusesBadOptions) {
    // The seed is refused because it exceeds 4294967295, and --start with --start-boss because the
    // two are given together. Thread counts 0 and 9 lie just outside what is accepted.
    std::vector<std::vector<const char*>> bad = {
        {"--frames"},       {"--frames", "ten"},       {"--frames", "-1"},
        {"--start", "5"},   {"--shot", "12"},          {"--shot", "x:a.png"},
        {"--wobble"},       {"--seed", "99999999999"}, {"--start", "1", "--start-boss", "2"},
        {"--threads", "0"}, {"--threads", "9"},
    };
    for (auto& args : bad) {
        std::vector<const char*> argv = {"pakuso-headless"};
        argv.insert(argv.end(), args.begin(), args.end());
        GameOptions options;
        std::string error;
        EXPECT_FALSE(
            ParseOptions((int)argv.size(), (char**)argv.data(), ProgramHeadless, &options, &error))
            << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Trace, StringsStayValidJson) {
    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    JsonRawString(f, "a\"b\\c\n\x81\x40 ok 日本");
    // The buffer and its size are only sure to be up to date after a flush or close, so this comes
    // before they are read; the buffer is then the caller's to free.
    fclose(f);
    EXPECT_EQ(std::string(text, size), "\"a\\\"b\\\\c\\u000a\\ufffd@ ok 日本\"");
    free(text);
}
