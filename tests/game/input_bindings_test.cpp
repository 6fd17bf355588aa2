#include "game/classes/global/input_bindings.h"

#include <gtest/gtest.h>

#include <array>

namespace pello {
namespace {

constexpr std::array<std::string_view, 3> kActions = {"left", "jump", "pause"};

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
    EXPECT_EQ(input_bindings_to_json(sample_map(), kActions), R"({"left":["k:261","a:0;-1"],"jump":["k:32","b:0"]})");
}

TEST(InputBindings, RoundTripKeepsOrderAndAxisDirection) {
    InputMap map = sample_map();
    std::string saved = input_bindings_to_json(map, kActions);
    InputMap other = sample_map();
    other.action_erase_events("left");
    other.action_erase_events("jump");
    std::string error;
    ASSERT_TRUE(input_bindings_from_json(other, kActions, saved, &error)) << error;
    EXPECT_EQ(input_bindings_to_json(other, kActions), saved);
    EXPECT_EQ(other.get_action_list("left")[1].axis_value, -1);
}

TEST(InputBindings, ActionMissingFromTextEndsUnbound) {
    InputMap map = sample_map();
    std::string error;
    ASSERT_TRUE(input_bindings_from_json(map, kActions, R"({"jump": ["k:74"]})", &error));
    EXPECT_TRUE(map.get_action_list("left").empty());
    ASSERT_EQ(map.get_action_list("jump").size(), 1u);
    EXPECT_EQ(map.get_action_list("jump")[0].keycode, Key::J);
    EXPECT_EQ(map.get_action_list("up").size(), 1u) << "actions outside the list are never touched";
}

TEST(InputBindings, UnknownKindIsSkippedAlone) {
    InputMap map = sample_map();
    std::string error, warnings;
    ASSERT_TRUE(input_bindings_from_json(map, kActions, R"({"jump": ["m:1", "b:3"]})", &error, &warnings));
    ASSERT_EQ(map.get_action_list("jump").size(), 1u);
    EXPECT_NE(warnings.find("m:1"), std::string::npos);
}

TEST(InputBindings, MalformedTextChangesNothing) {
    for (std::string_view text : {"", "[1, 2]", "{\"jump\": \"k:32\"}", "{\"jump\": [32]}", "{\"jump\": [\"k:x\"]}",
                                  "{\"left\": [\"a:0\"]}", "{\"jump\": [\"k:3"}) {
        InputMap map = sample_map();
        std::string before = input_bindings_to_json(map, kActions);
        std::string error;
        EXPECT_FALSE(input_bindings_from_json(map, kActions, text, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(input_bindings_to_json(map, kActions), before) << text;
    }
}

}  // namespace
}  // namespace pello
