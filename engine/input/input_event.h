#pragma once
// One input event: a key, a mouse button or motion, a touch, a gamepad button or axis, or an
// action pressed or released by the game itself.
//
// A tagged struct rather than a class hierarchy: events are copied into queues, stored as
// action bindings and compared, and a flat value with no heap pointer (short action names fit
// the string's inline buffer) keeps all of that trivial. Fields that do not belong to the
// event's `type` keep their defaults; the static constructors fill only the right ones.
//
// The same struct describes a binding in the action map (see InputMap): there only the fields
// that identify the input matter (key code, button, axis and direction), and `device` -1
// means "any pad".

#include <cstdint>
#include <string>

#include "engine/input/joypad.h"
#include "engine/input/key.h"
#include "engine/input/mouse_button.h"
#include "engine/math/math_funcs.h"
#include "engine/math/vector2.h"

namespace pello {

enum class InputEventType : uint8_t {
    None,
    Key,
    MouseButton,   // including the wheel, as buttons 4 to 7
    MouseMotion,
    ScreenTouch,
    ScreenDrag,
    JoypadButton,
    JoypadMotion,
    Action,
};

// Pad number meaning "every pad" in bindings, and the pad of events from the game itself.
inline constexpr int ANY_DEVICE = -1;

class InputEvent {
public:
    InputEventType type = InputEventType::None;

    // Shared by key, mouse button, touch, joypad button and action events.
    bool pressed = false;
    // Set by whoever consumes the event while it is dispatched, so later receivers skip it.
    bool handled = false;

    // Key events.
    Key keycode = Key::None;
    Key physical_keycode = Key::None;  // the key's place on a US layout; None when unknown
    char32_t unicode = 0;              // the character typed, 0 for none
    bool echo = false;                 // a repeat sent while the key stays down
    KeyModifiers modifiers;            // also filled for mouse events

    // Mouse and touch events; positions in window pixels.
    MouseButton button_index = MouseButton::None;
    bool double_click = false;
    real_t factor = 1;       // wheel notches (or fractions of one on smooth wheels)
    uint32_t button_mask = 0;  // mouse buttons held during a motion, bit (index - 1)
    Vector2 position;
    Vector2 relative;        // motion since the previous motion or drag event
    int touch_index = 0;     // finger number

    // Joypad events.
    int device = ANY_DEVICE;
    JoyButton joy_button = JoyButton::Invalid;
    JoyAxis axis = JoyAxis::Invalid;
    real_t axis_value = 0;   // -1 to 1 (triggers 0 to 1); in a binding, the direction -1 or 1

    // Action events.
    std::string action;
    real_t strength = 0;

    static InputEvent make_key(Key keycode, bool pressed, KeyModifiers modifiers = {}, bool echo = false);
    static InputEvent make_mouse_button(MouseButton button, bool pressed, Vector2 position = {}, real_t factor = 1);
    static InputEvent make_mouse_motion(Vector2 position, Vector2 relative, uint32_t button_mask = 0);
    static InputEvent make_touch(int index, Vector2 position, bool pressed);
    static InputEvent make_touch_drag(int index, Vector2 position, Vector2 relative);
    static InputEvent make_joy_button(int device, JoyButton button, bool pressed);
    static InputEvent make_joy_motion(int device, JoyAxis axis, real_t value);
    static InputEvent make_action(std::string action, bool pressed, real_t strength = 1);

    bool is_key() const { return type == InputEventType::Key; }
    bool is_mouse_button() const { return type == InputEventType::MouseButton; }
    bool is_mouse_motion() const { return type == InputEventType::MouseMotion; }
    bool is_touch() const { return type == InputEventType::ScreenTouch; }
    bool is_touch_drag() const { return type == InputEventType::ScreenDrag; }
    bool is_joy_button() const { return type == InputEventType::JoypadButton; }
    bool is_joy_motion() const { return type == InputEventType::JoypadMotion; }
    bool is_action() const { return type == InputEventType::Action; }

    // Pressed state of buttons, keys, touches and actions; an axis counts as pressed when
    // pushed at least half way. Motion events are never pressed.
    bool is_pressed() const;
    bool is_echo() const { return type == InputEventType::Key && echo; }

    // One line describing the event, modifiers included ("Ctrl+S", "Mouse Left (120, 45)",
    // "Joypad 0 Axis LeftY -0.75"), for logs and the console.
    std::string as_text() const;

    // Same input, ignoring state (pressed, strength, position, modifiers): the test the action
    // map uses to find a binding. Axes compare by direction.
    bool same_input(const InputEvent& other) const;
};

// The name of the input as the options screen lists it: "Space", "Mouse Left",
// "Joypad Button 0 (A)", "Joypad Axis 1 - (LeftY)". Modifiers are left out because
// bindings ignore them.
std::string event_display_text(const InputEvent& event);

}  // namespace pello
