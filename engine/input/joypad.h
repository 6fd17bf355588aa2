#pragma once
// Gamepad buttons and axes in the standard controller layout: the bottom face button is A,
// the right one B, the left one X and the top one Y, whatever the pad prints on them.
//
// The numbering is stored in the player's key-bindings file and the options screen names the
// buttons by number, so it never changes. The triggers are both buttons (10, 11: pressed past
// half way) and axes (4, 5: 0 to 1), because players bind them either way. The platform layer
// maps each connected pad onto this layout.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pello {

enum class JoyButton : int32_t {
    Invalid = -1,
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    LeftShoulder = 4,
    RightShoulder = 5,
    Back = 6,
    Start = 7,
    LeftStick = 8,
    RightStick = 9,
    LeftTrigger = 10,
    RightTrigger = 11,
    Guide = 12,
    DPadUp = 13,
    DPadDown = 14,
    DPadLeft = 15,
    DPadRight = 16,
};

// Pads may report more buttons than the layout names; indices up to this bound are kept.
inline constexpr int JOY_BUTTON_MAX = 128;

enum class JoyAxis : int32_t {
    Invalid = -1,
    LeftX = 0,   // -1 left, 1 right
    LeftY = 1,   // -1 up, 1 down
    RightX = 2,
    RightY = 3,
    TriggerLeft = 4,   // 0 released, 1 fully pulled
    TriggerRight = 5,
};

inline constexpr int JOY_AXIS_MAX = 10;

// "A", "LeftShoulder", "DPadUp", ...; nothing for a number outside the layout.
std::optional<std::string> joy_button_name(JoyButton button);
std::optional<JoyButton> joy_button_from_name(std::string_view name);

// "LeftX", "TriggerRight", ...; nothing for a number outside the layout.
std::optional<std::string> joy_axis_name(JoyAxis axis);
std::optional<JoyAxis> joy_axis_from_name(std::string_view name);

}  // namespace pello
