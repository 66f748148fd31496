// The SDL kit's text.cpp. Text in the Japanese font, the same after a restart of the kit, and the
// message box on the debug log.
#include "kit/sdl/text.h"
#include "sdl_kit_fixture.h"

namespace {

// The pixels of the screen lit by white text in a box (the text drawn at its top left, 5 in).
int LitAround(const unsigned* screen, int x0, int y0) {
    int lit = 0;
    for (int y = y0 - 5; y < y0 + 25; y++)
        for (int x = x0 - 5; x < x0 + 80; x++)
            lit += Red(screen[y * 640 + x]) > 200;
    return lit;
}

} // namespace

TEST_F(SdlKitTest, TextShowsInTheJapaneseFont) {
    FontHandle font = CreateFontToHandle("HGPｺﾞｼｯｸE", 15, 2, 3);
    ASSERT_NE(font, KitInvalidHandle);
    EXPECT_GT(KitTextWidthFont(font, "%s", "一時停止"), 40);
    KitDrawTextFont(100, 100, KitColor(255, 255, 255), font, "%s", "一時停止");
    KitHostReadScreen(Screen);
    EXPECT_GT(LitAround(Screen, 100, 100), 40);
}

TEST_F(SdlKitTest, MessageBoxGoesToTheDebugLog) {
    KitHostClearFrameDebugLines();
    KitMessageBox("読み込みエラー", "ゲームを終了してください");
    ASSERT_EQ(KitHostFrameDebugLineCount(), 1);
    EXPECT_STREQ(KitHostFrameDebugLine(0), "[読み込みエラー] ゲームを終了してください");
    EXPECT_EQ(KitAskYesNo("スクリーン設定", "フルスクリーンモードで起動しますか?"), 0);
}

// A text of more than 255 bytes is kept in the text cache like a short one: drawn twice in a
// frame, and again after the kit was ended and started anew (its picture ends with the kit; once
// it outlived it, and SDL's renderer then freed a texture of a renderer already gone), with either
// renderer, it draws the same pixels.
TEST_F(SdlKitTest, LongTextsDrawTheSameAcrossAKitRestart) {
    std::string text(300, 'W');
    for (int renderer : {KitHostRendererCpu, KitHostRendererSdl}) {
        SCOPED_TRACE(renderer);
        std::vector<unsigned> first(640 * 480), again(640 * 480);
        for (std::vector<unsigned>* pixels : {&first, &again}) {
            KitEnd();
            KitHostSetRenderer(renderer);
            KitHostSetHeadless(1);
            ASSERT_EQ(KitInit(), 0);
            ASSERT_EQ(KitSetBackBuffer(), 0);
            KitClearScreen();
            KitDrawText(0, 100, KitColor(255, 255, 255), "%s", text.c_str());
            KitDrawText(0, 200, KitColor(255, 255, 255), "%s", text.c_str());
            ASSERT_EQ(KitHostReadScreen(pixels->data()), 0);
            KitFlipScreen();
        }
        EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 640 * 480) << "drawn";
        EXPECT_TRUE(first == again);
    }
    KitEnd();
    KitHostSetRenderer(KitHostRendererAuto);
    KitHostSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(KitSetBackBuffer(), 0);
}

// A language's face: every font the game opened is drawn in it from then on (a proportional face
// sets a narrow letter narrower), and the game's own comes back; a face the system lacks is
// refused, and the game's own draws.
TEST_F(SdlKitTest, TheGamesFontsTakeALanguagesFace) {
    FontHandle font = CreateFontToHandle("HGPｺﾞｼｯｸE", 15, 2, 3);
    ASSERT_NE(font, KitInvalidHandle);
    int own = KitTextWidthFont(font, "%s", "illicit");
    ASSERT_TRUE(KitHostSetTextFace("IPAPGothic"));
    int proportional = KitTextWidthFont(font, "%s", "illicit");
    EXPECT_LT(proportional, own);
    EXPECT_FALSE(KitHostSetTextFace("No Such Face Anywhere"));
    EXPECT_EQ(KitTextWidthFont(font, "%s", "illicit"), own);
    ASSERT_TRUE(KitHostSetTextFace("IPAPGothic"));
    ASSERT_TRUE(KitHostSetTextFace(""));
    EXPECT_EQ(KitTextWidthFont(font, "%s", "illicit"), own);
}

// A text with a character the face lacks (Hangul in IPA Gothic: a language's name on the settings
// screen) is drawn whole in the fallback face, and the data check finds no character missing.
TEST_F(SdlKitTest, ATextTheFaceCannotDrawFallsBackWhole) {
    FontHandle font = CreateFontToHandle("HGPｺﾞｼｯｸE", 15, 2, 3);
    ASSERT_NE(font, KitInvalidHandle);
    char file[1024];
    int index;
    if (!KitFindFaceFile("Noto Sans CJK SC", file, sizeof file, &index))
        GTEST_SKIP() << "no Noto Sans CJK (fonts-noto-cjk)";
    EXPECT_EQ(KitHostFirstMissingGlyph(font, "한국어 简体中文"), 0u);
    EXPECT_GT(KitTextWidthFont(font, "%s", "한국어"), 30);
    KitDrawTextFont(100, 100, KitColor(255, 255, 255), font, "%s", "한국어");
    KitHostReadScreen(Screen);
    EXPECT_GT(LitAround(Screen, 100, 100), 40);
    EXPECT_EQ(KitHostFirstMissingGlyph(font, "\xF0\x9F\x82\xA1"), 0x1F0A1u) << "a playing card";
}
