/*
 * Builds input events, compares them and turns them into text. The make functions set the type and
 * the fields that go with it and leave the rest at their defaults; the other functions switch on
 * the type to pick which fields count. One text form describes the whole event with its state, the
 * other only names the input.
 */
#include "engine/input/input_event.h"

#include <cmath>
#include <cstdio>

namespace pello {

namespace {

// An axis is "pressed" for is_pressed() and echo-free display once pushed half way, the
// usual threshold for treating a stick as a digital direction.
constexpr real_t AXIS_PRESSED_THRESHOLD = 0.5;

// Each name brings its own plus sign, so the result goes straight in front of a key name: ctrl and
// shift give "Ctrl+Shift+", and no modifier gives an empty string.
std::string modifier_prefix(const KeyModifiers& m) {
    std::string text;
    if (m.ctrl) text += "Ctrl+";
    if (m.alt) text += "Alt+";
    if (m.shift) text += "Shift+";
    if (m.meta) text += "Meta+";
    return text;
}

// snprintf stops at the buffer's size, so a huge value is cut short instead of overrunning it.
// 0.126 becomes "0.13".
std::string format_real(real_t value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

std::string format_vector(Vector2 v) { return "(" + format_real(v.x) + ", " + format_real(v.y) + ")"; }

std::string joy_button_text(JoyButton button) {
    std::string text = "Joypad Button " + std::to_string(static_cast<int>(button));
    // The number is always shown; a name follows only when there is one for this button.
    if (std::optional<std::string> name = joy_button_name(button)) text += " (" + *name + ")";
    return text;
}

std::string joy_axis_text(JoyAxis axis, real_t value) {
    // Only the sign of the value matters: -0.2 and -1 both give " -", and 0 counts as plus.
    std::string text = "Joypad Axis " + std::to_string(static_cast<int>(axis)) + (value < 0 ? " -" : " +");
    if (std::optional<std::string> name = joy_axis_name(axis)) text += " (" + *name + ")";
    return text;
}

}  // namespace

InputEvent InputEvent::make_key(Key keycode, bool pressed, KeyModifiers modifiers, bool echo) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.keycode = keycode;
    // The physical key is set to the same code, so both Input::is_key_pressed and
    // Input::is_physical_key_pressed answer for an event made here.
    e.physical_keycode = keycode;
    e.pressed = pressed;
    e.modifiers = modifiers;
    e.echo = echo;
    return e;
}

InputEvent InputEvent::make_mouse_button(MouseButton button, bool pressed, Vector2 position, real_t factor) {
    InputEvent e;
    e.type = InputEventType::MouseButton;
    e.button_index = button;
    e.pressed = pressed;
    e.position = position;
    e.factor = factor;
    return e;
}

InputEvent InputEvent::make_mouse_motion(Vector2 position, Vector2 relative, uint32_t button_mask) {
    InputEvent e;
    e.type = InputEventType::MouseMotion;
    e.position = position;
    e.relative = relative;
    e.button_mask = button_mask;
    return e;
}

InputEvent InputEvent::make_touch(int index, Vector2 position, bool pressed) {
    InputEvent e;
    e.type = InputEventType::ScreenTouch;
    e.touch_index = index;
    e.position = position;
    e.pressed = pressed;
    return e;
}

InputEvent InputEvent::make_touch_drag(int index, Vector2 position, Vector2 relative) {
    InputEvent e;
    e.type = InputEventType::ScreenDrag;
    e.touch_index = index;
    e.position = position;
    e.relative = relative;
    return e;
}

InputEvent InputEvent::make_joy_button(int device, JoyButton button, bool pressed) {
    InputEvent e;
    e.type = InputEventType::JoypadButton;
    e.device = device;
    e.joy_button = button;
    e.pressed = pressed;
    return e;
}

// Leaves the pressed field alone; is_pressed works the answer out from the axis value.
InputEvent InputEvent::make_joy_motion(int device, JoyAxis axis, real_t value) {
    InputEvent e;
    e.type = InputEventType::JoypadMotion;
    e.device = device;
    e.axis = axis;
    e.axis_value = value;
    return e;
}

InputEvent InputEvent::make_action(std::string action, bool pressed, real_t strength) {
    InputEvent e;
    e.type = InputEventType::Action;
    e.action = std::move(action);
    e.pressed = pressed;
    // A release carries strength 0 whatever the caller passed, so the default argument does no
    // harm there.
    e.strength = pressed ? strength : 0;
    return e;
}

bool InputEvent::is_pressed() const {
    switch (type) {
        case InputEventType::Key:
        case InputEventType::MouseButton:
        case InputEventType::ScreenTouch:
        case InputEventType::JoypadButton:
        case InputEventType::Action: return pressed;
        // The absolute value covers both directions: -0.5 is pressed, 0.49 is not.
        // Input::parse_input_event hands each action's own deadzone to the matching instead, so an
        // action can be held while this says false.
        case InputEventType::JoypadMotion: return std::abs(axis_value) >= AXIS_PRESSED_THRESHOLD;
        default: return false;
    }
}

// Asks whether two events come from the same input, not whether they are equal. A press and a
// release of one key match, and so do events that differ only in modifiers, position or strength.
bool InputEvent::same_input(const InputEvent& other) const {
    if (type != other.type) return false;
    switch (type) {
        case InputEventType::Key: return keycode == other.keycode;
        case InputEventType::MouseButton: return button_index == other.button_index;
        case InputEventType::JoypadButton: return joy_button == other.joy_button && device == other.device;
        case InputEventType::JoypadMotion:
            // Each half of an axis counts as its own input: -0.3 matches -1 but not 0.3, and 0
            // falls in the positive half. Input::source_of splits a binding's axis the same way.
            return axis == other.axis && device == other.device && (axis_value < 0) == (other.axis_value < 0);
        case InputEventType::ScreenTouch:
        // Types were compared above, so a touch and a drag of the same finger still do not match.
        case InputEventType::ScreenDrag: return touch_index == other.touch_index;
        case InputEventType::Action: return action == other.action;
        // Types with no key, button or index to compare match on type alone, so any two mouse
        // motions are the same input.
        default: return true;
    }
}

std::string InputEvent::as_text() const {
    // Worked out for each type but left out of the motion and drag texts; the pad axis text shows
    // its value instead.
    std::string state = is_pressed() ? " pressed" : " released";
    switch (type) {
        case InputEventType::Key:
            return modifier_prefix(modifiers) + key_name(keycode) + state + (echo ? " (echo)" : "");
        case InputEventType::MouseButton:
            return modifier_prefix(modifiers) + "Mouse " + mouse_button_name(button_index) + " " +
                   format_vector(position) + state + (double_click ? " (double click)" : "");
        case InputEventType::MouseMotion:
            return "Mouse Motion " + format_vector(position) + " by " + format_vector(relative);
        case InputEventType::ScreenTouch:
            return "Touch " + std::to_string(touch_index) + " " + format_vector(position) + state;
        case InputEventType::ScreenDrag:
            return "Touch Drag " + std::to_string(touch_index) + " " + format_vector(position) + " by " +
                   format_vector(relative);
        case InputEventType::JoypadButton:
            return "Joypad " + std::to_string(device) + " Button " + std::to_string(static_cast<int>(joy_button)) +
                   state;
        case InputEventType::JoypadMotion:
            return "Joypad " + std::to_string(device) + " Axis " + std::to_string(static_cast<int>(axis)) + " " +
                   format_real(axis_value);
        case InputEventType::Action: return "Action \"" + action + "\"" + state + " " + format_real(strength);
        default: return "No Input";
    }
}

// Leaves out modifiers, state, position and pad number, so a key with ctrl reads like the plain
// key, and the same button on two pads gives the same text. Use as_text where those differences
// matter.
std::string event_display_text(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::Key: return key_name(event.keycode);
        case InputEventType::MouseButton: return "Mouse " + mouse_button_name(event.button_index);
        case InputEventType::JoypadButton: return joy_button_text(event.joy_button);
        case InputEventType::JoypadMotion: return joy_axis_text(event.axis, event.axis_value);
        case InputEventType::ScreenTouch:
        case InputEventType::ScreenDrag: return "Touch " + std::to_string(event.touch_index);
        case InputEventType::Action: return event.action;
        default: return "";
    }
}

}  // namespace pello
