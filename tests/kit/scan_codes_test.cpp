#include "kit/scan_codes.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

// Every key the kit reads has one name, and each name one key: a script or a recording written
// with a name reads back to the same key.
TEST(ScanCodes, NamesAndCodesGoBothWays) {
    std::set<std::string> names;
    int named = 0;
    for (int code = 0; code < 256; code++) {
        const char* name = ScanCodeName(code);
        if (!name)
            continue;
        named++;
        EXPECT_TRUE(names.insert(name).second) << name << " names two keys";
        EXPECT_EQ(ScanCodeOfName(name), code) << name;
    }
    EXPECT_GE(named, 80); // the whole main block, the function keys, the arrows and their block
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"left", ScanLeft}, {"z", ScanZ},  {"kpenter", ScanPadEnter},
        {"esc", ScanEsc},   {"Z", -1},     {"", -1},
        {"pad0", -1},       {"left ", -1}, {"f12", ScanF12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanCodeOfName(c.name), c.code) << "'" << c.name << "'";
    EXPECT_EQ(ScanCodeName(0), nullptr);
    EXPECT_EQ(ScanCodeName(254), nullptr);
    EXPECT_STREQ(ScanCodeName(ScanFocusLost), "focuslost"); // not a key: the window left
}
