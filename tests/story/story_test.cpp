#include "kit/kit_data_path.h"
#include "kit/kit_host.h"
#include "story/story.h"
#include "support/game_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

// "あ" .. in Shift_JIS: a run of n double-byte characters.
std::string Kana(int n) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += "\x82\xa0";
    return s;
}

std::string Line(const std::string& name, const std::string& text) {
    return name + ",0,1,1,0,150,250,1,1,0,2,-40,250," + text;
}

} // namespace

class StoryTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UsePrivateData({"csv"});
        CurrentLine = CharPos = CurrentRow = 0;
        memset(TypedRows, 0, sizeof TypedRows);
        StageIndex = 0;
    }
    void Script(const std::string& text) {
        std::ofstream(dat / "csv" / "0_1.csv", std::ios::binary) << text;
        LoadScript(StoryOpening);
    }
    void Frame(std::initializer_list<int> keys = {}) {
        HoldKeys(keys);
        FakeKit.draws.clear();
        RunScript(SceneStageRestart);
    }
};

TEST_F(StoryTest, ReadsRecordsAndMarksTheEnd) {
    Script("/ a comment line\r\n" + Line("AB", Kana(2) + "C") + "\r\n" + Line("CD", Kana(1)));
    EXPECT_STREQ(DialogueScript[0].name, "AB");
    EXPECT_EQ(DialogueScript[0].visible[0], 1);
    EXPECT_EQ(DialogueScript[0].expression[1], 2);
    EXPECT_EQ(DialogueScript[0].x[1], -40);
    EXPECT_EQ(DialogueScript[0].y[1], 250);
    EXPECT_EQ(std::string(DialogueScript[0].text), Kana(2) + "C");
    EXPECT_STREQ(DialogueScript[1].name, "CD");
    EXPECT_EQ(DialogueScript[2].text[0], 'X');
    EXPECT_EQ(DialogueScript[2].name[0], 0); // the end mark's other fields are cleared
    EXPECT_EQ(DialogueScript[2].visible[0], 0);
}

TEST_F(StoryTest, LongNamesAndSlashesInNamesStayInTheRecord) {
    Script(Line(std::string(60, 'N'), Kana(1) + "C") + "\r\n" + "A/ skipped\n" +
           Line("B", Kana(1) + "C"));
    EXPECT_EQ(strlen(DialogueScript[0].name), 49u);
    EXPECT_EQ(DialogueScript[0].x[0], 150); // the fields after the name still line up
    EXPECT_STREQ(DialogueScript[1].name, "AB");
    EXPECT_EQ(DialogueScript[1].x[0], 150);
}

// A field that runs on without its separator (a file of zeros, a damaged copy) is read no
// further than a bound: the script ends at the line before, and says why.
TEST_F(StoryTest, AFieldWithoutItsCommaEndsTheScript) {
    for (const std::string& field :
         {std::string(5000, '\0'), "N,0,1,1,0," + std::string(6000, '7')}) {
        KitHostClearFrameDebugLines();
        Script(Line("A", Kana(1) + "C") + "\r\n" + field + "," + Line("B", Kana(1) + "C"));
        EXPECT_STREQ(DialogueScript[0].name, "A");
        EXPECT_EQ(DialogueScript[1].text[0], 'X') << "the line cut short is not played";
        bool told = false;
        for (int i = 0; i < KitHostFrameDebugLineCount(); i++)
            told |= strstr(KitHostFrameDebugLine(i), "a field of more than 4096 bytes") != nullptr;
        EXPECT_TRUE(told);
    }
}

TEST_F(StoryTest, AtMost99LinesAreRead) {
    std::string text;
    for (int i = 0; i < 150; i++)
        text += Line("N", Kana(1) + "C") + "\r\n";
    text += Line("N", Kana(1) + "C");
    Script(text);
    EXPECT_EQ(DialogueScript[99].text[0], 'X');
}

TEST_F(StoryTest, TypesOneCharacterAFrameAndWaitsAtThePageMark) {
    Script(Line("A", Kana(2)) + "\r\n" + Line("B", Kana(1) + "C") + "\r\n" +
           Line("C", Kana(1) + "C"));
    Frame();
    EXPECT_EQ(CharPos, 2);
    Frame();
    EXPECT_EQ(CharPos, 4);
    Frame(); // the end of the line: no character this frame
    EXPECT_EQ(CurrentLine, 1);
    EXPECT_EQ(CurrentRow, 1);
    Frame();
    EXPECT_EQ(std::string(TypedRows[1]), Kana(1));
    for (int i = 0; i < 5; i++)
        Frame(); // waits at the mark
    EXPECT_EQ(CurrentLine, 1);
    EXPECT_EQ(CharPos, 2);
    Frame({ScanZ}); // turns the page: a new first row
    EXPECT_EQ(CurrentLine, 2);
    EXPECT_EQ(CurrentRow, 0);
    EXPECT_EQ(std::string(TypedRows[0]), Kana(1));
    Frame();
    Frame({ScanEnter}); // past the last page (Enter confirms as Z): the scene ends at once
    EXPECT_EQ(GameScene, SceneStageRestart);
    EXPECT_EQ(CurrentLine, 0);
}

TEST_F(StoryTest, AdvanceCompletesThePageAndFastForwardPages) {
    Script(Line("A", Kana(3)) + "\r\n" + Line("B", Kana(3) + "C") + "\r\n" +
           Line("C", Kana(3) + "C") + "\r\n" + Line("D", Kana(3) + "C"));
    Frame();
    Frame({ScanZ});
    EXPECT_EQ(CurrentLine, 1);
    EXPECT_EQ(std::string(TypedRows[1]), Kana(3));
    int frames = 0;
    GameScene = SceneStageIntro;
    while (GameScene == SceneStageIntro && frames < 20) {
        Frame({ScanLeftCtrl});
        frames++;
    }
    EXPECT_EQ(GameScene, SceneStageRestart);
    EXPECT_LE(frames, 6); // a page every two frames
}

TEST_F(StoryTest, MalformedPagesStayInsideTheTables) {
    // Eight lines on one page, a single-byte character shifting the mark, no final mark.
    std::string text;
    for (int i = 0; i < 8; i++)
        text += Line("A", Kana(2)) + "\r\n";
    std::string shifted = "x";
    shifted += Kana(2);
    shifted += "C";
    text += Line("B", shifted) + "\r\n" + Line("C", Kana(2));
    Script(text);
    GameScene = SceneStageIntro;
    Frame({ScanZ}); // completing the page stops at the end mark
    EXPECT_LE(CurrentLine, 10);
    int frames = 0;
    while (GameScene == SceneStageIntro && frames < 200) {
        Frame(frames % 2 ? std::initializer_list<int>{ScanZ} : std::initializer_list<int>{});
        frames++;
    }
    EXPECT_EQ(GameScene, SceneStageRestart);
}

TEST_F(StoryTest, TheSpeakerIsBrightTheOtherDimmed) {
    Script(Line("A", Kana(1) + "C"));
    ScreenBrightness = 255;
    Frame();
    std::vector<FakeDraw> portraits;
    for (const FakeDraw& d : FakeKit.draws)
        if (d.op == "rotated")
            portraits.push_back(d);
    ASSERT_EQ(portraits.size(), 2u);
    EXPECT_EQ(portraits[0].r, 255);
    EXPECT_EQ(portraits[0].mirror, 1);
    EXPECT_EQ(portraits[1].r, 123);
    EXPECT_EQ(portraits[1].mirror, 0);
}

TEST_F(StoryTest, ShiftJisBecomesUtf8ForDrawing) {
    char out[64];
    ShiftJisToUtf8("\x82\xa0\x82\xa2\x8a\xbf", out, sizeof out);
    EXPECT_STREQ(out, "あい漢");
    ShiftJisToUtf8("\x82", out, sizeof out); // a broken character does not stop the text
    EXPECT_STREQ(out, "?");
}

// A script that cannot be read (missing, or a folder in its place) leaves the script before in
// the table, to play again from its first line; with none read since the reset the scene ends at
// once, as a finished one would. The debug log says "read error" and names the file.
TEST_F(StoryTest, AMissingScriptPlaysTheOneBeforeOrEndsTheScene) {
    struct Case {
        bool loadedBefore, folder;
        const char* told;
    } cases[] = {
        {true, false, "the script before plays again"},
        {true, true, "the script before plays again"},
        {false, false, "the scene ends at once"},
        {false, true, "the scene ends at once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.told) + (c.folder ? ", a folder" : ", missing"));
        ResetStoryState();
        std::filesystem::remove_all(dat / "csv" / "0_1.csv");
        if (c.loadedBefore) {
            Script(Line("A", Kana(2) + "C"));
            GameScene = SceneStageIntro;
            for (int i = 0; i < 3; i++) // part of the way through its line
                Frame();
            std::filesystem::remove(dat / "csv" / "0_1.csv");
            CharPos = CurrentLine = CurrentRow = 0; // the scene ended as scenes do
            memset(TypedRows, 0, sizeof TypedRows);
        }
        if (c.folder)
            std::filesystem::create_directories(dat / "csv" / "0_1.csv");
        FakeKit.debug.clear();
        LoadScript(StoryOpening);
        EXPECT_EQ(FakeKit.debug,
                  (std::vector<std::string>{"read error\n", std::string("dat/csv/0_1.csv: missing, "
                                                                        "or not a plain file: ") +
                                                                c.told + "\n"}));
        GameScene = SceneStageIntro;
        Frame();
        if (c.loadedBefore) {
            EXPECT_EQ(GameScene, SceneStageIntro);
            EXPECT_STREQ(DialogueScript[0].name, "A");
            EXPECT_EQ(std::string(TypedRows[0]), Kana(1)); // from its first character
        } else {
            EXPECT_EQ(GameScene, SceneStageRestart);
        }
    }
}

// The arena's scroll loads its script in every frame: a missing one is told once, and again only
// after a script was read in between.
TEST_F(StoryTest, AMissingScriptIsToldOnce) {
    ResetStoryState();
    std::filesystem::remove_all(dat / "csv" / "0_1.csv");
    FakeKit.debug.clear();
    for (int frame = 0; frame < 75; frame++)
        LoadScript(StoryOpening);
    EXPECT_EQ(FakeKit.debug.size(), 2u);
    Script(Line("A", Kana(2) + "C"));
    std::filesystem::remove(dat / "csv" / "0_1.csv");
    FakeKit.debug.clear();
    LoadScript(StoryOpening);
    LoadScript(StoryOpening);
    EXPECT_EQ(FakeKit.debug.size(), 2u);
}

// The language changed in the middle of a story: the page shown stays as it is, and from the next
// page on the story goes on in the new language's script, at the same page; a script of the new
// language with fewer pages ends there.
TEST_F(StoryTest, ALanguageChangedMidStoryShowsFromTheNextPage) {
    const std::string english = (dat / "lang-en").string();
    std::filesystem::create_directories(dat / "lang-en" / "csv");
    std::ofstream(dat / "lang-en" / "csv" / "0_1.csv", std::ios::binary)
        << Line("E1", "abC") + "\r\n" + Line("E2", "cd") + "\r\n" + Line("E2", "efC") + "\r\n" +
               Line("E3", "ghC");
    Script(Line("J1", Kana(1) + "C") + "\r\n" + Line("J2", Kana(1) + "C") + "\r\n" +
           Line("J3", Kana(1) + "C"));
    auto press = [&] {
        Frame({ScanZ});
        Frame();
    };
    press(); // the first page, typed to its mark
    press(); // the second page, typed to its mark at once
    ASSERT_EQ(CurrentLine, 1);
    const char* layers[] = {english.c_str()};
    KitSetDataLayers(layers, 1);
    StoryLanguageChanged();
    Frame();
    EXPECT_STREQ(DialogueScript[CurrentLine].name, "J2") << "the page shown stays";
    press(); // the page turns: the third page, in English
    EXPECT_STREQ(DialogueScript[0].name, "E1");
    EXPECT_EQ(CurrentLine, 3);
    EXPECT_STREQ(DialogueScript[CurrentLine].name, "E3");
    // Back again, at the last page: the Japanese script has no fourth page, and the scene ends.
    KitSetDataLayers(nullptr, 0);
    StoryLanguageChanged();
    GameScene = SceneStageIntro;
    press();
    EXPECT_EQ(GameScene, SceneStageRestart);
    EXPECT_STREQ(DialogueScript[0].name, "J1");
}

// A UTF-8 script (its language folder says so): each record a paragraph laid into rows, typed by
// width, its page mark only at its very end; a row may begin with "X" or "C".
TEST_F(StoryTest, AUtf8ScriptIsLaidOutAndTypedByWidth) {
    ScriptFileInUtf8 = [](const char*) { return true; };
    // The fake kit's text is 8 pixels a byte: 68 bytes a row.
    std::string para = "Xavier " + std::string(60, 'a') + " Cb " + std::string(10, 'b') + "C";
    Script("\xEF\xBB\xBF" + Line("Émile", para) + "\n" + Line("B", "Ça va ?C") + "\n");
    ScriptFileInUtf8 = nullptr;
    ASSERT_TRUE(ScriptInUtf8);
    EXPECT_EQ(ScriptRowCount, 3);
    EXPECT_STREQ(DialogueScript[0].name, "Émile");
    EXPECT_EQ(std::string(DialogueScript[0].text), "Xavier " + std::string(60, 'a'));
    EXPECT_EQ(std::string(DialogueScript[1].text), "Cb " + std::string(10, 'b') + "C");
    EXPECT_STREQ(DialogueScript[1].name, "Émile");
    EXPECT_EQ(DialogueScript[1].x[1], -40);
    EXPECT_STREQ(DialogueScript[2].text, "Ça va ?C");
    // Typed two columns a frame; the row's end takes a frame, as in Shift_JIS.
    Frame();
    EXPECT_STREQ(TypedRows[0], "Xa");
    for (int i = 0; i < 33; i++)
        Frame();
    EXPECT_EQ(CharPos, 67);
    Frame(); // the last "a"
    Frame(); // the row's end
    EXPECT_EQ(CurrentLine, 1);
    for (int i = 0; i < 8; i++)
        Frame();
    EXPECT_EQ(std::string(TypedRows[1]), "Cb " + std::string(10, 'b'));
    EXPECT_EQ(CurrentLine, 1); // waits at the page mark
    Frame({ScanZ});
    EXPECT_EQ(CurrentLine, 2);
    Frame();
    Frame();
    EXPECT_STREQ(TypedRows[0], "Ça va "); // "Ç" is two bytes, one column
    Frame({ScanZ});                       // the page at once, then the end
    Frame();
    Frame({ScanZ});
    EXPECT_EQ(GameScene, SceneStageRestart);
}

// The key words of the project's scripts follow the keys in force: a moved key is named, in
// full-width characters in a Shift_JIS script, so that every byte pair keeps its place.
TEST_F(StoryTest, KeyWordsNameTheKeysInForce) {
    BindingsInForce.keys[BtnJump][0] = ScanC;
    Script(Line("A", "{attack}\x82\xc5{jump}\x82\xc5{mode}{nothing}C"));
    EXPECT_EQ(std::string(DialogueScript[0].text),
              "\x82\x79\x82\xc5\x82\x62\x82\xc5"
              "\x8D\xB6\x83\x52\x83\x93\x83\x67\x83\x8D\x81\x5B\x83\x8B{nothing}C");
    ScriptFileInUtf8 = [](const char*) { return true; };
    Script(Line("A", "{attack} attaque, {jump} saute, {bomb}C"));
    ScriptFileInUtf8 = nullptr;
    EXPECT_STREQ(DialogueScript[0].text, "Z attaque, C saute, L-ShiftC");
    PadUsedLast = true;
    ScriptFileInUtf8 = [](const char*) { return true; };
    Script(Line("A", "{attack} {jump}C"));
    ScriptFileInUtf8 = nullptr;
    EXPECT_STREQ(DialogueScript[0].text, "A XC"); // the pad's attack and jump buttons
    // A PlayStation pad's shapes, and a Nintendo pad's "+", in Shift_JIS as in UTF-8.
    FakeKit.padLabels = KitPadLabelsPlayStation;
    Script(Line("A", "{attack}{jump}C"));
    EXPECT_EQ(std::string(DialogueScript[0].text), "\x81\x7E\x81\xA0"
                                                   "C"); // ×□
    ScriptFileInUtf8 = [](const char*) { return true; };
    Script(Line("A", "{attack} {jump}C"));
    ScriptFileInUtf8 = nullptr;
    EXPECT_STREQ(DialogueScript[0].text, "× □C");
    FakeKit.padLabels = KitPadLabelsNintendoByLabel;
    Script(Line("A", "{pause}C"));
    EXPECT_EQ(std::string(DialogueScript[0].text), "\x81\x7B"
                                                   "C"); // ＋
    FakeKit.padLabels = KitPadLabelsXbox;
}
