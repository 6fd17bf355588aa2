// The action map: bindings, matching, and the project file format.

#include <gtest/gtest.h>

#include "engine/input/input_map.h"

namespace pello {
namespace {

// Builds a map with one action bound to the given events in that order, which is also the order of
// the binding numbers that a match reports.
InputMap map_with(std::string_view action, std::initializer_list<InputEvent> events, real_t deadzone = 0.5) {
    InputMap map;
    map.add_action(action, deadzone);
    for (const InputEvent& e : events) map.action_add_event(action, e);
    return map;
}

TEST(InputMap, AddedEventsAreReducedToTheInputAndNotDuplicated) {
    InputMap map;
    ASSERT_TRUE(map.add_action("jump"));
    // A second action of the same name is refused, and so is an empty name.
    EXPECT_FALSE(map.add_action("jump"));
    EXPECT_FALSE(map.add_action(""));

    // A press with Ctrl held, seen while rebinding, binds the bare key.
    EXPECT_TRUE(map.action_add_event("jump", InputEvent::make_key(Key::Space, true, {.ctrl = true})));
    // Adding an input that is already bound reports success but adds nothing, as the list size
    // below shows.
    EXPECT_TRUE(map.action_add_event("jump", InputEvent::make_key(Key::Space, false)));
    // A pad's stick pushed part way binds the direction for every pad.
    EXPECT_TRUE(map.action_add_event("jump", InputEvent::make_joy_motion(3, JoyAxis::LeftY, -0.7)));
    // Mouse movement cannot be bound, and adding to an action that does not exist fails without
    // creating it.
    EXPECT_FALSE(map.action_add_event("jump", InputEvent::make_mouse_motion({1, 1}, {1, 0})));
    EXPECT_FALSE(map.action_add_event("nope", InputEvent::make_key(Key::A, true)));
    // Numbers a damaged bindings file could hold.
    EXPECT_FALSE(map.action_add_event("jump", InputEvent::make_joy_button(0, static_cast<JoyButton>(-5), true)));
    EXPECT_FALSE(map.action_add_event("jump", InputEvent::make_joy_motion(0, static_cast<JoyAxis>(99), 1)));
    EXPECT_FALSE(map.action_add_event("jump", InputEvent::make_key(static_cast<Key>(-1), true)));

    const std::vector<InputEvent>& list = map.get_action_list("jump");
    // Six further adds came after the first one, yet only the key and the stick direction are
    // held. The ASSERT also guards the two index reads below.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].keycode, Key::Space);
    EXPECT_FALSE(list[0].modifiers.any());
    EXPECT_EQ(list[1].axis, JoyAxis::LeftY);
    // The push of -0.7 is stored as the plain direction -1, and pad 3 as any device.
    EXPECT_EQ(list[1].axis_value, -1);
    EXPECT_EQ(list[1].device, ANY_DEVICE);

    // The event to erase is matched by its input, so a pressed key finds the binding that was
    // added with Ctrl held.
    map.action_erase_event("jump", InputEvent::make_key(Key::Space, true));
    EXPECT_EQ(map.get_action_list("jump").size(), 1u);
    // Clears the bindings but keeps the action, unlike erase_action.
    map.action_erase_events("jump");
    EXPECT_TRUE(map.get_action_list("jump").empty());
    EXPECT_TRUE(map.has_action("jump"));
}

TEST(InputMap, ActionsKeepTheirOrderAcrossErase) {
    InputMap map;
    for (const char* name : {"left", "right", "jump", "dive"}) map.add_action(name);
    // Removing an action from the middle moves the later ones up, so a position remembered for
    // "dive" has to be corrected.
    map.erase_action("right");
    EXPECT_EQ(map.get_actions(), (std::vector<std::string>{"left", "jump", "dive"}));
    map.action_add_event("dive", InputEvent::make_key(Key::X, true));  // the index still finds it
    EXPECT_EQ(map.get_action_list("dive").size(), 1u);
}

TEST(InputMap, EventMatchingIgnoresModifiersAndPadNumber) {
    InputMap map = map_with("jump", {InputEvent::make_key(Key::Space, true),
                                     InputEvent::make_joy_button(0, JoyButton::A, true)});
    // Filled in by event_is_action: whether the action is down, how strongly, and which binding
    // matched.
    ActionMatch m;
    EXPECT_TRUE(map.event_is_action(InputEvent::make_key(Key::Space, true, {.shift = true}), "jump", &m));
    EXPECT_TRUE(m.pressed);
    EXPECT_EQ(m.binding, 0);
    // A release matches the action as well, with pressed false, so callers must read both results
    // to tell a press from a release. The event comes from pad 2 although the binding was made
    // with pad 0.
    EXPECT_TRUE(map.event_is_action(InputEvent::make_joy_button(2, JoyButton::A, false), "jump", &m));
    EXPECT_FALSE(m.pressed);
    EXPECT_EQ(m.binding, 1);
    EXPECT_FALSE(map.event_is_action(InputEvent::make_key(Key::Z, true), "jump"));
    EXPECT_FALSE(map.event_is_action(InputEvent::make_joy_button(0, JoyButton::B, true), "jump"));
    // An action event needs no binding: it matches by name and brings its own strength.
    EXPECT_TRUE(map.event_is_action(InputEvent::make_action("jump", true, 0.5), "jump", &m));
    EXPECT_EQ(m.strength, 0.5);
}

// Axis bound in the negative direction with dead zone 0.5.
TEST(InputMap, AxisDirectionAndDeadzone) {
    InputMap map = map_with("left", {InputEvent::make_joy_motion(0, JoyAxis::LeftX, -1)});
    struct Case {
        real_t value;
        bool matches;
        bool pressed;
        real_t strength;
    };
    // Past the dead zone the rest of the range is stretched to 0..1: -0.75 gives (0.75 - 0.5) / (1
    // - 0.5) = 0.5. Exactly -0.5 is still inside and not pressed. Each row matches, even at rest
    // or on the far side, so a stick that swings across still lets go of the action.
    const Case cases[] = {
        {-1.0, true, true, 1.0},  {-0.75, true, true, 0.5}, {-0.5, true, false, 0},
        {-0.3, true, false, 0},   {0.0, true, false, 0},    {0.9, true, false, 0},  // other side: a release
    };
    for (const Case& c : cases) {
        // Made anew for each row so that no result is carried over from the row before.
        ActionMatch m;
        EXPECT_EQ(map.event_is_action(InputEvent::make_joy_motion(1, JoyAxis::LeftX, c.value), "left", &m), c.matches)
            << c.value;
        EXPECT_EQ(m.pressed, c.pressed) << c.value;
        EXPECT_DOUBLE_EQ(m.strength, c.strength) << c.value;
    }
    // Another axis is no match at all, which differs from a match that is not pressed.
    EXPECT_FALSE(map.event_is_action(InputEvent::make_joy_motion(0, JoyAxis::LeftY, -1), "left"));
}

TEST(InputMap, JsonRoundTripKeepsActionsBindingsAndOrder) {
    InputMap map;
    // The plus sign in the name must survive saving, and 0.25 is exact in binary, so the
    // comparison after loading can be exact.
    map.add_action("zoom+", 0.25);
    map.action_add_event("zoom+", InputEvent::make_key(Key::Equal, true));
    map.action_add_event("zoom+", InputEvent::make_joy_motion(0, JoyAxis::RightY, -1));
    map.add_action("ld_place");
    map.action_add_event("ld_place", InputEvent::make_mouse_button(MouseButton::Left, true));
    // Button 40 has no name, so it can only be saved as a number. The action without bindings
    // added next must not be dropped either.
    map.action_add_event("ld_place", InputEvent::make_joy_button(0, static_cast<JoyButton>(40), true));
    map.add_action("empty");

    InputMap back;
    std::string error;
    ASSERT_TRUE(back.load_from_json(map.to_json(), "saved", &error)) << error;
    EXPECT_EQ(back.get_actions(), map.get_actions());
    EXPECT_EQ(back.action_get_deadzone("zoom+"), 0.25);
    for (const std::string& name : map.get_actions()) {
        const auto& a = map.get_action_list(name);
        const auto& b = back.get_action_list(name);
        // The lists are compared by index, so their sizes must agree first.
        ASSERT_EQ(a.size(), b.size()) << name;
        for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].same_input(b[i])) << name << " " << i;
    }
    // Saving the loaded map gives the same text again, so loading and saving repeatedly does not
    // alter the file.
    EXPECT_EQ(back.to_json(), map.to_json());
}

TEST(InputMap, NumbersAreAcceptedForKeysButtonsAndAxes) {
    InputMap map;
    std::string error;
    // Each input may be given by its number instead of its name: key 32 is Space, button 0 is A
    // and axis 1 is LeftY. An axis also needs its direction.
    ASSERT_TRUE(map.load_from_json(
        R"({"actions": [{"name": "jump",
                         "events": [{"key": 32}, {"joy_button": 0}, {"joy_axis": 1, "direction": -1}]}]})",
        "t.json", &error))
        << error;
    const auto& list = map.get_action_list("jump");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].keycode, Key::Space);
    EXPECT_EQ(list[1].joy_button, JoyButton::A);
    EXPECT_EQ(list[2].axis, JoyAxis::LeftY);
}

TEST(InputMap, LoadErrorsNameTheFileAndTheEntryAndChangeNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"actions": [)", "map.json:1:14: "},
        {R"([])", "map.json: must be an object with an \"actions\" array"},
        {R"({"actions": {}})", "map.json: \"actions\" must be an array, not an object"},
        {R"({"actions": [], "extra": 1})", "map.json: unknown field \"extra\""},
        {R"({"actions": [{"events": []}]})", "map.json: actions[0]: needs a \"name\" text"},
        {R"({"actions": [{"name": "a"}, {"name": "a"}]})", "map.json: actions[1] (\"a\"): the action is defined twice"},
        {R"({"actions": [{"name": "a", "deadzone": 2}]})",
         "actions[0] (\"a\"): \"deadzone\" must be a number from 0 to 1"},
        {R"({"actions": [{"name": "a", "binds": []}]})", "actions[0] (\"a\"): unknown field \"binds\""},
        {R"({"actions": [{"name": "a", "events": [{"key": "Space"}, {"key": "Spcae"}]}]})",
         "map.json: actions[0] (\"a\"): events[1]: unknown key \"Spcae\""},
        {R"({"actions": [{"name": "a", "events": [{"key": -3}]}]})", "events[0]: key number -3 is out of range"},
        {R"({"actions": [{"name": "a", "events": [{"joy_button": "Z"}]}]})", "events[0]: unknown joypad button \"Z\""},
        {R"({"actions": [{"name": "a", "events": [{"joy_axis": "LeftX"}]}]})",
         "events[0]: \"joy_axis\" needs \"direction\": -1 or 1"},
        {R"({"actions": [{"name": "a", "events": [{"joy_axis": "LeftX", "direction": 0.5}]}]})",
         "events[0]: \"joy_axis\" needs \"direction\": -1 or 1"},
        {R"({"actions": [{"name": "a", "events": [{"key": "A", "joy_button": "A"}]}]})",
         "events[0]: has both \"key\" and \"joy_button\""},
        {R"({"actions": [{"name": "a", "events": [{}]}]})", "events[0]: needs one of"},
        {R"({"actions": [{"name": "a", "events": [{"key": "A", "shift": true}]}]})",
         "events[0]: unknown field \"shift\""},
        {R"({"actions": [{"name": "a", "events": ["k:32"]}]})", "events[0]: must be an object, not a string"},
    };
    for (const Case& c : cases) {
        // The map starts with one bound action, so a load that cleared it or applied the entries
        // before the bad one would be noticed.
        InputMap map = map_with("keep", {InputEvent::make_key(Key::K, true)});
        std::string error;
        EXPECT_FALSE(map.load_from_json(c.text, "map.json", &error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n  got: " << error;
        // Loading is all or nothing: after an error both the action and its binding are still the
        // old ones.
        EXPECT_EQ(map.get_actions(), std::vector<std::string>{"keep"}) << c.text;
        EXPECT_EQ(map.get_action_list("keep").size(), 1u) << c.text;
    }
}

TEST(InputMap, EveryBadEntryIsReported) {
    InputMap map;
    std::string error;
    // The mistakes sit in the first and third actions with another between them, so the reader
    // must carry on after the first error and gather both in one message.
    EXPECT_FALSE(map.load_from_json(
        R"({"actions": [{"name": "a", "events": [{"key": "Nope"}]},
                        {"name": "b"},
                        {"name": "c", "events": [{"mouse_button": "Side"}]}]})",
        "map.json", &error));
    EXPECT_NE(error.find("actions[0] (\"a\"): events[0]: unknown key \"Nope\""), std::string::npos) << error;
    EXPECT_NE(error.find("actions[2] (\"c\"): events[0]: unknown mouse button \"Side\""), std::string::npos) << error;
    // The action "b" is not kept either, because one bad entry rejects the whole file.
    EXPECT_TRUE(map.get_actions().empty());
}

}  // namespace
}  // namespace pello
