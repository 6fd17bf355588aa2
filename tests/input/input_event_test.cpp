// Key codes and names, and the texts shown for bindings.

#include <gtest/gtest.h>

#include "engine/input/input_event.h"

namespace pello {
namespace {

// The key-bindings file stores these numbers: a change here breaks every player's saved file.
TEST(Key, CodesAreFixed) {
    struct Case {
        Key key;
        int code;
    };
    // Both ends of the digits, letters, F-keys and keypad are listed, so a key added or removed
    // inside one of these runs shifts its last code and fails here. Codes up to 127 are the ASCII
    // ones, with letters taken from the capitals.
    const Case cases[] = {
        {Key::Backspace, 8}, {Key::Tab, 9},   {Key::Enter, 13},   {Key::Escape, 27}, {Key::Space, 32},
        {Key::Num0, 48},     {Key::Num9, 57}, {Key::A, 65},       {Key::Z, 90},      {Key::QuoteLeft, 96},
        {Key::Delete, 127},  {Key::Left, 261}, {Key::Down, 264},  {Key::Shift, 280}, {Key::F1, 300},
        {Key::F24, 323},     {Key::Kp0, 330}, {Key::KpEqual, 346},
    };
    for (const Case& c : cases) EXPECT_EQ(static_cast<int>(c.key), c.code) << key_name(c.key);
}

TEST(Key, EveryNamedKeyRoundTripsThroughItsName) {
    // Counts the keys that were really tested: if key_is_known refused every code, the loop would
    // pass without checking anything.
    int named = 0;
    for (int code = 1; code < 400; ++code) {
        Key key = static_cast<Key>(code);
        if (!key_is_known(key)) continue;
        ++named;
        std::optional<Key> back = key_from_name(key_name(key));
        // Stops here on a failed lookup, because reading an empty optional on the next line would
        // be undefined.
        ASSERT_TRUE(back) << key_name(key);
        EXPECT_EQ(*back, key) << key_name(key);
    }
    EXPECT_GT(named, 100);  // letters, digits, F-keys, keypad and the rest are all there
}

TEST(Key, NamesReadIgnoringCaseAndUnknownNamesFail) {
    EXPECT_EQ(key_from_name("space"), Key::Space);
    EXPECT_EQ(key_from_name("q"), Key::Q);
    EXPECT_EQ(key_from_name("f12"), Key::F12);
    EXPECT_EQ(key_from_name("KP7"), Key::Kp7);
    // F0 and F25 lie just outside the F-keys and Kp10 outside the keypad digits, while F1x has a
    // valid name with something left over.
    for (const char* bad : {"", "Spcae", "F0", "F25", "Kp10", "F1x"}) EXPECT_FALSE(key_from_name(bad)) << bad;
    // A code without a name still gets a readable text built from its number.
    EXPECT_EQ(key_name(static_cast<Key>(5000)), "Key 5000");
}

TEST(InputEvent, DisplayText) {
    struct Case {
        InputEvent event;
        const char* text;
    };
    // Held modifiers and the pressed state are left out, because the text names an input and not a
    // moment. A button or axis without a name shows its number alone, and an axis shows its
    // direction as a sign.
    const Case cases[] = {
        {InputEvent::make_key(Key::Space, true, {.ctrl = true}), "Space"},
        {InputEvent::make_key(Key::KpAdd, false), "KpAdd"},
        {InputEvent::make_mouse_button(MouseButton::WheelUp, true), "Mouse WheelUp"},
        {InputEvent::make_joy_button(0, JoyButton::A, true), "Joypad Button 0 (A)"},
        {InputEvent::make_joy_button(0, JoyButton::DPadRight, true), "Joypad Button 16 (DPadRight)"},
        {InputEvent::make_joy_button(0, static_cast<JoyButton>(40), true), "Joypad Button 40"},
        {InputEvent::make_joy_motion(0, JoyAxis::LeftY, -0.8), "Joypad Axis 1 - (LeftY)"},
        {InputEvent::make_joy_motion(0, JoyAxis::TriggerRight, 1), "Joypad Axis 5 + (TriggerRight)"},
        {InputEvent::make_joy_motion(0, static_cast<JoyAxis>(6), 1), "Joypad Axis 6 +"},
    };
    for (const Case& c : cases) EXPECT_EQ(event_display_text(c.event), c.text);
    // as_text describes the event itself, so here the modifier and the state do appear.
    EXPECT_EQ(InputEvent::make_key(Key::S, true, {.ctrl = true}).as_text(), "Ctrl+S pressed");
}

TEST(InputEvent, PressedAndEcho) {
    EXPECT_TRUE(InputEvent::make_key(Key::A, true, {}, true).is_echo());
    EXPECT_FALSE(InputEvent::make_mouse_button(MouseButton::Left, true).is_echo());
    // The sign does not matter, only how far the stick is pushed: -0.6 counts as pressed and 0.3
    // does not.
    EXPECT_TRUE(InputEvent::make_joy_motion(0, JoyAxis::LeftX, -0.6).is_pressed());
    EXPECT_FALSE(InputEvent::make_joy_motion(0, JoyAxis::LeftX, 0.3).is_pressed());
    EXPECT_FALSE(InputEvent::make_mouse_motion({1, 2}, {1, 0}).is_pressed());
}

}  // namespace
}  // namespace pello
