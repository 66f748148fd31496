// The web build's Shift_JIS table against the desktop's iconv: the same UTF-8, byte for byte.
#include "story/shift_jis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

void ExpectSame(const std::string& sjis, int outSize) {
    std::string a(outSize + 8, '\x7f'), b(outSize + 8, '\x7f');
    ShiftJisToUtf8(sjis.c_str(), a.data(), outSize);
    TableShiftJisToUtf8(sjis.c_str(), b.data(), outSize);
    ASSERT_STREQ(a.c_str(), b.c_str()) << "input of " << sjis.size() << " bytes, room " << outSize;
    ASSERT_EQ(ShiftJisIsValid(sjis.c_str()), TableShiftJisIsValid(sjis.c_str()));
}

TEST(ShiftJisTable, EveryByteAndEveryBytePairReadsAsIconvReadsThem) {
    for (int first = 1; first < 256; first++) {
        ExpectSame(std::string(1, (char)first), 64);
        ExpectSame(std::string(1, (char)first) + "A", 64);
        for (int second = 1; second < 256; second++)
            ExpectSame({(char)first, (char)second}, 64);
    }
}

TEST(ShiftJisTable, BrokenTextAndFullOutputsEndAsIconvEndsThem) {
    // Kanji, the NEC and IBM characters, symbols, half-width kana, a lead byte at the end, bytes
    // that are no Shift_JIS, cut at every output size.
    const std::string text = "\x93\xfa\x96\x7b\x81\x75\x87\x40\x81\x60\xed\x40\xb1\xb2"
                             "Az\x85\x40"
                             "\x80\xa0\xfd\xff\x82\xa0\x81";
    for (int room = 0; room < 48; room++)
        ExpectSame(text, room);
    std::mt19937 random(1234);
    for (int i = 0; i < 20000; i++) {
        std::string s(random() % 40, ' ');
        for (char& c : s)
            c = (char)(random() % 255 + 1);
        ExpectSame(s, 4 + (int)(random() % 80));
    }
    ExpectSame(std::string(600, '\x82') + "\xa0", 2048); // beyond the validity check's room
}

} // namespace
