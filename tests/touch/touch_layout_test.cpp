// Layout strings: the built-in layouts parse, and a bad string is refused whole with a
// message naming its source and the place of the fault.

#include <gtest/gtest.h>

#include "game/classes/global/touch_controls.h"
#include "game/classes/global/touch_layout.h"

namespace pello {
namespace {

// Every preset fills three of the four possible corners. The button count leaves out blank cells,
// which hold a place but make no button.
TEST(TouchLayoutTest, PresetsParseIntoTheirButtons) {
    struct Case {
        const char* name;
        size_t buttons;
    };
    for (const Case& c : {Case{"new", 10}, Case{"one-finger", 16}, Case{"classic", 10}}) {
        std::string error;
        auto layout = TouchLayout::parse(TouchControls::preset(c.name), c.name, &error);
        ASSERT_TRUE(layout) << error;
        EXPECT_EQ(layout->corner_count, 3) << c.name;
        EXPECT_EQ(layout->buttons.size(), c.buttons) << c.name;
    }
}

// "@" starts the next corner, "#" the next row and "/" the next cell, while "," parts the actions
// after the ":". Buttons come out in the order of the string.
TEST(TouchLayoutTest, CellsKeepTheirPlaceAndActions) {
    auto layout = TouchLayout::parse("_/z:pound,interact#x:spin@left:left", "test");
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->buttons.size(), 3u);
    const TouchLayout::Button& z = layout->buttons[0];
    EXPECT_EQ(z.id, "z");
    EXPECT_EQ((std::vector<std::string>{"pound", "interact"}), z.actions);
    EXPECT_EQ(z.corner, 0);
    EXPECT_EQ(z.row, 0);
    // The blank "_" before it still counts as a cell, so "z" is cell 1 in a row of length 2.
    EXPECT_EQ(z.cell, 1);
    EXPECT_EQ(z.row_length, 2);
    EXPECT_EQ(layout->buttons[1].row, 1);
    EXPECT_EQ(layout->buttons[2].corner, 1);
}

// Corners, rows and cells are counted from 0 in the messages, and the source name passed to
// parse() comes first.
TEST(TouchLayoutTest, BadStringsAreRefusedWithThePlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"up:jump@_@_@_@_", "mine: 5 corners, at most 4"},
        {"up:jump/down", "mine: corner 0, row 0, cell 1: \"down\" has no \":\""},
        {"up:jump@_#kite:jump", "mine: corner 1, row 1, cell 0: unknown picture \"kite\""},
        {"up:jump,", "mine: corner 0, row 0, cell 0: empty action name"},
        {"up:jump//down:dive", "mine: corner 0, row 0, cell 1: empty cell"},
        {"", "mine: corner 0, row 0, cell 0: empty cell"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TouchLayout::parse(c.text, "mine", &error)) << c.text;
        // rfind with position 0 can match just at the start of the string, so this tests for a
        // prefix and lets the message go on after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace pello
