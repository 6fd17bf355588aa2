/*
 * Checks the text form of input bindings: a map is written to JSON for a list of actions, and read
 * back into a map that already has bindings. The same sample map is the start of each test, so
 * what is left of its bindings shows which actions the reader replaced, emptied or left alone.
 * Faulty text must still give its good entries, along with a description of the problem.
 */
#include "game/classes/global/input_bindings.h"

#include <gtest/gtest.h>

#include <array>

namespace pello {
namespace {

// Differs from sample_map on purpose: "up" is in the map but not here, and "pause" is here but not
// in the map.
constexpr std::array<std::string_view, 3> kActions = {"left", "jump", "pause"};

Json doc(std::string_view text) { return Json::parse(text); }

InputMap sample_map() {
    InputMap map;
    for (auto name : {"left", "up", "jump", "pause"}) map.add_action(name);
    map.action_add_event("left", InputEvent::make_key(Key::Left, true));
    map.action_add_event("left", InputEvent::make_joy_motion(ANY_DEVICE, JoyAxis::LeftX, -1));
    map.action_add_event("up", InputEvent::make_key(Key::Up, true));
    map.action_add_event("jump", InputEvent::make_key(Key::Space, true));
    map.action_add_event("jump", InputEvent::make_joy_button(ANY_DEVICE, JoyButton::A, true));
    return map;
}

TEST(InputBindings, WritesListedActionsInMapOrder) {
    // Neither "up" nor "pause" is written, since an action needs to be both listed and in the map.
    // An axis entry holds the axis and then the direction, so the stick pushed left is "a:0;-1".
    EXPECT_EQ(input_bindings_to_json(sample_map(), kActions), R"({"left":["k:261","a:0;-1"],"jump":["k:32","b:0"]})");
}

TEST(InputBindings, RoundTripKeepsOrderAndAxisDirection) {
    InputMap map = sample_map();
    std::string saved = input_bindings_to_json(map, kActions);
    // The listed actions are emptied first, so the bindings compared below can only come from the
    // saved text.
    InputMap other = sample_map();
    other.action_erase_events("left");
    other.action_erase_events("jump");
    std::string error;
    ASSERT_TRUE(input_bindings_from_json(other, kActions, doc(saved), true, &error)) << error;
    EXPECT_EQ(input_bindings_to_json(other, kActions), saved);
    EXPECT_EQ(other.get_action_list("left")[1].axis_value, -1);
}

TEST(InputBindings, ActionMissingFromTextEndsUnbound) {
    InputMap map = sample_map();
    std::string error;
    // The fourth argument says whether the text is complete. When true, a listed action missing
    // from it ends with no bindings; when false, it keeps those it had.
    ASSERT_TRUE(input_bindings_from_json(map, kActions, doc(R"({"jump": ["k:74"]})"), true, &error));
    EXPECT_TRUE(map.get_action_list("left").empty());
    ASSERT_EQ(map.get_action_list("jump").size(), 1u);
    EXPECT_EQ(map.get_action_list("jump")[0].keycode, Key::J);
    EXPECT_EQ(map.get_action_list("up").size(), 1u) << "actions outside the list are never touched";
}

TEST(InputBindings, FaultyEntriesAreSkippedAndTheRestKept) {
    struct Case {
        const char* text;
        const char* left;  // the bindings of "left" and "jump" afterwards
        const char* jump;
        const char* fault;  // a piece of the problem line
    };
    // sample_map: left = Left key and stick left; jump = Space and pad A.
    const Case cases[] = {
        {R"({"left": [], "jump": ["m:1", "b:3"]})", "", "b:3", "unknown binding kind"},
        {R"({"left": ["k:65"], "jump": "k:32"})", "k:65", "k:32,b:0", "not a list"},
        {R"({"left": ["k:65"], "jump": [32, "k:74"]})", "k:65", "k:74", "not a text"},
        {R"({"left": ["a:0", "k:65"], "jump": ["k:x"]})", "k:65", "", "not a whole number"},
    };
    for (const Case& c : cases) {
        InputMap map = sample_map();
        std::string problems;
        // The result is false for any fault, yet the good entries have been applied. A value that
        // is no list leaves the action's old bindings, while a list whose entries are all faulty
        // leaves it with none.
        EXPECT_FALSE(input_bindings_from_json(map, kActions, doc(c.text), true, &problems)) << c.text;
        EXPECT_NE(problems.find(c.fault), std::string::npos) << c.text << ": " << problems;
        const Json saved = Json::parse(input_bindings_to_json(map, kActions));
        // Joins an action's saved entries with commas, such as "k:32,b:0"; an unbound action gives
        // an empty string.
        auto entries = [&](const char* action) {
            std::string out;
            for (const Json& v : saved.value(action, Json::array())) out += (out.empty() ? "" : ",") + v.get<std::string>();
            return out;
        };
        EXPECT_EQ(entries("left"), c.left) << c.text;
        EXPECT_EQ(entries("jump"), c.jump) << c.text;
    }
}

TEST(InputBindings, AFileCutShortLeavesTheActionsAfterTheCutAsTheyWere) {
    InputMap map = sample_map();
    std::string problems;
    ASSERT_TRUE(input_bindings_from_json(map, kActions, doc(R"({"left": ["k:65"]})"), false, &problems));
    EXPECT_EQ(input_bindings_to_json(map, kActions), R"({"left":["k:65"],"jump":["k:32","b:0"]})");
}

}  // namespace
}  // namespace pello
