#include "input/bindings.h"
#include "input/key_names.h"
#include "kit/fake_kit.h"

#include <gtest/gtest.h>
#include <string>

// The pad's buttons by the names printed on the pad in use: Xbox's letters (and with no pad, as
// the game always named them), PlayStation's symbols, Nintendo's letters where its pad has them.
TEST(KeyNames, PadButtonsAreNamedAsThePadInUseLabelsThem) {
    const char* buttons[] = {"a", "b", "x", "y", "lb", "rb", "start"};
    const struct {
        int kind;
        const char* shown[7];
    } cases[] = {
        {KitPadLabelsXbox, {"A", "B", "X", "Y", "LB", "RB", "Start"}},
        {KitPadLabelsPlayStation, {"×", "○", "□", "△", "L1", "R1", "Options"}},
        {KitPadLabelsNintendoByPlace, {"B", "A", "Y", "X", "L", "R", "+"}},
        {KitPadLabelsNintendoByLabel, {"A", "B", "X", "Y", "L", "R", "+"}},
        {-1, {"A", "B", "X", "Y", "LB", "RB", "Start"}}, // a kind the table lacks: Xbox's
    };
    for (const auto& c : cases)
        for (int i = 0; i < 7; i++) {
            SCOPED_TRACE(std::string(buttons[i]) + " on kind " + std::to_string(c.kind));
            FakeKit.padLabels = c.kind;
            char shown[32];
            ShownPadButton(PadButtonOfName(buttons[i]), shown, sizeof shown);
            EXPECT_STREQ(shown, c.shown[i]);
        }
    FakeKit.padLabels = KitPadLabelsXbox;
    char shown[32];
    ShownPadButton(-1, shown, sizeof shown); // no button: a dash
    EXPECT_STREQ(shown, "-");
}
