// The story: "the bell of blossoms", in Japanese (dat/csv/) and in English (dat/lang/en/csv/),
// and in every language a translator's PO file gives (dat/lang/CODE/csv/). Written here in UTF-8;
// the Japanese stored in the scripts as Shift_JIS (CP932) with CR LF line ends, made of full-width
// characters only, so that the page mark "C" always falls at an even byte offset and no other "C"
// does (the player would take it for the mark); the other languages' scripts are UTF-8, a record
// a line in English, a record a page in the translations, which the game lays out by width. Key
// words in braces ("{attack}") name the keys in force.
#include "story.h"

#include "canvas.h"
#include "translation.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The values index Names and EnglishNames and are also the character numbers written into the
// scripts, so the order must not change without all of these. Nobody is -1 and must be tested for
// before any indexing.
enum { Pakuso, Wumo, Dorvi, Bixo, Pim, Mosenda, Kelfia, Nobody = -1 };

// In the order of the enum. These go through ToShiftJis, so they may hold only characters that
// CP932 has.
const char* const Names[] = {"パクソ", "ウモ",     "ドルヴィ",  "ビクソ",
                             "ピム",   "モセンダ", "ケルフィア"};
// In the order of the enum. They serve twice: as the names in the English scripts and, after
// "speaker ", as the contexts of the messages in the PO files, so renaming one also changes the
// context a translation is looked up by.
const char* const EnglishNames[] = {"Pakuso", "Wumo", "Dorvi", "Bixo", "Pim", "Mosenda", "Kelfia"};

// One line of dialogue: who stands left and right (with their expressions), who speaks, the
// text, and whether the page ends after it.
struct Say {
    // An empty place has Nobody as its character; Record then writes its expression as 0 whatever
    // is given here.
    int left, leftFace;
    int right, rightFace;
    // For the place to be marked as speaking, this must equal left or right; another character
    // would give the record a name but mark neither portrait.
    int speaker;      // the character speaking, Nobody for the narrator
    const char* text; // UTF-8, full-width characters only
    // False keeps the next line on the same page. A page holds at most three lines, and the last
    // line of a script must have true.
    bool pageEnd;
};

struct Script {
    // Together they name the file: stage 0, part 1 is 0_1.csv in each language's folder.
    int stage, part;
    // From 1 to 99 lines, in the order they are shown.
    std::vector<Say> lines;
};

// Shorthands: the narrator over an empty stage, and a line of a two-person scene.
Say Narrate(const char* text, bool end = true) {
    // With Nobody in both places, the record carries two hidden portraits and "――" as the
    // speaker's name.
    return {Nobody, 0, Nobody, 0, Nobody, text, end};
}

Say Talk(int left, int leftFace, int right, int rightFace, int speaker, const char* text,
         bool end = true) {
    return {left, leftFace, right, rightFace, speaker, text, end};
}

// Built on the first call and shared from then on. A script's position here ties it to its English
// lines in EnglishTexts, so scripts and lines must be added, moved or removed in both at once.
// Lines that share a page must also have the same portraits, expressions and speaker, as
// WriteTranslatedScript makes one record of them.
const std::vector<Script>& Scripts() {
    static const std::vector<Script> scripts = {
        {0,
         0,
         {
             Narrate("春をつげる「花の鐘」が、ある夜とつぜん鳴りやんだ。", false),
             Narrate("それから世界は、明けない夕暮れにとざされている。"),
             Narrate("丘のふもとの村に、ひとりの若い剣士がいた。", false),
             Narrate("名はパクソ。刃と光弾をあやつる、村いちばんの暴れん坊だ。"),
             Talk(Pakuso, 0, Wumo, 0, Wumo, "パクソ、また空の色が暗くなったぞい。"),
             Talk(Pakuso, 2, Wumo, 0, Pakuso, "わかってるよ、ウモじい。もう待ってられない。"),
             Talk(Pakuso, 2, Wumo, 3, Wumo, "鐘の声をうばったのは、魔女ケルフィアじゃ。", false),
             Talk(Pakuso, 2, Wumo, 3, Wumo, "鐘楼へ行くには、丘と寺と洞くつをこえねばならん。"),
             Talk(Pakuso, 5, Wumo, 3, Pakuso, "上等だ。全部まとめて、ぶっとばしてやる！"),
             Talk(Pakuso, 5, Wumo, 1, Wumo, "ほっほ。では、このじいも道案内をしようかの。"),
         }},
        {0,
         1,
         {
             Talk(Pakuso, 0, Wumo, 0, Wumo, "ここがみどりの丘じゃ。頂上まで登るぞい。"),
             Talk(Pakuso, 0, Wumo, 3, Wumo,
                  "{attack}で攻撃、{jump}でジャンプ。空中でもう一度とべる。", false),
             Talk(Pakuso, 0, Wumo, 3, Wumo, "{mode}で刃と光弾を切りかえるんじゃ。"),
             Talk(Pakuso, 1, Wumo, 0, Pakuso, "同じ方向に二回押せばダッシュ、だろ？"),
             Talk(Pakuso, 1, Wumo, 1, Wumo, "よく覚えとる。{bomb}の爆弾は、いざという時にな。"),
         }},
        {0,
         2,
         {
             Talk(Pakuso, 3, Dorvi, 0, Dorvi, "止まれ、小僧。この丘はわしがあずかっている。"),
             Talk(Pakuso, 2, Dorvi, 0, Pakuso, "ドルヴィ！　騎士のあんたが、魔女の手下かよ！"),
             Talk(Pakuso, 2, Dorvi, 1, Dorvi, "主をえらぶのは剣の役目よ。ぬけ、小僧！"),
         }},
        {0,
         3,
         {
             Talk(Pakuso, 6, Dorvi, 2, Dorvi, "……みごとだ。わしの剣がにぶっていたか。"),
             Talk(Pakuso, 0, Dorvi, 2, Dorvi, "寺の道にはビクソがいる。あれは手ごわいぞ。"),
             Talk(Pakuso, 5, Dorvi, 2, Pakuso, "教えてくれてありがとな。ゆっくり休んでくれ。"),
         }},
        {1,
         1,
         {
             Talk(Pakuso, 0, Wumo, 0, Wumo, "古い寺の参道じゃ。足もとの穴に気をつけい。"),
             Talk(Pakuso, 3, Wumo, 2, Pakuso, "なんだか、あちこちからにらまれてる気がする。"),
             Talk(Pakuso, 3, Wumo, 2, Wumo, "大砲ガエルもおる。弾はよけるか、光弾でうて。"),
         }},
        {1,
         2,
         {
             Talk(Pakuso, 0, Bixo, 1, Bixo, "ガルル……うまそうなのが来たな。"),
             Talk(Pakuso, 2, Bixo, 1, Pakuso, "食われてたまるか！　そこをどけ、ビクソ！"),
             Talk(Pakuso, 2, Bixo, 2, Bixo, "この爪で、きりきざんでやるッ！"),
         }},
        {1,
         3,
         {
             Talk(Pakuso, 6, Bixo, 3, Bixo, "ぐう……まさか、こんなチビに……。"),
             Talk(Pakuso, 1, Bixo, 3, Pakuso, "チビは余計だ。で、魔女はどこにいる？"),
             Talk(Pakuso, 1, Bixo, 3, Bixo, "洞くつのむこうだ……ピムの炎をこえられるならな。"),
         }},
        {2,
         1,
         {
             Talk(Pakuso, 0, Wumo, 2, Wumo, "暗い洞くつじゃ。足場が高いぞ、二段ジャンプを使え。"),
             Talk(Pakuso, 4, Wumo, 2, Pakuso, "うう、じめじめして寒い……。"),
             Talk(Pakuso, 5, Wumo, 1, Wumo, "鐘の声がもどれば、また春が来る。がんばるんじゃ。"),
         }},
        {2,
         2,
         {
             Talk(Pakuso, 0, Pim, 1, Pim, "ふふん、こんな奥までよく来たね。"),
             Talk(Pakuso, 2, Pim, 1, Pakuso, "ピム！　お前の火の玉なんか、こわくないぞ！"),
             Talk(Pakuso, 2, Pim, 0, Pim, "じゃあ、たっぷり味わってもらおうか！"),
         }},
        {2,
         3,
         {
             Talk(Pakuso, 6, Pim, 2, Pim, "あつつ……ボクの魔法が、やぶられるなんて。"),
             Talk(Pakuso, 0, Pim, 2, Pim, "花の庭にはモセンダがいる。あいつは空間を切るよ。"),
             Talk(Pakuso, 5, Pim, 2, Pakuso, "空間でもなんでも、切ってみせる。"),
         }},
        {3,
         1,
         {
             Talk(Pakuso, 3, Wumo, 0, Pakuso, "うわあ……夜なのに、桜がこんなに光ってる。"),
             Talk(Pakuso, 3, Wumo, 3, Wumo, "鐘のちからが、まだ庭に残っておるのじゃ。"),
             Talk(Pakuso, 5, Wumo, 3, Wumo, "この先が鐘楼。ケルフィアはすぐそこじゃぞ。"),
         }},
        {3,
         2,
         {
             Talk(Pakuso, 0, Mosenda, 5, Mosenda, "あらあら、かわいいお客さん。"),
             Talk(Pakuso, 2, Mosenda, 1, Pakuso, "モセンダ！　鐘の声を返してもらうぞ！"),
             Talk(Pakuso, 2, Mosenda, 2, Mosenda, "この傘の下から、一歩も通さないわよ。"),
             Talk(Pakuso, 2, Mosenda, 3, Mosenda, "さけめの向こうへ、消えておしまい！"),
         }},
        {3,
         3,
         {
             Talk(Pakuso, 6, Mosenda, 6, Mosenda, "ああ……傘がやぶけちゃった……。"),
             Talk(Pakuso, 0, Mosenda, 4, Mosenda, "でも遅いわ。あのかたが、もう目をさましたもの。"),
             Talk(Pakuso, 3, Kelfia, 0, Kelfia, "……騒がしいこと。鐘は、わたしのものよ。"),
             Talk(Pakuso, 5, Kelfia, 1, Pakuso, "ケルフィア！　春を返してもらう！"),
         }},
        {4,
         2,
         {
             Talk(Pakuso, 5, Kelfia, 0, Kelfia, "まだ立ちあがるの？　しつこい子ね。"),
             Talk(Pakuso, 2, Kelfia, 1, Pakuso, "何度だって立つさ。鐘が鳴るまでな！"),
         }},
        {4,
         3,
         {
             Talk(Pakuso, 6, Kelfia, 1, Kelfia, "そんな……わたしの夜が、ほどけていく……。"),
             Talk(Pakuso, 4, Kelfia, 0, Kelfia, "ただ、春に置いていかれたくなかっただけなのに。"),
             Talk(Pakuso, 0, Kelfia, 0, Pakuso, "だったら、いっしょに春をむかえればいいだろ。"),
             Talk(Pakuso, 1, Kelfia, 0, Kelfia, "……おかしな子。"),
         }},
        {5,
         1,
         {
             Narrate("鐘楼に、ひさしぶりの音がひびいた。", false),
             Narrate("夜の庭に、ほのかな光の花びらが舞いあがる。", false),
             Narrate("この夜が明ければ、丘にも寺にも春の朝が来る。"),
             Talk(Pakuso, 7, Wumo, 1, Wumo, "よくやった、パクソ。村のみんなが待っとるぞい。"),
             Talk(Pakuso, 1, Wumo, 1, Pakuso, "へへっ。帰ったら、腹いっぱい花見だんごだ！"),
             Narrate("こうして、花の鐘はふたたび春をつげはじめた。", false),
             Narrate("おしまい。"),
         }},
    };
    return scripts;
}

// The English story: the lines of each script above, in their order (the same scenes, speakers,
// portraits and pages), as an English player reads them.
const std::vector<std::vector<const char*>>& EnglishTexts() {
    // Matched to Scripts by position alone. WriteStory compares the number of scripts and
    // WriteScript the number of lines, but neither can tell whether two lines of equal count have
    // changed places, so a new line must go in at the same spot in both. Commas are fine here,
    // because the text is the last field of a record.
    static const std::vector<std::vector<const char*>> texts = {
        {
            "One night the Bell of Blossoms, which calls the spring,",
            "fell silent. Since then the world lies in an endless dusk.",
            "In a village at the foot of the hills lived a young swordsman.",
            "His name was Pakuso: blade, bolts of light, and a wild streak.",
            "Pakuso, the sky has grown darker again.",
            "I know, Grandpa Wumo. I can't wait any longer.",
            "It was the witch Kelfia who stole the bell's voice.",
            "Her belfry lies past the hills, the temple and the cave.",
            "Fine by me. I'll knock them all flat!",
            "Ho ho. Then this old man will show you the way.",
        },
        {
            "These are the green hills. We climb to the very top.",
            "{attack} attacks, {jump} jumps, and you can jump once more in the air.",
            "{mode} switches between your blade and bolts of light.",
            "And pressing a direction twice makes me dash, right?",
            "You remember well. Save the bomb on {bomb} for a pinch.",
        },
        {
            "Halt, boy. These hills are in my keeping.",
            "Dorvi! A knight like you, serving the witch?",
            "A sword does not choose its master. Draw, boy!",
        },
        {
            "...Well fought. My blade has grown dull, it seems.",
            "Bixo guards the temple road. He is a hard one.",
            "Thanks for the warning. Get some rest.",
        },
        {
            "This is the old temple road. Mind the pits underfoot.",
            "I feel like I'm being watched from every side.",
            "Frogs with cannons live here. Dodge their shots, or shoot back.",
        },
        {
            "Grrr... Something tasty has wandered in.",
            "I'm nobody's dinner! Out of my way, Bixo!",
            "I'll shred you with these claws!",
        },
        {
            "Urgh... beaten by a little squirt like you...",
            "Leave out the squirt. Now, where's the witch?",
            "Past the cave... if you can get through Pim's fire.",
        },
        {
            "A dark cave. The ledges are high: use your double jump.",
            "Ugh, it's damp and cold in here...",
            "Once the bell sings again, spring will return. Hold on.",
        },
        {
            "Heh, so you made it all the way down here.",
            "Pim! Your fireballs don't scare me!",
            "Then have a good long taste of them!",
        },
        {
            "Ouch... I can't believe my magic was broken.",
            "Mosenda waits in the flower garden. She cuts through space.",
            "Space or anything else, I'll cut right through it.",
        },
        {
            "Wow... it's night, and yet the cherry trees are glowing.",
            "The bell's power still lingers in this garden.",
            "The belfry is just ahead. Kelfia is close now.",
        },
        {
            "Oh my, what a sweet little guest.",
            "Mosenda! I've come to take the bell's voice back!",
            "Not one step past my umbrella, dear.",
            "Vanish beyond the rift!",
        },
        {
            "Oh... my umbrella is torn...",
            "But it's too late. She has already awoken.",
            "...Such a noise. The bell is mine.",
            "Kelfia! I'm taking the spring back!",
        },
        {
            "Still standing? What a stubborn child.",
            "I'll get up as often as it takes, until that bell rings!",
        },
        {
            "No... my night is coming undone...",
            "I only wished the spring would not leave me behind.",
            "Then why not welcome the spring together?",
            "...What a strange child.",
        },
        {
            "For the first time in so long, the belfry rang out.",
            "Faint petals of light rose over the night garden.",
            "When this night ends, spring will dawn on the hills and temple.",
            "Well done, Pakuso. The whole village is waiting for you.",
            "Heh. Back home, I'm eating dumplings under the blossoms!",
            "And so the Bell of Blossoms once more called in the spring.",
            "The End.",
        },
    };
    return texts;
}

// Converts the whole text or throws; it never returns part of one. The error names the text, so
// that the line with the unsupported character can be found in the lists above.
std::string ToShiftJis(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == (iconv_t)-1)
        throw std::runtime_error("no CP932 converter");
    // A CP932 character takes at most two bytes and a UTF-8 character at least one, so twice the
    // input is always enough. The extra 8 bytes keep the buffer from being empty for an empty
    // text.
    std::string out(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    // Moves the pointers on and counts both sizes down as it converts. It returns -1 for input
    // that is not valid UTF-8 or that has no CP932 form.
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    // Closed before the result is tested, so that the throw below does not leak the converter.
    iconv_close(cd);
    if (r == (size_t)-1)
        throw std::runtime_error("text not in CP932: " + utf8);
    // Cuts off what iconv left unused. For "春", three bytes of UTF-8, the buffer has 14 bytes, 12
    // are left over and 2 remain.
    out.resize(out.size() - outLeft);
    return out;
}

// Counts the bytes that begin a character, skipping the continuation bytes, whose top two bits are
// 10. "春C" has four bytes and gives 2.
size_t Utf8Chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Portrait places: the first (mirrored) on the left, the second on the right.
constexpr int LeftX = 150, RightX = 490, PortraitY = 250;

// The width of a text in the game's font at its size (15 pixels), as cairo lays it out: IPA
// Gothic, whose letters are as wide as the game draws them (half a square each).
double TextWidth(const std::string& utf8) {
    // Nothing is drawn on it: cairo needs some surface to make a context, and the context is what
    // measures the text. Its size does not limit the width that can be measured.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "IPAGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 15);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // The advance is where a following letter would start, so unlike the width of the ink it also
    // counts the space around the letters. Thirty-six full-width characters of 15 pixels make 540
    // and fit RowWidth; a thirty-seventh makes 555 and does not.
    return ext.x_advance;
}

// The text box's row from x = 50 to its right edge, 600.
constexpr double RowWidth = 550;

// The text as the game shows it with the default keys: each key word filled in (in full-width
// characters in Japanese).
std::string WithDefaultKeys(std::string text, bool japanese) {
    // The word as it stands in a script, then the key's name in Japanese and in the other
    // languages. The words are 6 or 8 bytes long, an even number, so in a Japanese script the
    // characters after them still start at even offsets. A new word must keep to that.
    static const char* const words[][3] = {{"{attack}", "Ｚ", "Z"},
                                           {"{jump}", "Ｘ", "X"},
                                           {"{mode}", "左コントロール", "L-Ctrl"},
                                           {"{bomb}", "左シフト", "L-Shift"}};
    // Each search starts again from the beginning and ends because no key's name contains a word
    // in braces. A word missing from the table stays as it is; in Japanese its half-width letters
    // then make Record throw.
    for (const auto& w : words)
        for (size_t at; (at = text.find(w[0])) != std::string::npos;)
            text.replace(at, strlen(w[0]), w[japanese ? 1 : 2]);
    return text;
}

// A record of a script; its text checked as one row where it is one (not a page of a translation,
// which the game lays out).
std::string Record(const Say& say, const char* name, const char* utf8Text, bool english,
                   bool oneRow = true) {
    // Used for the checks only; the record keeps the words in braces. The flag english really
    // means "not Japanese": WriteTranslatedScript passes true for each language, which leaves the
    // name and text in UTF-8.
    std::string shown = WithDefaultKeys(utf8Text, !english);
    std::string storedName = english ? name : ToShiftJis(name);
    std::string text = english ? std::string(utf8Text) : ToShiftJis(utf8Text);
    // A full-width character takes two bytes in CP932 and a half-width one takes one. The
    // filled-in text is tested because the words in braces are half-width themselves:
    // "{attack}で攻撃" is stored in 14 bytes, but is shown as "Ｚで攻撃", four characters in 8 bytes, and
    // passes. Even offsets matter because the second byte of a character can equal "C", as in "イ",
    // stored as 83 43 in hexadecimal; at an odd offset it does no harm.
    if (!english && ToShiftJis(shown).size() != 2 * Utf8Chars(shown))
        throw std::runtime_error(std::string("a text with a half-width character: ") + utf8Text);
    // The player reads Shift_JIS two bytes at a time and takes a "C" at an even offset for the
    // page mark.
    for (size_t i = 0; !english && i < text.size(); i += 2)
        if (text[i] == 'C')
            throw std::runtime_error(std::string("a \"C\" at an even byte offset, which would end "
                                                 "the page there: ") +
                                     utf8Text);
    // Both limits count stored bytes, not characters: a Japanese text may have 125 characters and
    // a name 24. The limit on names also holds for translations, while the one on the text is left
    // to WriteTranslatedScript, which has its own for a whole page.
    if ((oneRow && text.size() > 250) || storedName.size() > 49)
        throw std::runtime_error(std::string("a text too long: ") + utf8Text);
    // Measures the text with its keys filled in, since their names can be wider than the words:
    // "{mode}" becomes seven full-width characters in Japanese.
    if (oneRow && TextWidth(shown) > RowWidth)
        throw std::runtime_error(std::string("a text wider than the text box: ") + utf8Text);
    // Gives the six numbers of one portrait: character, visible, speaking, expression, x and y.
    // Wumo speaking on the right with expression 3 gives "1,1,1,3,490,250".
    auto slot = [&](int who, int face, int x, bool isSpeaker) {
        char buf[64];
        bool visible = who != Nobody;
        // An empty place is written as character 0, which is also Pakuso's number, so only the
        // second number tells the two apart. On the left it gives "0,0,0,0,150,250".
        snprintf(buf, sizeof buf, "%d,%d,%d,%d,%d,%d", visible ? who : 0, visible ? 1 : 0,
                 isSpeaker ? 1 : 0, visible ? face : 0, x, PortraitY);
        return std::string(buf);
    };
    // The test for Nobody is needed because an empty place holds Nobody too: without it, a
    // narrator's line would mark both empty places as speaking.
    bool leftSpeaks = say.speaker != Nobody && say.speaker == say.left;
    bool rightSpeaks = say.speaker != Nobody && say.speaker == say.right;
    // The text comes last, after the name and twelve numbers, so its own commas cannot shift a
    // field. Wumo's line about the stolen voice begins "Wumo,0,1,0,2,150,250,1,1,1,3,490,250," in
    // the English script.
    return storedName + "," + slot(say.left, say.leftFace, LeftX, leftSpeaks) + "," +
           slot(say.right, say.rightFace, RightX, rightSpeaks) + "," + text +
           (say.pageEnd ? "C" : "");
}

// One script in one language into its file.
void WriteScript(const Script& script, const char* folder, bool english,
                 const std::vector<const char*>& englishTexts) {
    // These two checks come before the file is opened, so a script that fails them leaves nothing
    // on the disk. The ones in the loop and after it can leave a file written in part.
    if (script.lines.size() > 99)
        throw std::runtime_error("a script of more than 99 lines");
    // Needed because the loop below indexes englishTexts by line. For Japanese the list is empty
    // and is never read.
    if (english && englishTexts.size() != script.lines.size())
        throw std::runtime_error("an English script of other lines than the Japanese");
    int pageLines = 0;
    char name[64];
    snprintf(name, sizeof name, "%s/%d_%d.csv", folder, script.stage, script.part);
    std::string path = OutputPath(name);
    // An output stream does not make folders, so this has to come before the file is opened.
    MakeParentFolders(path);
    // Binary mode keeps the CR LF pairs exactly as they are written, on every platform.
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < script.lines.size(); i++) {
        const Say& say = script.lines[i];
        // Counts the line before testing it, so three lines pass and a fourth without a page end
        // in between throws.
        if (++pageLines > 3)
            throw std::runtime_error("a page of more than three lines (the text box shows three "
                                     "whole)");
        // Starts the count again only after the line that ends the page has been counted with it.
        if (say.pageEnd)
            pageLines = 0;
        // Nobody is handled first, since -1 would index in front of the arrays. The narrator's
        // dashes go through the same conversion to CP932 as the names do.
        const char* speaker = say.speaker == Nobody ? "――"
                              : english             ? EnglishNames[say.speaker]
                                                    : Names[say.speaker];
        out << Record(say, speaker, english ? englishTexts[i] : say.text, english);
        // No line break after the last record: an empty last line would read as a record.
        if (i + 1 < script.lines.size())
            out << "\r\n";
    }
    // A script needs at least one line, because back() is undefined on an empty list. The mark
    // also matters to PagesOf, which closes a page only where it finds one.
    if (!script.lines.back().pageEnd)
        throw std::runtime_error("a script whose last page has no page mark");
}

// A page of a script: its first line and the line after its last.
struct Page {
    size_t first, end;
};

std::vector<Page> PagesOf(const Script& script) {
    std::vector<Page> pages;
    size_t first = 0;
    for (size_t i = 0; i < script.lines.size(); i++)
        if (script.lines[i].pageEnd) {
            pages.push_back({first, i + 1});
            first = i + 1;
        }
    return pages;
}

// A page's English, its lines as one paragraph.
std::string EnglishPage(const Page& page, const std::vector<const char*>& english) {
    std::string text;
    for (size_t i = page.first; i < page.end; i++) {
        // A space goes between lines only, not before the first, because English lines are cut at
        // a word. WriteStoryTemplate joins the Japanese ones with nothing between them.
        if (!text.empty())
            text += ' ';
        text += english[i];
    }
    return text;
}

std::string PageContext(const Script& script, size_t page) {
    // The context that identifies a page in the PO files. The template and the lookup both get it
    // from here, so they cannot differ. Pages count from 0 in the code and from 1 in the text: the
    // first page of stage 0, part 0 is "story 0_0 page 1". A page added in the middle renumbers
    // those after it, and with them the contexts that existing translations use.
    return "story " + std::to_string(script.stage) + "_" + std::to_string(script.part) + " page " +
           std::to_string(page + 1);
}

const char* SpeakerName(int speaker, bool english) {
    return speaker == Nobody ? "――" : english ? EnglishNames[speaker] : Names[speaker];
}

// One script in a translation: a record a page, in UTF-8, the page's portraits and speaker those
// of its lines.
void WriteTranslatedScript(const Script& script, const std::vector<const char*>& english,
                           const Translation& t, const std::string& folder) {
    char name[64];
    snprintf(name, sizeof name, "%s/%d_%d.csv", folder.c_str(), script.stage, script.part);
    std::string path = OutputPath(name);
    MakeParentFolders(path);
    std::ofstream out(path, std::ios::binary);
    std::vector<Page> pages = PagesOf(script);
    for (size_t p = 0; p < pages.size(); p++) {
        // The page's first line stands for the whole page, which the loop below makes sure is
        // right.
        const Say& say = script.lines[pages[p].first];
        for (size_t i = pages[p].first; i < pages[p].end; i++) {
            const Say& other = script.lines[i];
            // One record has room for one pair of portraits and one speaker, so lines that differ
            // in them cannot be merged. Where an expression changes, the line before must end its
            // page.
            if (other.left != say.left || other.right != say.right ||
                other.speaker != say.speaker || other.leftFace != say.leftFace ||
                other.rightFace != say.rightFace)
                throw std::runtime_error("a page whose lines differ in portraits or speaker");
        }
        // The narrator's dashes are the same in each language and have no message in the template.
        // The other names are looked up by the context and English text that WriteStoryTemplate
        // gives them.
        std::string speaker = say.speaker == Nobody
                                  ? "――"
                                  : t.Of("speaker " + std::string(EnglishNames[say.speaker]),
                                         EnglishNames[say.speaker]);
        std::string text = t.Of(PageContext(script, p), EnglishPage(pages[p], english));
        // A line break would split the record in two, and a comma in the name would move the
        // fields after it. The limit of 1000 counts bytes, so scripts with several bytes to a
        // letter reach it after fewer letters.
        if (text.find('\n') != std::string::npos || speaker.find(',') != std::string::npos ||
            text.size() > 1000)
            throw std::runtime_error(PageContext(script, p) +
                                     ": a line break in a page, a "
                                     "comma in a speaker's name or a page of over 1000 bytes");
        out << Record(say, speaker.c_str(), text.c_str(), true, false) << "C";
        if (p + 1 < pages.size())
            out << "\r\n";
    }
}

} // namespace

void WriteStory() {
    const std::vector<Script>& scripts = Scripts();
    const std::vector<std::vector<const char*>>& english = EnglishTexts();
    // Checked before the first file is written, since the loop pairs the two lists by index.
    if (english.size() != scripts.size())
        throw std::runtime_error("an English story of other scripts than the Japanese");
    for (size_t i = 0; i < scripts.size(); i++) {
        // The empty list stands for the English lines, which a Japanese script does not use.
        WriteScript(scripts[i], "dat/csv", false, {});
        WriteScript(scripts[i], "dat/lang/en/csv", true, english[i]);
    }
    std::string ini = OutputPath("dat/lang/en/language.ini");
    MakeParentFolders(ini);
    // The encoding named here has to agree with Record, which leaves English text in UTF-8. The
    // stream is a temporary, so the file is closed at the end of this statement.
    std::ofstream(ini, std::ios::binary) << "# The English layer of the demo data.\n"
                                            "name = English\nencoding = utf-8\n"
                                            "font = IPAPGothic\n";
}

void WriteStoryTemplate(std::ostream& out) {
    for (const char* name : EnglishNames)
        WriteTemplateMessage(out, "speaker " + std::string(name),
                             "A character's name over the text box.", name);
    const std::vector<Script>& scripts = Scripts();
    for (size_t s = 0; s < scripts.size(); s++) {
        // The same division into pages as in WriteTranslatedScript, so each page it looks up has
        // its message in the template.
        std::vector<Page> pages = PagesOf(scripts[s]);
        for (size_t p = 0; p < pages.size(); p++) {
            const Say& say = scripts[s].lines[pages[p].first];
            std::string japanese;
            for (size_t i = pages[p].first; i < pages[p].end; i++)
                japanese += scripts[s].lines[i].text;
            // The page number is counted from 1, as in PageContext. The line breaks divide the
            // notes into where the page stands and who speaks, the Japanese text, and how the game
            // shows it.
            std::string notes =
                std::string("csv/") + std::to_string(scripts[s].stage) + "_" +
                std::to_string(scripts[s].part) + ".csv, page " + std::to_string(p + 1) + ", " +
                (say.speaker == Nobody ? "the narrator" : SpeakerName(say.speaker, true)) +
                " speaking.\nJapanese: " + japanese +
                "\nThe game lays the page into rows (three show); {attack}, "
                "{jump}, {mode} and {bomb} name the keys.";
            // The English page is the text to translate and must be built by EnglishPage here as
            // well as in the lookup, so that both have the same wording and spaces.
            WriteTemplateMessage(out, PageContext(scripts[s], p), notes,
                                 EnglishPage(pages[p], EnglishTexts()[s]));
        }
    }
}

void WriteTranslatedStory(const Translation& t) {
    const std::vector<Script>& scripts = Scripts();
    // Takes the English lines by the script's index, so the two lists have to agree in length and
    // order here too. The language's code becomes part of the path, which keeps each translation
    // in a folder of its own.
    for (size_t i = 0; i < scripts.size(); i++)
        WriteTranslatedScript(scripts[i], EnglishTexts()[i], t, "dat/lang/" + t.code + "/csv");
}
